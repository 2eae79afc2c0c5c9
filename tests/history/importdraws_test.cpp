// 当選番号の取り込み, the reading and the preview: every layout a result table comes in, made from
// the real history, reads back as exactly its draws; odd lines are read or named with a reason;
// the preview sorts each draw into one place and adds only what follows the history's last draw.

#include "history/historycheck.h"
#include "history/importdraws.h"
#include "history/importpreview.h"
#include "platform/textfile.h"

#include <QDate>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// One draw as the tests compare it: its number and the text ImportedDraw::record() renders. The
// defaulted == lets whole vectors be compared with EXPECT_EQ.
struct Draw {
    int number;
    QString record;
    friend bool operator==(const Draw&, const Draw&) = default;
};

// Lets gtest print a draw as "number=record" when an expectation fails.
std::ostream& operator<<(std::ostream& os, const Draw& d) {
    return os << d.number << "=" << d.record.toStdString();
}

// The fixture history split into lines. A file that cannot be opened gives no lines, and
// undecodable bytes give one empty string through value_or.
QStringList realHistoryLines() {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return splitLines(decodeText(file.readAll()).value_or(QString()));
}

// The real draws: number, the five ascending and the bonus.
struct RealDraw {
    int number;
    int main[5];
    int bonus;
    QString record;
};

// Index 0 is the history's title line and is skipped, so line n must hold draw n. The record after
// '=' is fixed width: two characters per number plus a comma, so number k starts at 3k and the
// bonus at 15. For example, " 3, 7,13,22,30,15" gives 3, 7, 13, 22, 30 and bonus 15.
std::vector<RealDraw> realDraws() {
    std::vector<RealDraw> draws;
    const QStringList lines = realHistoryLines();
    for (int n = 1; n < lines.size(); ++n) {
        const QString record = lines[n].mid(lines[n].indexOf(u'=') + 1);
        RealDraw d{n, {}, 0, record};
        for (int k = 0; k < 5; ++k)
            d.main[k] = record.mid(3 * k, 2).trimmed().toInt();
        d.bonus = record.mid(15, 2).trimmed().toInt();
        draws.push_back(d);
    }
    return draws;
}

// Reduces imported draws to number and record, keeping the order importDraws read them in.
std::vector<Draw> drawsOf(const ImportedText& text) {
    std::vector<Draw> out;
    for (const ImportedDraw& d : text.draws)
        out.push_back({d.number, d.record()});
    return out;
}

// A made-up date for draw n: seven days per draw from a fixed day, in yyyy/MM/dd. The layouts only
// need some valid date on each line.
QString date(int n) {
    return QDate(2000, 10, 5).addDays(7 * n).toString(QStringLiteral("yyyy/MM/dd"));
}

// Joins the five main numbers with sep, each zero-padded to width. Width 2 turns 3 and 13 into
// "03" and "13"; width 1 leaves "3".
QString numbers(const RealDraw& d, const QString& sep, int width = 2) {
    QStringList parts;
    for (const int n : d.main)
        parts.append(QStringLiteral("%1").arg(n, width, 10, QChar(u'0')));
    return parts.join(sep);
}

// Moves printable ASCII 0x21 to 0x7E into the full-width block by adding 0xFEE0, so '1' (0x31)
// becomes U+FF11, and turns a space into U+3000. Other characters, such as 第 and 回, are kept.
QString fullWidth(QString s) {
    for (QChar& c : s)
        if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            c = QChar(static_cast<char16_t>(c.unicode() + 0xFEE0));
        else if (c == u' ')
            c = QChar(0x3000);
    return s;
}

// One way to write a whole table. header is added only when non-empty, line renders one draw, and
// newestFirst reverses every line after building.
struct Layout {
    const char* name;
    QString header; // empty: none
    std::function<QString(const RealDraw&)> line;
    bool newestFirst = false;
};

} // namespace

TEST(ImportDraws, EveryLayoutOfTheRealHistoryReadsBackAsExactlyItsDraws) {
    const std::vector<RealDraw> real = realDraws();
    // The fixture must hold exactly 1,400 draws after its title line, or every expected list below
    // is wrong.
    ASSERT_EQ(real.size(), 1400u);
    std::vector<Draw> expected;
    for (const RealDraw& d : real)
        expected.push_back({d.number, d.record});

    // Each layout is written out for all 1,400 real draws, so a misread of any single row shows up
    // as a mismatch.
    const Layout layouts[] = {
        {"csv with a header naming every column",
         QStringLiteral(
             "回,抽選日,本数字1,本数字2,本数字3,本数字4,本数字5,ボーナス数字,1等口数,1等賞金"),
         [](const RealDraw& d) {
             // The last field is quoted and contains commas. Unless the reader keeps it as one
             // field it would split into three, though it stays after the numbers either way.
             return QStringLiteral("%1,%2,%3,%4,1,\"200,000,000\"")
                 .arg(QString::number(d.number), date(d.number), numbers(d, QStringLiteral(",")),
                      QString::number(d.bonus));
         }},
        {"csv without a header, dashed dates, leading zeros", QString(),
         [](const RealDraw& d) {
             // Dashed dates, a zero-padded bonus and two trailing zero columns, with no header to
             // name the columns.
             return QStringLiteral("%1,%2,%3,%4,0,0")
                 .arg(QString::number(d.number), QString(date(d.number)).replace(u'/', u'-'),
                      numbers(d, QStringLiteral(",")),
                      QStringLiteral("%1").arg(d.bonus, 2, 10, QChar(u'0')));
         }},
        {"copied web table: 第N回, 年月日, five in one cell, (bonus)", QString(),
         [](const RealDraw& d) {
             const QDate day = QDate(2000, 10, 5).addDays(7 * d.number);
             // Five numbers in one cell, the bonus in brackets, then a count and a prize that must
             // not be read as numbers.
             return QStringLiteral("第%1回\t%2年%3月%4日(木)\t%5\t(%6)\t1口\t2億円")
                 .arg(QString::number(d.number), QString::number(day.year()),
                      QString::number(day.month()), QString::number(day.day()),
                      numbers(d, QStringLiteral(" ")), QString::number(d.bonus));
         }},
        {"tab-separated with one 本数字 column, dotted dates",
         QStringLiteral("回号\t日付\t本数字\tボーナス"),
         [](const RealDraw& d) {
             // The 回 suffix without 第, and dates with dots.
             return QStringLiteral("%1回\t%2\t%3\t%4")
                 .arg(QString::number(d.number), QString(date(d.number)).replace(u'/', u'.'),
                      numbers(d, QStringLiteral(" ")), QString::number(d.bonus));
         }},
        {"the header puts the bonus first", QStringLiteral("ﾎﾞｰﾅｽ数字,開催回,本数字"),
         [](const RealDraw& d) {
             // The bonus column comes first, so the header's names, not the column order, must
             // decide which field is which.
             return QStringLiteral("%1,%2,%3")
                 .arg(QString::number(d.bonus), QString::number(d.number),
                      numbers(d, QStringLiteral(" ")));
         }},
        {"full-width digits and blanks, newest first", QString(),
         [](const RealDraw& d) {
             // fullWidth turns the digits, slashes, blanks and brackets full-width, while 第 and 回
             // stay as they are.
             return fullWidth(QStringLiteral("第%1回 %2 %3 (%4)")
                                  .arg(QString::number(d.number), date(d.number),
                                       numbers(d, QStringLiteral(" "), 1),
                                       QString::number(d.bonus)));
         },
         true},
        {"blank-separated, no zeros", QString(),
         [](const RealDraw& d) {
             return QStringLiteral("%1  %2  %3  %4")
                 .arg(QString::number(d.number), date(d.number), numbers(d, QStringLiteral(" "), 1),
                      QString::number(d.bonus));
         }},
    };
    // One table per layout, each expected to give the same draws.
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        QStringList lines;
        if (!layout.header.isEmpty())
            lines.append(layout.header);
        for (const RealDraw& d : real)
            lines.append(layout.line(d));
        // Reversing the whole list puts the newest draw first. This layout has no header, so no
        // header line ends up last.
        if (layout.newestFirst)
            std::reverse(lines.begin(), lines.end());
        const ImportedText text = importDraws(lines);
        std::vector<Draw> got = drawsOf(text);
        // Reverses the draws back before comparing with the ascending list, since importDraws
        // keeps the text's order.
        if (layout.newestFirst)
            std::reverse(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        // The streamed detail reads front() only when the expectation fails, which is exactly when
        // unread has an entry.
        EXPECT_TRUE(text.unread.empty()) << text.unread.front().text.toStdString() << " "
                                         << text.unread.front().reason.toStdString();
        // A header line is counted as a header row, not as an unread line.
        EXPECT_EQ(text.headerRows, layout.header.isEmpty() ? 0 : 1);
    }

    // The history file itself: its title line is the one line that is no draw.
    const ImportedText own = importDraws(realHistoryLines());
    EXPECT_EQ(drawsOf(own), expected);
    ASSERT_EQ(own.unread.size(), 1u);
    EXPECT_EQ(own.unread[0].line, 1);
}

