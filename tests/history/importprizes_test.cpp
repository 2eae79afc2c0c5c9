// 当選番号の取り込み, the prize results: the figures of a results page's lines and a table's
// columns, in the layouts the draws come in; which record they belong to; and what OK writes to
// tousenkin.txt, the history left byte for byte as it was.

#include "app/drawsadded.h"
#include "fakeplatform.h"
#include "history/historystore.h"
#include "history/importcommand.h"
#include "history/importdraws.h"
#include "history/importpreview.h"
#include "history/prizefile.h"
#include "model/form1.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// Loads a file from the SORABAKO_FIXTURES folder. A file that cannot be opened gives an empty
// array, which callers reject with an isEmpty assertion before parsing.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "1400,10,9866800,…" as the file writes it: the figures compared in one string.
QString figures(const ImportedText& text, int draw) {
    // Renders the first prize record for the draw the way tousenkin.txt stores it. When no record
    // matches it returns "(none)", so a missing draw fails with a readable value instead of an
    // empty string.
    for (const ImportedPrize& p : text.prizes)
        if (p.record.draw == draw)
            return prizeLineText(p.record);
    return QStringLiteral("(none)");
}

} // namespace

// Field order, read from the expected strings: draw, then 1等 to 4等 each as count then amount, then
// 販売実績額, then キャリーオーバー. 該当なし gives count 0 and an empty amount, as in "1400,0,,48,…". Case two
// shows that full-width digits are normalised and that 第1401回 ends draw 1400's record, so 1401's
// 1等 figures stay out of 1400's line.
TEST(ImportPrizes, AResultsPagesLinesGiveTheDrawsFigures) {
    const struct {
        const char* name;
        QStringList lines;
        QString figures; // of draw 1400
    } cases[] = {
        {"a record over lines, tabs, 該当なし, sales and carry-over",
         {QStringLiteral("第1400回"), QStringLiteral("2026年12月1日(火)"),
          QStringLiteral("01 14 15 17 29"), QStringLiteral("(30)"), QStringLiteral("1等\t該当なし"),
          QStringLiteral("2等\t48口\t145,400円"), QStringLiteral("3等 1306口 12,300円"),
          QStringLiteral("4等 37,418口 1,000円"), QStringLiteral("販売実績額 175,436,400円"),
          QStringLiteral("キャリーオーバー 9,866,800円")},
         QStringLiteral("1400,0,,48,145400,1306,12300,37418,1000,175436400,9866800")},
        {"full-width digits, 口 and 円 after blanks, then the next record",
         {QStringLiteral("第１４００回"), QStringLiteral("０１ １４ １５ １７ ２９"),
          QStringLiteral("（３０）"), QStringLiteral("１等　１０ 口　９，８６６，８００ 円"),
          QStringLiteral("第1401回"), QStringLiteral("03 07 13 22 30"), QStringLiteral("(15)"),
          QStringLiteral("1等 3口 1,000,000円")},
         QStringLiteral("1400,10,9866800,,,,,,,,")},
        {"one line a draw, the prize lines after it",
         {QStringLiteral("第1399回 2026/11/24 02 04 06 08 10 (12)"),
          QStringLiteral("第1400回 2026/12/01 01 14 15 17 29 (30)"),
          QStringLiteral("1等 10口 9,866,800円"), QStringLiteral("2等 48口 145,400円")},
         QStringLiteral("1400,10,9866800,48,145400,,,,,,")},
        {"one line holding the draw and its prizes",
         {QStringLiteral(
             "【第1400回】 26/12/01 01-14-15-17-29 [30] 1等 該当なし 2等 48口 145,400円")},
         QStringLiteral("1400,0,,48,145400,,,,,,")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedText text = importDraws(c.lines);
        ASSERT_FALSE(text.draws.empty());
        EXPECT_EQ(figures(text, 1400), c.figures);
        // The streamed message indexes prizeFaults[0], but gtest evaluates it only on failure, and
        // failure means the vector is non-empty.
        EXPECT_TRUE(text.prizeFaults.empty()) << text.prizeFaults[0].reason.toStdString();
        // Every prize record must carry the same line number as a draw in the text. That ties the
        // record to the line where its draw's record starts, not to the line holding the prize.
        for (const ImportedPrize& p : text.prizes)
            EXPECT_NE(std::find_if(text.draws.begin(), text.draws.end(),
                                   [&](const ImportedDraw& d) {
                                       return d.number == p.record.draw && d.line == p.line;
                                   }),
                      text.draws.end());
    }
}

// Columns are matched by their header names, not by position. 賞金, 当せん金, 当選金額 and 金額 all land in
// the amount field. Quotes, 円, 口 and thousands commas are stripped; "-" leaves the field empty;
// 該当なし gives count 0. A column with no prize field, such as the bonus number, adds nothing.
TEST(ImportPrizes, ATablesPrizeColumnsAreReadByTheirNames) {
    const struct {
        const char* name;
        QStringList lines;
        QString figures;
    } cases[] = {
        {"the common download",
         {QStringLiteral("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,BONUS数字,1等口数,"
                         "2等口数,3等口数,4等口数,1等賞金,2等賞金,3等賞金,4等賞金"),
          QStringLiteral("1400,2026/12/01,1,14,15,17,29,30,10,48,1306,37418,9866800,145400,12300,"
                         "1000")},
         QStringLiteral("1400,10,9866800,48,145400,1306,12300,37418,1000,,")},
        {"other names, quoted figures, 該当なし, a dash for unknown",
         {QStringLiteral(
              "回,本数字,ボーナス数字,1等当せん金,1等口数,2等当選金額,2等口数,販売実績額,"
              "キャリーオーバー"),
          QStringLiteral("第1400回,01 14 15 17 29,30,-,該当なし,\"145,400円\",48口,\"175,436,400\","
                         "0")},
         QStringLiteral("1400,0,,48,145400,,,,,175436400,0")},
        {"a tab table with 1等金額",
         {QStringLiteral("回\t抽選日\t本数字\tボーナス数字\t1等口数\t1等金額"),
          QStringLiteral("第1400回\t2026/12/01\t01 14 15 17 29\t(30)\t10\t9,866,800")},
         QStringLiteral("1400,10,9866800,,,,,,,,")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedText text = importDraws(c.lines);
        // Exactly one draw: the header row is not counted as a draw.
        ASSERT_EQ(text.draws.size(), 1u);
        EXPECT_EQ(figures(text, 1400), c.figures);
        EXPECT_TRUE(text.prizeFaults.empty()) << text.prizeFaults[0].reason.toStdString();
    }
}

TEST(ImportPrizes, PrizeLinesOutsideARecordOrAtOddsAreNamed) {
    const struct {
        const char* name;
        QStringList lines;
        int line;
        QString reason;
    } cases[] = {
        {"before any draw",
         {QStringLiteral("1等 10口 9,866,800円"),
          QStringLiteral("第1400回 2026/12/01 01 14 15 17 29 (30)"),
          QStringLiteral("第1401回 2026/12/08 03 07 13 22 30 (15)")},
         1,
         QStringLiteral("当せん金の行ですが、どの回の記録にも入っていません")},
        {"a figure given twice differently in one record",
         {QStringLiteral("第1400回"), QStringLiteral("01 14 15 17 29"), QStringLiteral("(30)"),
          QStringLiteral("1等 10口 9,866,800円"), QStringLiteral("1等 11口 9,866,800円")},
         5,
         QStringLiteral("同じ回の1等口数が前の行と違います")},
        {"a cell that holds no figure",
         {QStringLiteral("回,本数字,ボーナス数字,1等賞金"),
          QStringLiteral("1400,01 14 15 17 29,30,約1千万")},
         2,
         QStringLiteral("1等賞金の欄が読めません「約1千万」")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedText text = importDraws(c.lines);
        // A fault may land in prizeFaults or in unread. Merging both and requiring a single entry
        // checks that the line is named once and nowhere else.
        std::vector<UnreadLine> named = text.prizeFaults;
        named.insert(named.end(), text.unread.begin(), text.unread.end());
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0].line, c.line);
        EXPECT_EQ(named[0].reason, c.reason);
    }
}

// Uses the real 17-column download: 1353 draws, each with one prize record and no faults.
TEST(ImportPrizes, TheRealDownloadGivesEveryDrawsFigures) {
    const QByteArray bytes = fixture("real-prizes-1353.csv");
    ASSERT_FALSE(bytes.isEmpty());
    const QStringList lines = splitLines(decodeText(bytes).value());
    const ImportedText text = importDraws(lines);
    ASSERT_EQ(text.draws.size(), 1353u);
    ASSERT_EQ(text.prizes.size(), 1353u);
    EXPECT_TRUE(text.prizeFaults.empty());
    EXPECT_TRUE(text.unread.empty());
    // Each draw's line of the file, its numbers left out, is what tousenkin.txt gets.
    for (const ImportedPrize& p : text.prizes) {
        // p.line is 1-based, hence the -1.
        QStringList cells = lines[p.line - 1].split(u',');
        ASSERT_EQ(cells.size(), 17);
        // Counts sit in cells 8 to 11 and amounts in cells 12 to 15. Each pair is interleaved, so
        // cells[8] and cells[12] become 1等 count and 1等 amount. The download has no sales column,
        // so that field stays empty; cells[16] fills キャリーオーバー.
        const QStringList want{cells[0],  cells[8],  cells[12], cells[9],  cells[13], cells[10],
                               cells[14], cells[11], cells[15], QString(), cells[16]};
        ASSERT_EQ(prizeLineText(p.record), want.join(u',')) << p.line;
    }
}

namespace {

// Form1 takes the fake platform, whose clipboard feeds the import. Because the constructor body
// runs after every member is built, pointing startdir at the temp folder is safe here. All files
// are then read and written inside that folder.
class ImportPrizesCommand : public ::testing::Test {
protected:
    ImportPrizesCommand() { form.startdir = dir.path(); }
    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

// The usual case: the numbers are in the history; a page with their prizes adds the prizes only.
TEST_F(ImportPrizesCommand, PrizesForDrawsInTheHistoryLeaveItsBytesUntouched) {
    // The history bytes are kept so that OK can be shown to leave them identical.
    const QByteArray history = fixture("real-history-1400.txt");
    dir.write(kHistoryFileName, history);
    platform.clipboard = QString::fromUtf8(fixture("real-prizes-1353.csv"));
    // openImportDraws reads the clipboard and builds the preview; status and report are available
    // before OK.
    std::optional<ImportDrawsModel> dialog = openImportDraws(form);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->okEnabled());
    EXPECT_EQ(dialog->status(),
              QStringLiteral("OK で第1回～第1353回の当せん金 1353 回分を "
                             "tousenkin.txt に書きます (atarimgrp.txt はそのままです)"));
    const QString report = dialog->report();
    EXPECT_TRUE(report.contains(QStringLiteral("■ OK で tousenkin.txt に書く当せん金")));
    EXPECT_TRUE(report.contains(QStringLiteral(
        "  第1353回  1等 15口 9,947,500円、2等 67口 159,900円、3等 1,512口 12,200円、"
        "4等 45,382口 1,000円、キャリーオーバー 0円")))
        << report.toStdString();
    // OK writes the files and closes the dialog.
    importDrawsOk(form, *dialog);
    EXPECT_FALSE(dialog->visible);
    EXPECT_EQ(dir.read(kHistoryFileName), history);
    // Parsing the written file checks its format. The raw bytes are then checked to start with the
    // header, CRLF, and draw 1's line.
    const PrizeFile written = readPrizeFile(prizeFilePath(dir.path()));
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(written.draws.size(), 1353u);
    EXPECT_TRUE(
        dir.read(kPrizeFileName)
            .startsWith(
                encodeText(kPrizeFileHeader +
                           QStringLiteral("\r\n1,29,6090500,46,275800,2331,9400,59593,900,,\r\n"))
                    .value()));

    // The same page again: nothing new, nothing to do.
    std::optional<ImportDrawsModel> again = openImportDraws(form);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->okEnabled());
    EXPECT_TRUE(
        again->report().contains(QStringLiteral("tousenkin.txt と同じ当せん金: 1353 回分")));
}

TEST_F(ImportPrizesCommand, PrizesThatContradictTheFileOrTheHistoryAreNotWritten) {
    dir.write(kHistoryFileName, fixture("real-history-1400.txt"));
    // The file knows draw 1400's 1等 amount as another figure, and 1399's sales only.
    dir.write(kPrizeFileName, encodeText(kPrizeFileHeader + QStringLiteral("\r\n") +
                                         QStringLiteral("1400,,9000000,,,,,,,,\r\n") +
                                         QStringLiteral("1399,,,,,,,,,123,\r\n"))
                                  .value());
    // The original prize file is kept so the append can be checked byte for byte.
    const QByteArray stored = dir.read(kPrizeFileName);
    // Draw 1399's numbers, as the history holds them.
    const QStringList history = splitLines(decodeText(fixture("real-history-1400.txt")).value());
    // The part after '=' holds six comma-separated, space-padded numbers, as in "第2回= 3,
    // 7,13,22,30,15".
    const QStringList n1399 = history[1399].mid(history[1399].indexOf(u'=') + 1).split(u',');
    const QStringList n1400 = history[1400].mid(history[1400].indexOf(u'=') + 1).split(u',');
    // Rebuilds the five main numbers, space-separated, plus a tab and the bonus. This makes rows
    // 1400 and 1399 agree with the history exactly, so only their prize figures are in question.
    const auto cells = [](const QStringList& n) {
        QStringList main;
        for (int k = 0; k < 5; ++k)
            main.append(n[k].trimmed());
        return main.join(u' ') + u'\t' + n[5].trimmed();
    };
    // Row 1400 gives 9,866,800 against the file's 9,000,000, so it conflicts. Row 1399 adds count
    // 3 and amount 9,000,000 to the file's sales figure. Rows 1398 and 1402 carry numbers 01 to
    // 06; they are the two counted as notWritten.
    platform.clipboard = QStringLiteral("回\t本数字\tボーナス数字\t1等口数\t1等賞金\n"
                                        "第1400回\t%1\t10\t9,866,800\n"
                                        "第1399回\t%2\t3\t9,000,000\n"
                                        "第1398回\t01 02 03 04 05\t06\t1\t1\n"
                                        "第1402回\t01 02 03 04 05\t06\t1\t1\n")
                             .arg(cells(n1400), cells(n1399));
    std::optional<ImportDrawsModel> dialog = openImportDraws(form);
    ASSERT_TRUE(dialog);
    const PrizePreview& p = dialog->preview.prizes;
    EXPECT_EQ(p.read, 4);
    ASSERT_EQ(p.conflicting.size(), 1u);
    // Only the field that differs is named; 1等口数 is absent from the file, so it does not conflict.
    EXPECT_EQ(p.conflicting[0].fields, QStringList{QStringLiteral("1等賞金")});
    EXPECT_EQ(p.notWritten, 2);
    ASSERT_EQ(p.written.size(), 1u);
    // 1399: what the file knew, and the figures the page adds.
    EXPECT_EQ(prizeLineText(p.written[0]), QStringLiteral("1399,3,9000000,,,,,,,123,"));
    EXPECT_TRUE(
        dialog->report().contains(QStringLiteral("第1400回 (2行目) の1等賞金: tousenkin.txt 1等 "
                                                 "9,000,000円、取り込み 1等 10口 9,866,800円")))
        << dialog->report().toStdString();
    const QByteArray historyBytes = dir.read(kHistoryFileName);
    importDrawsOk(form, *dialog);
    EXPECT_EQ(dir.read(kHistoryFileName), historyBytes);
    // The prize file is only appended to. The stored bytes, including 1400's old 9,000,000, stay
    // as a prefix, and one new 1399 line follows.
    EXPECT_EQ(dir.read(kPrizeFileName),
              stored + encodeText(QStringLiteral("1399,3,9000000,,,,,,,123,\r\n")).value());
    EXPECT_EQ(readPrizeFile(prizeFilePath(dir.path())).find(1399)->amounts[1], 9'000'000);
}

TEST_F(ImportPrizesCommand, NewDrawsAndTheirPrizesAreWrittenTogether) {
    // The history holds one draw, so the pasted 第2回 is both a new draw and a new prize record.
    dir.write(kHistoryFileName, test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5, 6")}));
    platform.clipboard = QStringLiteral("第2回\n03 07 13 22 30\n(15)\n1等 該当なし\n"
                                        "2等 3口 1,234,500円\nキャリーオーバー 5,000,000円\n");
    std::optional<ImportDrawsModel> dialog = openImportDraws(form);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(
        dialog->status(),
        QStringLiteral("OK で第2回の 1 回分を atarimgrp.txt に追加し、第2回の当せん金 1 回分を "
                       "tousenkin.txt に書きます"));
    importDrawsOk(form, *dialog);
    EXPECT_FALSE(dialog->visible);
    // No prize file existed, so one is created with the header and draw 2's line. 該当なし leaves the
    // 1等 amount empty, and the carry-over goes in the last field.
    EXPECT_EQ(dir.read(kPrizeFileName),
              encodeText(kPrizeFileHeader + QStringLiteral("\r\n2,0,,3,1234500,,,,,,5000000\r\n"))
                  .value());
    // The history line is written with two-wide, space-padded numbers: "3" becomes " 3".
    EXPECT_TRUE(decodeText(dir.read(kHistoryFileName))
                    .value()
                    .contains(QStringLiteral("第2回= 3, 7,13,22,30,15")));
}