TEST(ImportDraws, OddLinesAreReadOrNamedWithAReason) {
    struct Case {
        const char* line;
        // number 0 means the line must be unread. The third field is then a part the reason must
        // contain, not the whole reason.
        int number; // 0: not a draw
        const char* record_or_reason;
    };
    // Among the cases: numbers given out of order come back sorted, a bonus equal to a main number
    // or a number outside 1 to 31 is refused, a huge extra column is ignored, and a huge number
    // among the main ones makes the line unread.
    const Case cases[] = {
        {"第 12 回 = 3, 7,13,22,30,15", 12, " 3, 7,13,22,30,15"},
        {"7= 1, 2, 3, 4, 5, 6", 7, " 1, 2, 3, 4, 5, 6"},
        {"D7= 1, 2, 3, 4, 5, 6", 0, "読めない欄があります「D7」"},
        {"2026年12月8日(火) 第1401回 本数字 03 07 13 22 30 ボーナス (15)", 1401,
         " 3, 7,13,22,30,15"},
        {"1401\t2026/12/08\t30 22 13 7 3\t15", 1401, " 3, 7,13,22,30,15"},
        {"抽選 1401 2026.12.8 3 7 13 22 30 15", 1401, " 3, 7,13,22,30,15"},
        {"１４０１，３，７，１３，２２，３０，（１５）", 1401, " 3, 7,13,22,30,15"},
        {"1401,3,7,13,22,30(15),1,200000000", 1401, " 3, 7,13,22,30,15"},
        {"3,7,13,22,30,15", 0, "そろっていません"},
        {"1401,3,7,13,22,30,30", 0, "ボーナス数字が本数字と同じです(30)"},
        {"1401,3,7,13,22,32,15", 0, "1～31でない数字があります(32)"},
        {"1401,3,3,13,22,30,15", 0, "同じ数字が2度あります(3)"},
        {"1401,3,7,13,30,30,15", 0, "同じ数字が2度あります(30)"},
        {"1401,3,7,13,22,22,15", 0, "同じ数字が2度あります(22)"},
        {"第0回,3,7,13,22,30,15", 0, "回が1以上ではありません(0)"},
        {"合計", 0, "回が読めません"},
        {"1401,3,7,(13),22,30,15", 0, "そろっていません"},
        {"1401,3,7,1等,13,22,30,15", 0, "読めない欄があります「1等」"},
        {"第1401回 第1402回 3 7 13 22 30 15", 0, "回が2つあります"},
        {"1401 3 7 13 22 30 15 第1402回", 0, "回の前に数字があります"},
        {"1401,3,7,13,22,30,15,99999999999", 1401, " 3, 7,13,22,30,15"},
        {"1401,3,7,13,22,9999999999,15", 0, "読めない欄"},
        // Digits grouped by three, or they are no draw number.
        {"第1,2345回 2026/12/08 03 07 13 22 30 (15)", 0, "読めない欄があります「第1」"},
        {"第12,345回 2026/12/08 03 07 13 22 30 (15)", 12345, " 3, 7,13,22,30,15"},
        // More numbers than a draw of ours holds: another game's.
        {"第1401回 2026/12/10 02 09 14 21 28 30 (17)", 0, "ほかのくじの結果です"},
        {"第1401回 2026/12/10 03 07 13 22 30 (15) (17)", 0, "ほかのくじの結果です"},
        {"第1401回 03 07 13 22 30 15 ボーナス 17", 0, "ほかのくじの結果です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ImportedText text = importDraws({QString::fromUtf8(c.line)});
        if (c.number > 0) {
            ASSERT_EQ(text.draws.size(), 1u);
            EXPECT_EQ(text.draws[0].number, c.number);
            EXPECT_EQ(text.draws[0].record(), QString::fromUtf8(c.record_or_reason));
            EXPECT_EQ(text.draws[0].line, 1);
        } else {
            ASSERT_EQ(text.unread.size(), 1u);
            EXPECT_EQ(text.unread[0].text, QString::fromUtf8(c.line));
            // contains is used so that only the reason's telling part has to match.
            EXPECT_TRUE(text.unread[0].reason.contains(QString::fromUtf8(c.record_or_reason)))
                << text.unread[0].reason.toStdString();
        }
    }
    // Blank lines are neither draws nor faults; line numbers count them all the same.
    const ImportedText text =
        importDraws({QString(), QStringLiteral("  \t"), QStringLiteral("9,1,2,3,4,5,6")});
    EXPECT_TRUE(text.unread.empty());
    ASSERT_EQ(text.draws.size(), 1u);
    EXPECT_EQ(text.draws[0].line, 3);
}

namespace {

// A title line "hdr" and draws 1 to n, draw n being 1, 2, 3, 4, n+4 with bonus 31. arg pads with
// spaces, so n=3 gives "第3回= 1, 2, 3, 4, 7,31".
QStringList history(int draws) {
    QStringList lines{QStringLiteral("hdr")};
    for (int n = 1; n <= draws; ++n)
        lines.append(QStringLiteral("第%1回= 1, 2, 3, 4,%2,31").arg(n).arg(n + 4, 2));
    return lines;
}

// "n" for the draw the history holds (or would hold) as n, "n!" for other numbers, "n?" for the
// same five numbers with another bonus, "n~" for the same draw with its numbers in another order.
QString importLine(const QString& shorthand) {
    const bool other =
        shorthand.endsWith(u'!') || shorthand.endsWith(u'?') || shorthand.endsWith(u'~');
    // chopped drops the one-character suffix, so "4~" and "4" both give 4.
    const int n = shorthand.chopped(other ? 1 : 0).toInt();
    if (shorthand.endsWith(u'~'))
        return QStringLiteral("%1,%2,4,3,2,1,31").arg(n).arg(n + 4);
    if (shorthand.endsWith(u'!'))
        return QStringLiteral("%1,6,7,8,9,10,11").arg(n);
    if (shorthand.endsWith(u'?'))
        return QStringLiteral("%1,1,2,3,4,%2,30").arg(n).arg(n + 4);
    // A plain number: exactly the draw the history holds, or would hold, as n.
    return QStringLiteral("%1,1,2,3,4,%2,31").arg(n).arg(n + 4);
}

// The draw numbers in order, for comparing with expected lists.
std::vector<int> numbersOf(const std::vector<ImportedDraw>& draws) {
    std::vector<int> out;
    for (const ImportedDraw& d : draws)
        out.push_back(d.number);
    return out;
}

} // namespace

TEST(ImportPreview, EachDrawLandsInOnePlaceAndOnlyWhatFollowsTheLastDrawIsAdded) {
    struct Case {
        const char* name;
        // -1 gives an empty list, a missing file; 0 gives a history holding only its title line.
        int historyDraws; // -1: a missing file
        std::vector<const char*> text;
        std::vector<int> added;
        int agreeing;
        std::vector<int> disagreeing;
        std::vector<DrawGap> missing;
        int notAdded;
        int repeated = 0;
        int conflicting = 0;
    };
    // Traced, "gap": history 1 to 3, text 4, 6 and 7. Draw 4 is added, 5 is missing as {5,5}, and
    // 6 and 7 come after the gap, so notAdded is 2. In "one number, two draws", 4 and 4! conflict
    // as two lines, and 5 is held back behind them.
    const Case cases[] = {
        {"overlap", 3, {"2", "3", "4", "5"}, {4, 5}, 2, {}, {}, 0},
        {"conflict with the history", 3, {"3!", "4"}, {4}, 0, {3}, {}, 0},
        {"gap", 3, {"4", "6", "7"}, {4}, 0, {}, {{5, 5}}, 2},
        {"newest first", 3, {"6", "5", "4", "3"}, {4, 5, 6}, 1, {}, {}, 0},
        {"the same draw twice", 3, {"4", "4"}, {4}, 0, {}, {}, 0, 1},
        {"the same draw twice, in another order", 3, {"4~", "5", "4"}, {4, 5}, 0, {}, {}, 0, 1},
        {"the history's draw in another order", 3, {"3~", "4"}, {4}, 1, {}, {}, 0},
        {"one number, two draws", 3, {"4", "4!", "5"}, {}, 0, {}, {}, 1, 0, 2},
        {"one number, two bonuses", 3, {"4", "4?", "5"}, {}, 0, {}, {}, 1, 0, 2},
        {"the history's draw with another bonus", 3, {"3?", "4"}, {4}, 0, {3}, {}, 0},
        {"empty history from draw 1", 0, {"2", "1", "3"}, {1, 2, 3}, 0, {}, {}, 0},
        {"missing history without draw 1", -1, {"3", "4", "9"}, {}, 0, {}, {{1, 2}, {5, 8}}, 3},
        {"nothing new", 3, {"1", "2"}, {}, 2, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        for (const char* shorthand : c.text)
            lines.append(importLine(QString::fromLatin1(shorthand)));
        // A trailing non-draw line in every case, so unread holds exactly that line, numbered
        // lines.size().
        lines.append(QStringLiteral("not a draw"));
        const QStringList hist = c.historyDraws < 0 ? QStringList() : history(c.historyDraws);
        const ImportPreview p = previewImport(hist, importDraws(lines));
        // For the missing file the count is 0, through std::max.
        EXPECT_EQ(p.historyDraws, std::max(c.historyDraws, 0));
        EXPECT_EQ(p.read, static_cast<int>(c.text.size()));
        EXPECT_EQ(numbersOf(p.added), c.added);
        EXPECT_EQ(p.agreeing, c.agreeing);
        std::vector<int> disagreeing;
        for (const DrawDisagreement& d : p.disagreeing)
            disagreeing.push_back(d.number);
        EXPECT_EQ(disagreeing, c.disagreeing);
        EXPECT_EQ(p.missing, c.missing);
        EXPECT_EQ(p.notAdded, c.notAdded);
        EXPECT_EQ(p.repeated, c.repeated);
        EXPECT_EQ(static_cast<int>(p.conflicting.size()), c.conflicting);
        // Every read draw lands in exactly one bucket, so the buckets add up to read.
        EXPECT_EQ(p.read, static_cast<int>(p.added.size()) + p.agreeing +
                              static_cast<int>(p.disagreeing.size()) + p.repeated +
                              static_cast<int>(p.conflicting.size()) + p.notAdded);
        ASSERT_EQ(p.unread.size(), 1u);
        EXPECT_EQ(p.unread[0].line, static_cast<int>(lines.size()));
        // The appended lines are the history's own form and read back as the same draws.
        const QStringList appended = p.appendLines();
        ASSERT_EQ(appended.size(), static_cast<qsizetype>(p.added.size()));
        for (qsizetype k = 0; k < appended.size(); ++k)
            EXPECT_EQ(appended[k],
                      QStringLiteral("第%1回=").arg(p.added[k].number) + p.added[k].record());
        const ImportedText back = importDraws(appended);
        EXPECT_EQ(numbersOf(back.draws), c.added);
    }
}

TEST(ImportPreview, TheHistorysLinesThatAreNoDrawsAreCountedAndPointToTheCheck) {
    QStringList hist = history(3);
    // A note as the last line: it takes number 4, so the import begins at 5.
    hist << QStringLiteral("メモ：次は 3,7,13 を狙う");
    hist << QString(); // a blank line at the end gives way to the new draws: no fault
    const ImportPreview p = previewImport(hist, importDraws({importLine(QStringLiteral("5"))}));
    // The note line is the one faulty line. The report then includes historyFaultsNote(1), which
    // points to Ctrl+E.
    EXPECT_EQ(p.historyFaultyLines, 1);
    EXPECT_TRUE(importReport(p).contains(historyFaultsNote(1)));
    EXPECT_TRUE(historyFaultsNote(1).contains(QStringLiteral("Ctrl+E")));
    // The control case: a history without faulty lines gives a report with no mention of Ctrl+E.
    EXPECT_FALSE(
        importReport(previewImport(history(3), importDraws({importLine(QStringLiteral("4"))})))
            .contains(QStringLiteral("Ctrl+E")));
}

TEST(ImportPreview, BlankLinesAfterTheLastDrawAreNoDraws) {
    QStringList hist = history(3);
    // Blank lines after the last draw are neither draws nor faults, so the import still continues
    // at 4.
    hist << QString() << QStringLiteral("  ");
    const ImportPreview p = previewImport(hist, importDraws({importLine(QStringLiteral("4"))}));
    EXPECT_EQ(p.historyDraws, 3);
    EXPECT_EQ(numbersOf(p.added), std::vector<int>{4});
}

TEST(ImportPreview, TheReportNamesTheDisagreementsGapsAndUnreadLines) {
    // 2! disagrees with the history's draw 2, 4 is added, 6 comes after the missing 5, and the
    // last line carries a literal %1.
    const QStringList lines{importLine(QStringLiteral("2!")), importLine(QStringLiteral("4")),
                            importLine(QStringLiteral("6")), QStringLiteral("合計 %1")};
    const ImportPreview p = previewImport(history(3), importDraws(lines));
    const QString report = importReport(p);
    EXPECT_TRUE(report.contains(QStringLiteral("追加する当選番号: 1 回分 (第4回)")));
    EXPECT_TRUE(report.contains(
        QStringLiteral("第2回  履歴:  1, 2, 3, 4, 6 (31)  取り込み:  6, 7, 8, 9,10 (11) (1行目)")));
    EXPECT_TRUE(report.contains(QStringLiteral("第5回 (1 回分)")));
    EXPECT_TRUE(report.contains(QStringLiteral("抜けている回より後のため追加しない: 1 回分")));
    // The line's own "%1" stays as it is.
    EXPECT_TRUE(
        report.contains(QStringLiteral("4行目「合計 %1」: 数字として読めない欄があります「%1」")));

    // Long lists are cut short and say how many more there are.
    QStringList junk(30, QStringLiteral("x"));
    // An empty history list: the report says there is no history yet and that the import starts at
    // draw 1.
    const QString cut = importReport(previewImport({}, importDraws(junk)), 10);
    EXPECT_TRUE(cut.contains(QStringLiteral("…ほか 20 件")));
    EXPECT_TRUE(cut.contains(QStringLiteral("まだありません (第1回から取り込みます)")));
}

namespace {

// "1,391": the draw number as results pages group its digits.
QString grouped(int n) {
    // Groups by thousands with the remainder zero-padded to three digits, so 1391 gives "1,391"
    // and 1005 gives "1,005".
    return n >= 1000 ? QStringLiteral("%1,%2").arg(n / 1000).arg(n % 1000, 3, 10, QChar(u'0'))
                     : QString::number(n);
}

// Zero-pads to two digits, so 7 gives "07".
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// One way a page writes a draw. record returns the one or more lines that draw takes.
struct PageLayout {
    const char* name;
    std::function<QStringList(const RealDraw&)> record;
};

} // namespace

// Results pages as browsers copy them: a title, a path, a pager above and below, a copyright;
// the draws one to a line in the forms pages use, or over several lines each. Every layout reads
// back as exactly its 1,400 draws, and only page lines are named as not read.
TEST(ImportDraws, ResultsPagesAsCopiedReadBackAsExactlyTheirDraws) {
    const std::vector<RealDraw> real = realDraws();
    ASSERT_EQ(real.size(), 1400u);
    std::vector<Draw> expected;
    for (const RealDraw& d : real)
        expected.push_back({d.number, d.record});
    // The only lines allowed to stay unread: page lines above and below the draws. The pager and
    // its bare numbers must not become draws.
    const QStringList head = {QStringLiteral("ミニロト当選番号一覧 | 宝くじ情報サイト"),
                              QStringLiteral("ホーム > 当選番号 > ミニロト"),
                              QStringLiteral("« 前へ 1 2 3 4 5 6 7 次へ »")};
    const QStringList foot = {
        QStringLiteral("« 前へ 1 2 3 4 5 6 7 次へ »"), QStringLiteral("1 2 3 4 5 6 7"),
        QStringLiteral("Copyright © 2007-2026 Example Inc. All rights reserved.")};

    const PageLayout layouts[] = {
        {"a game's name, 第1,391回, an era's date, ・ between numbers, B07, money",
         [](const RealDraw& d) {
             // An era-style date, numbers joined by ・, the bonus after B, and money with digit
             // grouping, all on one line.
             return QStringList{
                 QStringLiteral("ミニロト 第%1回 令和8年12月8日(火) %2 B%3 1,234,500円")
                     .arg(grouped(d.number), numbers(d, QStringLiteral("・")), two(d.bonus))};
         }},
        {"【第N回】, a two-digit year, dashes, [07], prize words",
         [](const RealDraw& d) {
             return QStringList{QStringLiteral("【第%1回】 26/12/08 %2 [%3] 1等 該当なし")
                                    .arg(QString::number(d.number), numbers(d, QStringLiteral("-")),
                                         two(d.bonus))};
         }},
        {"No.N, month and day, slashes, <07>",
         [](const RealDraw& d) {
             return QStringList{QStringLiteral("No.%1\t12/08(火)\t%2\t<%3>")
                                    .arg(QString::number(d.number), numbers(d, QStringLiteral("/")),
                                         two(d.bonus))};
         }},
        {"第N回(date), a date with a time, money before the numbers, ＋07",
         [](const RealDraw& d) {
             // Only the number and its date go full-width. The time, the sales amount and the
             // numbers stay half-width.
             return QStringList{
                 fullWidth(QStringLiteral("第%1回(2026/12/08)").arg(d.number))
                     .append(QStringLiteral(" 2026/12/8 0:00 販売実績額 123,456,700円 %1 ＋%2")
                                 .arg(numbers(d, QStringLiteral(" ")), two(d.bonus)))};
         }},
        {"平成 date first, ボーナス07, 【07】 elsewhere",
         [](const RealDraw& d) {
             return QStringList{QStringLiteral("平成30年1月4日 第%1回 本数字 %2 ボーナス%3")
                                    .arg(QString::number(d.number), numbers(d, QStringLiteral(" ")),
                                         two(d.bonus))};
         }},
        {"a record over lines: number, date, numbers, bonus, prizes",
         [](const RealDraw& d) {
             // Seven lines per draw: three prize lines follow each bonus and must count as parts
             // of the record, not as unread lines.
             return QStringList{
                 QStringLiteral("第%1回").arg(d.number), QStringLiteral("2026年12月8日(火)"),
                 numbers(d, QStringLiteral(" ")),        QStringLiteral("(%1)").arg(two(d.bonus)),
                 QStringLiteral("1等 該当なし"),         QStringLiteral("2等 3口 1,234,500円"),
                 QStringLiteral("キャリーオーバー 0円")};
         }},
        {"a vertical table of labels and values",
         [](const RealDraw& d) {
             // Label and value separated by tabs, with a short era date, and prize lines after the
             // bonus.
             return QStringList{QStringLiteral("回別\t第%1回").arg(d.number),
                                QStringLiteral("抽せん日\tR8.12.8"),
                                QStringLiteral("本数字\t%1").arg(numbers(d, QStringLiteral(" "))),
                                QStringLiteral("ボーナス数字\t(%1)").arg(two(d.bonus)),
                                QStringLiteral("1等\t該当なし"),
                                QStringLiteral("2等\t3口\t1,234,500円"),
                                QStringLiteral("3等\t45口\t12,300円")};
         }},
        {"a vertical table whose draw number is a bare value",
         [](const RealDraw& d) {
             // Labels and values separated by blanks, with the draw number as a bare value after
             // its label.
             return QStringList{QStringLiteral("回別 %1").arg(d.number),
                                QStringLiteral("抽せん日 2026/12/08"),
                                QStringLiteral("本数字 %1").arg(numbers(d, QStringLiteral(" "))),
                                QStringLiteral("ボーナス数字 %1").arg(two(d.bonus))};
         }},
        {"a table cell with the bonus on a line of its own",
         [](const RealDraw& d) {
             // The table row breaks before the bonus, which starts the next line along with a
             // count and a prize.
             return QStringList{
                 QStringLiteral("第%1回\t2026/12/08\t%2")
                     .arg(QString::number(d.number), numbers(d, QStringLiteral(" "))),
                 QStringLiteral("(%1)\t1口\t2億円").arg(two(d.bonus))};
         }},
    };
    for (const PageLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        QStringList lines = head;
        // Pages list the newest draw first, so the draws are added from 1400 down to 1.
        for (auto d = real.rbegin(); d != real.rend(); ++d) // newest first, as pages show them
            lines += layout.record(*d);
        lines += foot;
        const ImportedText text = importDraws(lines);
        std::vector<Draw> got = drawsOf(text);
        std::reverse(got.begin(), got.end());
        EXPECT_EQ(got.size(), expected.size());
        // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print two vectors of 1,400
        // draws.
        EXPECT_TRUE(got == expected);
        int pageLines = 0;
        // Any unread line that is not a page line is a failure. Reporting stops at the first one,
        // with the total count of unread lines.
        for (const UnreadLine& u : text.unread) {
            const bool page = head.contains(u.text) || foot.contains(u.text);
            pageLines += page ? 1 : 0;
            if (!page) {
                ADD_FAILURE() << "line " << u.line << " " << u.text.toStdString() << ": "
                              << u.reason.toStdString() << " (" << text.unread.size()
                              << " lines not read)";
                break;
            }
        }
        // Every line is a draw, an unread line, or part of a record spread over lines. None of
        // these layouts has a header row.
        EXPECT_EQ(text.draws.size() + text.unread.size() + static_cast<size_t>(text.partLines),
                  static_cast<size_t>(lines.size()));
        // A reading was chosen, and it is described for the report.
        EXPECT_FALSE(text.layout.isEmpty());
    }
}

// A line of page text is never a draw, whatever numbers it holds; nor a line that lacks what the
// other draw lines show. Each case is the line among three real-looking draw lines.
TEST(ImportDraws, PageTextAmongDrawLinesIsNeverADraw) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"« 前へ 1 2 3 4 5 6 7 次へ »", "表にない言葉があります「«」"},
        {"前へ 1 2 3 4 5 6 7 次へ", "表にない言葉があります「前へ」"},
        {"1 2 3 4 5 6 7", "ほかの当選番号の行にある第N回と日付がありません"},
        {"今すぐ購入 第1404回 2026/12/29 3 7 13 22 30 15", "「今すぐ購入」"},
        {"Copyright (c) 2007 2 3 4 5 6 7", "「Copyright」"},
        {"ミニロトは 1 から 31 の 5 個 と 1 個を選ぶ", "「ミニロトは」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The odd line comes first, then three draws written the same way. Those three show what a
        // draw line looks like here, and the odd line is judged against them.
        const QStringList lines = {QString::fromUtf8(c.line),
                                   QStringLiteral("第1401回 2026/12/08 03 07 13 22 30 (15)"),
                                   QStringLiteral("第1402回 2026/12/15 02 09 16 24 31 (05)"),
                                   QStringLiteral("第1403回 2026/12/22 01 04 11 20 28 (19)")};
        const ImportedText text = importDraws(lines);
        EXPECT_EQ(numbersOf(text.draws), (std::vector<int>{1401, 1402, 1403}));
        ASSERT_EQ(text.unread.size(), 1u);
        EXPECT_EQ(text.unread[0].line, 1);
        EXPECT_TRUE(text.unread[0].reason.contains(QString::fromUtf8(c.reason)))
            << text.unread[0].reason.toStdString();
    }
}

// One draw in every form pages write it: each reads as draw 1391 = 4,17,24,28,29 + 7; a line
// that is no draw says what it took for what.
TEST(ImportDraws, EveryFormOfADrawLineIsRead) {
    // Eleven one-line forms of the same draw, differing in how the number, date, separators and
    // bonus are written.
    const char* forms[] = {
        "第1,391回 2026/12/08 04 17 24 28 29 (07)",
        "【第1391回】 令和8年12月8日 04 17 24 28 29 【07】",
        "No.1391 平成30年1月4日 04 17 24 28 29 B07",
        "No1391 R8.12.8 04・17・24・28・29 b07",
        "ロト第1391回 26/12/08 04-17-24-28-29 ＜07＞",
        "第1391回(2026/12/08) 04/17/24/28/29 <07>",
        "第1391回 12/08(火) 04 17 24 28 29 （07）",
        "第1391回 2026/12/8 0:00 04 17 24 28 29 ボーナス07",
        "第1391回 12月8日 1,234,500円 04 17 24 28 29 +07",
        "1391回 ¥1,000 04 17 24 28 29 [07] 1口 2億円",
        "№1391 2026.12.8 04,17,24,28,29,07",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        // Each form is read alone, so it cannot lean on a layout set by other lines. On failure
        // the message shows the reason it was not read.
        const ImportedText text = importDraws({QString::fromUtf8(form)});
        ASSERT_EQ(text.draws.size(), 1u)
            << (text.unread.empty() ? std::string() : text.unread[0].reason.toStdString());
        EXPECT_EQ(text.draws[0].number, 1391);
        EXPECT_EQ(text.draws[0].record(), QStringLiteral(" 4,17,24,28,29, 7"));
    }
    // The draw number was taken from the numbers: the reason shows it.
    const ImportedText text = importDraws({QStringLiteral("04 17 24 28 29 (07)")});
    ASSERT_EQ(text.unread.size(), 1u);
    EXPECT_EQ(
        text.unread[0].reason,
        QStringLiteral("本数字5個とボーナス数字がそろっていません(4 を回として、あとに数字5個: "
                       "17 24 28 29 (7))"));
}

TEST(ImportPreview, TheReportShowsTheLinesOkWritesAndHowTheTextWasRead) {
    QStringList lines;
    // Draws 5 to 30 whose fifth main number is the draw number itself, so draw 5 reads 1, 2, 3, 4,
    // 5 with bonus 31.
    for (int n = 5; n <= 30; ++n)
        lines.append(QStringLiteral("第%1回 2026/12/08 01 02 03 04 %2 (31)").arg(n).arg(n));
    // history(4) holds draws 1 to 4, so all 26 are new and added.
    const ImportPreview preview = previewImport(history(4), importDraws(lines));
    ASSERT_EQ(preview.added.size(), 26u);
    const QString report = importReport(preview);
    EXPECT_TRUE(report.contains(
        QStringLiteral("読み方: 1行に1回分: 第N回・日付・本数字5個・ボーナス数字")));
    // Of 26 lines the first and last three, as the file will hold them, and how many between.
    EXPECT_TRUE(report.contains(QStringLiteral("■ OK で atarimgrp.txt の最後に書き足す行\n"
                                               "  第5回= 1, 2, 3, 4, 5,31\n"
                                               "  第6回= 1, 2, 3, 4, 6,31\n"
                                               "  第7回= 1, 2, 3, 4, 7,31\n"
                                               "  …(ほか 20 行)…\n"
                                               "  第28回= 1, 2, 3, 4,28,31\n"
                                               "  第29回= 1, 2, 3, 4,29,31\n"
                                               "  第30回= 1, 2, 3, 4,30,31")))
        << report.toStdString();

    // A header row: the columns it named.
    const ImportedText csv = importDraws(
        {QStringLiteral("回,抽選日,本数字1,本数字2,本数字3,本数字4,本数字5,ボーナス数字"),
         QStringLiteral("1401,2026/12/08,3,7,13,22,30,15")});
    // The columns the header named are given as 1-based column numbers, with the five main numbers
    // as one range.
    EXPECT_EQ(csv.layout,
              QStringLiteral("見出し行の列: 回=1列目、本数字=3～7列目、ボーナス数字=8列目"));

    // Nothing read: forms that are read, to copy.
    const QString none =
        importReport(previewImport(history(3), importDraws({QStringLiteral("abc")})));
    EXPECT_TRUE(none.contains(QStringLiteral("■ 読める形の例")));
    EXPECT_TRUE(none.contains(QStringLiteral("1401,2026/12/08,3,7,13,22,30,15")));

    // Draws held back by a conflict are not said to follow a missing draw.
    const ImportPreview p = previewImport(
        history(3), importDraws({importLine(QStringLiteral("4")), importLine(QStringLiteral("4!")),
                                 importLine(QStringLiteral("5"))}));
    EXPECT_EQ(p.notAdded, 1);
    const QString held = importReport(p);
    EXPECT_TRUE(
        held.contains(QStringLiteral("数字が違う行のある回より後のため追加しない: 1 回分")));
    EXPECT_FALSE(held.contains(QStringLiteral("抜けている回より後")));
}

namespace {

// A record over several lines as results pages show one: its draw number (after `head`), the
// date, the five numbers and the bonus in brackets.
QStringList record(const QString& head, int number, const QString& main, int bonus) {
    // Four lines per record. head goes before 第N回 on the first line, and the date line is the same
    // for every record.
    return {QStringLiteral("%1第%2回").arg(head).arg(number), QStringLiteral("2026年12月8日(火)"),
            main, QStringLiteral("(%1)").arg(two(bonus))};
}

// The block of another game that a player copied with ours.
const QStringList kLoto6Block = {QStringLiteral("ロト6 最新結果"),
                                 QStringLiteral("第1401回"),
                                 QStringLiteral("2026年12月10日(木)"),
                                 QStringLiteral("本数字"),
                                 QStringLiteral("02 09 14 21 28 30"),
                                 QStringLiteral("ボーナス数字"),
                                 QStringLiteral("(17)")};

// Appends two of our records, 1400 then 1399, four lines each, after the given lines.
QStringList ourRecords(QStringList lines) {
    lines += record(QString(), 1400, QStringLiteral("03 07 13 22 30"), 15);
    lines += record(QString(), 1399, QStringLiteral("01 04 11 20 28"), 19);
    return lines;
}

// The 1-based lines whose reason is exactly the other-game reason.
std::vector<int> linesNamedAsAnotherGame(const ImportedText& text) {
    std::vector<int> out;
    for (const UnreadLine& u : text.unread)
        if (u.reason == QStringLiteral("ほかのくじの結果です"))
            out.push_back(u.line);
    return out;
}

// Every line ends in one place: a draw, a header row, part of a record, or named.
void expectEveryLineAccountedFor(const ImportedText& text, const QStringList& lines) {
    // importDraws puts blank lines nowhere, so they are counted here for the totals to add up.
    qsizetype blank = 0;
    for (const QString& line : lines)
        blank += line.trimmed().isEmpty() ? 1 : 0;
    EXPECT_EQ(static_cast<qsizetype>(text.draws.size() + text.unread.size()) + text.headerRows +
                  text.partLines + blank,
              lines.size());
    for (const UnreadLine& u : text.unread) {
        // u.line is 1-based, so its text is lines[u.line - 1].
        EXPECT_EQ(u.text, lines[u.line - 1]);
        EXPECT_FALSE(u.reason.isEmpty());
    }
}

} // namespace

// A record is ours only with five main numbers and one bonus, and not under a heading or in a
// row that names another game: another game's results are named, never read, whatever layout
// they come in; ours beside them read as before.
TEST(ImportDraws, AnotherGamesResultsAreNeverADraw) {
    struct Case {
        const char* name;
        QStringList lines;
        std::vector<int> draws;
        std::vector<int> otherGame; // the lines named 「ほかのくじの結果です」
    };
    // The cases cover a block under another game's heading, our draws with no heading after it,
    // single lines named by a game name or by their count of numbers, multi-line records, game
    // menus, and mixed tables and CSVs with a game column.
    const Case cases[] = {
        {"another game's block, then ours under their own heading",
         ourRecords(kLoto6Block + QStringList{QStringLiteral("ミニロト 最新結果")}),
         {1400, 1399},
         {1, 2}},
        // Nothing under another game's heading is taken on a guess, ours included.
        {"another game's block, then ours with no heading",
         ourRecords(kLoto6Block),
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"one draw a line, by the game's name or by the count of numbers",
         {QStringLiteral("第1398回 2026/12/01 03 07 13 22 30 (15)"),
          QStringLiteral("ロト6 第1900回 2026/12/10 02 09 14 21 28 30 (17)"),
          QStringLiteral("第1401回 2026/12/10 02 09 14 21 28 30 (17)"),
          QStringLiteral("第600回 2026/12/11 01 05 10 15 20 25 30 (03) (22)"),
          QStringLiteral("第1402回 2026/12/15 03 07 13 22 30 (15) (17)"),
          QStringLiteral("第1403回 2026/12/17 本数字 02 09 14 21 28 30 ボーナス数字 17"),
          QStringLiteral("ＬＯＴＯ７ 第601回 2026/12/18 01 05 10 15 20 (03)"),
          QStringLiteral("第1399回 2026/12/04 01 04 11 20 28 (19)")},
         {1398, 1399},
         {2, 3, 4, 5, 6, 7}},
        {"records over lines with more numbers than ours",
         QStringList{QStringLiteral("ミニロト 最新結果")} +
             record(QString(), 1400, QStringLiteral("03 07 13 22 30"), 15) +
             QStringList{QStringLiteral("第600回"), QStringLiteral("本数字"),
                         QStringLiteral("01 05 10 15 20 25 30"), QStringLiteral("ボーナス数字"),
                         QStringLiteral("(03) (22)"), QStringLiteral("第1901回"),
                         QStringLiteral("本数字 02 09 14 21 28 30"),
                         QStringLiteral("ボーナス数字 17")} +
             record(QString(), 1399, QStringLiteral("01 04 11 20 28"), 19),
         {1400, 1399},
         {6, 11}},
        {"another game's heading, then ours",
         {QStringLiteral("■ナンバーズ3 最新結果"), QStringLiteral("第6500回 2026/12/10 123"),
          QStringLiteral("ビンゴ5"), QStringLiteral("第400回 2026/12/09 01 09 13 20 22 29 35 40"),
          QStringLiteral("■ミニロト 最新結果"),
          QStringLiteral("第1400回 2026/12/08 03 07 13 22 30 (15)")},
         {1400},
         {1, 2, 3, 4}},
        {"a menu of games names no one game",
         {QStringLiteral("ロト7 | ロト6 | ミニロト | ナンバーズ"),
          QStringLiteral("第1400回 2026/12/08 03 07 13 22 30 (15)"),
          QStringLiteral("第1399回 2026/12/04 01 04 11 20 28 (19)")},
         {1400, 1399},
         {1}},
        {"a table mixing games under one header row",
         {QStringLiteral("抽せん日\tくじ名\t回号\t本数字\tボーナス数字"),
          QStringLiteral("2026/12/08\tミニロト\t第1400回\t03 07 13 22 30\t(15)"),
          QStringLiteral("2026/12/10\tロト6\t第1900回\t02 09 14 21 28 30\t(17)"),
          QStringLiteral("2026/12/11\tロト7\t第600回\t01 05 10 15 20 25 30\t(03) (22)"),
          QStringLiteral("2026/12/10\tナンバーズ3\t第6500回\t123\t"),
          QStringLiteral("2026/12/09\tビンゴ5\t第400回\t01 09 13 20 22 29 35 40\t"),
          QStringLiteral("2026/12/01\t\t第1399回\t01 04 11 20 28\t(19)"),
          QStringLiteral("2026/12/12\t着せかえクジ\t第300回\t12 345678\t"),
          QStringLiteral("2026/12/13\tロト6\t第1901回\t02 09 14 21 28\t(17)")},
         {1400, 1399},
         {3, 4, 5, 6, 8, 9}},
        {"a CSV mixing games, a column for each number",
         {QStringLiteral("抽せん日,くじ名,回号,本数字1,本数字2,本数字3,本数字4,本数字5,本数字6,"
                         "本数字7,ボーナス数字1,ボーナス数字2"),
          QStringLiteral("2026/12/08,ミニロト,1400,3,7,13,22,30,,,15,"),
          QStringLiteral("2026/12/10,ロト6,1900,2,9,14,21,28,30,,17,"),
          QStringLiteral("2026/12/11,,600,1,5,10,15,20,25,30,3,22"),
          QStringLiteral("2026/12/01,,1399,1,4,11,20,28,,,19,")},
         {1400, 1399},
         {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedText text = importDraws(c.lines);
        EXPECT_EQ(numbersOf(text.draws), c.draws);
        EXPECT_EQ(linesNamedAsAnotherGame(text), c.otherGame);
        expectEveryLineAccountedFor(text, c.lines);
    }
}

// Another game's block copied with our newest draws: OK writes nothing of it and names it.
TEST(ImportPreview, AnotherGamesNewerDrawIsNamedAndNeverAppended) {
    const std::vector<RealDraw> real = realDraws();
    ASSERT_EQ(real.size(), 1400u);
    // The other game's block, then our heading and our draws 1400 to 1396.
    QStringList lines = kLoto6Block;
    lines.append(QStringLiteral("ミニロト 最新結果"));
    // real is 0-based, so draw n sits at n - 1. The history holds all five draws, so they agree
    // and nothing is added.
    for (int n = 1400; n >= 1396; --n) {
        const RealDraw& d = real[static_cast<size_t>(n - 1)];
        lines += record(QString(), n, numbers(d, QStringLiteral(" ")), d.bonus);
    }
    const ImportPreview p = previewImport(realHistoryLines(), importDraws(lines));
    EXPECT_TRUE(p.appendLines().isEmpty()) << p.appendLines().join(u'\n').toStdString();
    EXPECT_EQ(p.agreeing, 5);
    ASSERT_EQ(p.unread.size(), 2u);
    EXPECT_EQ(p.unread[1].line, 2);
    EXPECT_EQ(p.unread[1].text, QStringLiteral("第1401回"));
    EXPECT_TRUE(importReport(p).contains(QStringLiteral("2行目「第1401回」: ほかのくじの結果です")))
        << importReport(p).toStdString();
}

// A heading's mark before the game's name hides nothing: the page reads as it does without it.
TEST(ImportDraws, AHeadingsMarkReadsAsTheTextWithoutIt) {
    const std::vector<RealDraw> real = realDraws();
    ASSERT_EQ(real.size(), 1400u);
    for (const QString& mark :
         {QStringLiteral("■"), QStringLiteral("◆"), QStringLiteral("●"), QStringLiteral("★"),
          QStringLiteral("▼"), QStringLiteral("■ "), QStringLiteral("◆　"),
          QStringLiteral("【ミニロト】"), QStringLiteral("★【ミニロト】 ")}) {
        SCOPED_TRACE(mark.toStdString());
        QStringList lines;
        QStringList plain;
        for (int n = 1400; n >= 1396; --n) {
            const RealDraw& d = real[static_cast<size_t>(n - 1)];
            const QString main = numbers(d, QStringLiteral(" "));
            // A mark containing 【 is a whole heading by itself. Any other mark goes before the
            // game's name.
            const QString head = mark.contains(u'【') ? mark : mark + QStringLiteral("ミニロト ");
            lines += record(head, n, main, d.bonus);
            plain += record(QStringLiteral("ミニロト "), n, main, d.bonus);
        }
        const ImportedText marked = importDraws(lines);
        // The marked page and the plain one must give the same draws, no unread lines, and the
        // same layout description.
        EXPECT_EQ(drawsOf(marked), drawsOf(importDraws(plain)));
        EXPECT_EQ(numbersOf(marked.draws), (std::vector<int>{1400, 1399, 1398, 1397, 1396}));
        EXPECT_TRUE(marked.unread.empty()) << marked.unread.front().reason.toStdString();
        EXPECT_EQ(marked.layout, importDraws(plain).layout);
    }
}

// The layouts' edges: a tie of layouts goes to the one that shows more, a tie of record starts
// and draws to one draw a line, and page text naming 第N回 decides no layout.
TEST(ImportDraws, TheLayoutsEdgesKeepPageTextOutAndDrawsIn) {
    struct Case {
        const char* name;
        QStringList lines;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {"a pager line and one draw line",
         {QStringLiteral("1 2 3 4 5 6 7"),
          QStringLiteral("第1401回 2026/12/08 03 07 13 22 30 (15)")},
         {1401}},
        {"a draw line and a draw number alone",
         {QStringLiteral("1401,2026/12/08,3,7,13,22,30,15"),
          QStringLiteral("第1402回 抽せん日 2026/12/15")},
         {1401}},
        {"page lines naming draw numbers",
         {QStringLiteral("1401,2026/12/08,3,7,13,22,30,15"),
          QStringLiteral("1402,2026/12/15,2,9,16,24,31,5"),
          QStringLiteral("前回 第1400回 の結果はこちら"),
          QStringLiteral("次回 第1403回 は 2026/12/22 抽せん"),
          QStringLiteral("第1404回 から 発売 開始")},
         {1401, 1402}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedText text = importDraws(c.lines);
        EXPECT_EQ(numbersOf(text.draws), c.draws);
        expectEveryLineAccountedFor(text, c.lines);
    }
    // On an empty history the pager would be draw 1: nothing is written.
    const ImportPreview p =
        previewImport({}, importDraws({QStringLiteral("1 2 3 4 5 6 7"),
                                       QStringLiteral("第1401回 2026/12/08 03 07 13 22 30 (15)")}));
    // The pager line was not read as draw 1, so 1401 comes after a gap from draw 1 and is held
    // back. appendLines is therefore empty.
    EXPECT_TRUE(p.appendLines().isEmpty()) << p.appendLines().join(u'\n').toStdString();
}

// Lines of prizes and counts before a record's numbers are passed over like those after them.
TEST(ImportDraws, PrizeLinesBeforeTheNumbersSpoilNoRecord) {
    // Prize and count lines placed between a record's date and its numbers.
    const QStringList odd[] = {
        {QStringLiteral("1等 該当なし"), QStringLiteral("2等 3口 1,234,500円")},
        {QStringLiteral("当せん口数 3口")},
        {QStringLiteral("3口 1,234,500円")},
    };
    for (const QStringList& before : odd) {
        SCOPED_TRACE(before.join(u'/').toStdString());
        // Number, date, the odd lines, the numbers, and the bonus. The record must come out whole
        // with no unread lines.
        const QStringList lines =
            QStringList{QStringLiteral("第1401回"), QStringLiteral("2026年12月8日(火)")} + before +
            QStringList{QStringLiteral("03 07 13 22 30"), QStringLiteral("(15)")};
        const ImportedText text = importDraws(lines);
        ASSERT_EQ(text.draws.size(), 1u)
            << (text.unread.empty() ? std::string() : text.unread[0].reason.toStdString());
        EXPECT_EQ(text.draws[0].record(), QStringLiteral(" 3, 7,13,22,30,15"));
        EXPECT_TRUE(text.unread.empty());
    }
}
