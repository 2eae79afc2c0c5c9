/*
 * Drives winCheckCommand from a history file to the result grid. Draws are written into startdir
 * and list rows go into MSFlexGrid2. The check fills MSFlexGrid1 with draw=tier entries per row,
 * sizes its columns for the draw count, shows the newest draw in Label4 and sums up that draw's
 * wins in Label5. Tiers follow a text rule: a field of a draw is hit when the row's text contains
 * it, and four hits are split by whether the record's last two characters appear. listcheck, which
 * stops the check before anything changes, and newestDrawSummary are also called directly.
 */
#include "fakeplatform.h"
#include "history/loader.h"
#include "model/form1.h"
#include "testutil.h"
#include "wincheck/wincheck.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace sorabako;

namespace {

// A well-formed list row: five numbers of two characters each, blank-padded below 10, joined by
// commas, 14 characters in all.
const QString kRow = QStringLiteral(" 3, 7,13,22,30");

class WinCheckTest : public ::testing::Test {
protected:
    WinCheckTest() { form.startdir = dir.path(); }
    // test::historyBytes builds the whole history file from the draw lines, and the check reads it
    // from startdir.
    void writeHistory(const QStringList& draws) {
        dir.write(kHistoryFileName, test::historyBytes(draws));
    }
    // Rows A.. of the list, the rest empty.
    void setList(const QStringList& rows) {
        // Rows past the given list are cleared, so an earlier setList in the same test leaves
        // nothing behind.
        for (int r = 1; r <= 10; ++r)
            form.MSFlexGrid2.setText(r, 1, r <= rows.size() ? rows[r - 1] : QString());
    }
    // The entries of a result row, up to its first empty cell.
    QStringList entries(int r) const {
        QStringList out;
        // The loop stops at the first empty cell. Entries past a gap are not returned.
        for (int c = 1; c < form.MSFlexGrid1.cols() && !form.MSFlexGrid1.text(r, c).isEmpty(); ++c)
            out.append(form.MSFlexGrid1.text(r, c));
        return out;
    }

    test::FakePlatform platform;
    // Constructed after platform, which it holds; the member order sets that order.
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

// Traced for row A, kRow. Draw 1 holds all five numbers: tier 1. Draw 3 holds four, and its bonus
// 30 is in the row: tier 2. Draw 4 holds four, but its bonus 15 is not: tier 3. Draw 5 holds only
// 3, 7 and 13: tier 4.
TEST_F(WinCheckTest, JudgesTheFourTiersInDrawOrder) {
    writeHistory({
        QStringLiteral(" 3, 7,13,22,30,15"), // five: 1
        QStringLiteral(" 1, 2, 4, 5, 6, 8"), // nothing
        QStringLiteral(" 3, 7,13,22,31,30"), // four and the bonus in the row: 2
        QStringLiteral(" 3, 7,13,22,31,15"), // four: 3
        QStringLiteral(" 3, 7,13,25,31,22"), // three; the bonus does not matter: 4
    });
    setList({kRow, QStringLiteral("13,22,23,25,29"), QString(), QStringLiteral("10,11,12,14,15")});
    winCheckCommand(form);
    EXPECT_TRUE(platform.shown.empty());
    // Draw 2 has no win, so no entry for it appears. The entries run in draw order.
    EXPECT_EQ(entries(1), (QStringList{"1=1", "3=2", "4=3", "5=4"}));
    // A drawn 3 is no 13 or 23: every draw shares only two numbers with row B.
    EXPECT_EQ(entries(2), QStringList());
    // Row C is empty and gets no entries.
    EXPECT_EQ(entries(3), QStringList());
    // Row D shares no field with any draw.
    EXPECT_EQ(entries(4), QStringList());
    // Row D still keeps its label in column 0.
    EXPECT_EQ(form.MSFlexGrid1.text(4, 0), QStringLiteral("D"));
}

TEST_F(WinCheckTest, ANonCanonicalRowIsJudgedAsText) {
    // "03" passes the list check but is not " 3", so the drawn 3 does not match it.
    writeHistory({QStringLiteral(" 3, 7,13,22,30,15")});
    // The row contains " 7", "13", "22" and "30" but not " 3": four hits. The bonus 15 is absent,
    // so the result is tier 3.
    setList({QStringLiteral("03, 7,13,22,30")});
    winCheckCommand(form);
    EXPECT_EQ(entries(1), (QStringList{"1=3"}));
}

// The fields are the two characters at offsets 0, 3, 6, 9 and 12. The bonus is the record's last
// two characters, whatever the record's length.
TEST_F(WinCheckTest, MalformedRecordsAreJudgedAsText) {
    writeHistory({
        QStringLiteral(" 3, 7"),              // fields 3..5 are empty and match any row
        QString(),                            // an empty line: five empty fields
        QStringLiteral(" 3, 7,13,22,31,30 "), // the last two characters are "0 ", no bonus
        QStringLiteral(" 3, 7,13,22,31"),     // the last two are "31"
        QStringLiteral(" 3, 7,13,22,31;30"),  // the last two are "30"
    });
    setList({kRow, QStringLiteral("10,11,12,14,31")});
    winCheckCommand(form);
    // Traced for row A: the short record and the empty one each count five hits, so both get tier
    // 1. Records 3 and 4 hit four fields with bonuses "0 " and "31", neither in the row, so tier
    // 3. Record 5 has "30" as its last two characters: tier 2.
    EXPECT_EQ(entries(1), (QStringList{"1=1", "2=1", "3=3", "4=3", "5=2"}));
    // Row B gets three empty-field hits from record 1, so tier 4. The empty record counts five
    // hits, so tier 1. Records 3 to 5 hit only "31".
    EXPECT_EQ(entries(2), (QStringList{"1=4", "2=1"}));
}

TEST_F(WinCheckTest, AgreesWithTheTextRuleOnMixedRecords) {
    // Numbers that stand inside each other (3, 13, 23; 1, 11, 21, 31) and records of every
    // shape; each row's entries must be those of the substring rule.
    const int pool[] = {1, 2, 3, 11, 12, 13, 21, 23, 30, 31};
    // The fixed seed makes the 300 draws and ten rows the same on every run.
    std::mt19937 random(7);
    // Shuffles the ten-number pool and keeps six. Only the first five are sorted, so the sixth
    // stays last as the bonus.
    auto pickDraw = [&] {
        std::vector<int> numbers(std::begin(pool), std::end(pool));
        std::shuffle(numbers.begin(), numbers.end(), random);
        numbers.resize(6);
        std::sort(numbers.begin(), numbers.begin() + 5);
        QStringList fields;
        for (int n : numbers)
            fields.append(QStringLiteral("%1").arg(n, 2));
        return fields;
    };
    QStringList draws;
    for (int m = 0; m < 300; ++m) {
        const QStringList f = pickDraw();
        const QString whole = f.join(u',');
        // Well formed, no bonus, a trailing blank, short, and "03" for " 3".
        const QString shapes[] = {whole, f.mid(0, 5).join(u','), whole + u' ',
                                  f.mid(0, 4).join(u','), QString(whole).replace(u' ', u'0')};
        // m % 5 cycles through the five shapes, giving 60 of each.
        draws.append(shapes[m % 5]);
    }
    QStringList rows;
    for (int r = 0; r < 10; ++r) {
        const QString text = pickDraw().mid(0, 5).join(u',');
        // Every third row (r % 3 == 2) has its blanks turned into zeros, so " 3" reads "03" and is
        // judged as text.
        rows.append(r % 3 == 2 ? QString(text).replace(u' ', u'0') : text);
    }
    writeHistory(draws);
    setList(rows);
    winCheckCommand(form);
    // No draw here may be reported as impossible, or the comparison below would not hold.
    ASSERT_TRUE(platform.shown.empty());

    // The reference rule. An empty field counts as a hit. Four hits give tier 2 when the record's
    // last two characters are in the row, else tier 3. Five hits give tier 1, three give tier 4,
    // and fewer give no entry.
    auto tierByText = [](const QString& s, const QString& d) {
        int hits = 0;
        for (int k = 0; k < 5; ++k) {
            const QString f = d.mid(3 * k, 2);
            hits += f.isEmpty() || s.contains(f);
        }
        if (hits == 4)
            return s.contains(d.right(2)) ? 2 : 3;
        return hits == 5 ? 1 : hits == 3 ? 4 : 0;
    };
    for (int r = 1; r <= 10; ++r) {
        QStringList expected;
        // Draws are numbered from 1, the first record in the file.
        for (int m = 1; m <= draws.size(); ++m)
            if (const int tier = tierByText(rows[r - 1], draws[m - 1]))
                expected.append(QStringLiteral("%1=%2").arg(m).arg(tier));
        EXPECT_EQ(entries(r), expected) << "row " << r;
    }
}

TEST_F(WinCheckTest, ARowWithMoreWinsThanColumnsWidensTheGrid) {
    // Each draw shares 3, 7 and 13 with kRow, so there are three hits and tier 4 twelve times.
    writeHistory(QStringList(12, QStringLiteral(" 3, 7,13,25,31,22")));
    setList({kRow});
    winCheckCommand(form);
    const GridModel& grid = form.MSFlexGrid1;
    ASSERT_EQ(grid.cols(), 13); // E is 11 for 12 draws; the twelfth win needs a column
    EXPECT_EQ(entries(1).size(), 12);
    EXPECT_EQ(grid.text(1, 12), QStringLiteral("12=4"));
    // Header row 0 numbers the added column.
    EXPECT_EQ(grid.text(0, 12), QStringLiteral("12"));
    // The added column gets the same width as the laid-out entry columns.
    EXPECT_EQ(grid.colWidth(12), 840);
    // The selection spans through the new last column.
    EXPECT_EQ(grid.colSel(), 12);
}

// The four cases agree with maxn / 10 + 10 in integer division; for example, 57 gives 5 + 10 = 15.
// The font drops from 12 to 10 only at 10000 draws.
TEST_F(WinCheckTest, LaysOutEntryColumnsForTheDrawCount) {
    struct Case {
        int maxn;
        int columns; // E
        double fontSize;
    };
    for (const Case c :
         {Case{0, 10, 12}, Case{57, 15, 12}, Case{9999, 1009, 12}, Case{10000, 1010, 10}}) {
        SCOPED_TRACE(c.maxn);
        EXPECT_EQ(entryColumns(c.maxn), c.columns);
        // These draws share nothing with kRow, so row A stays empty and only the layout is
        // measured.
        writeHistory(QStringList(c.maxn, QStringLiteral(" 1, 2, 4, 5, 6, 8")));
        setList({kRow});
        // The font is set to 9 before each check, so the expected size must come from the check
        // itself.
        form.MSFlexGrid1.setFontSize(9);
        winCheckCommand(form);
        const GridModel& grid = form.MSFlexGrid1;
        // One column more than E, for the row letters in column 0.
        ASSERT_EQ(grid.cols(), c.columns + 1);
        // A header row and the ten rows A..J.
        EXPECT_EQ(grid.rows(), 11);
        EXPECT_EQ(grid.text(0, 0), QString());
        EXPECT_EQ(grid.text(0, 1), QStringLiteral("1"));
        EXPECT_EQ(grid.text(0, c.columns), QString::number(c.columns));
        EXPECT_EQ(grid.text(1, 0), QStringLiteral("A"));
        EXPECT_EQ(grid.text(10, 0), QStringLiteral("J"));
        EXPECT_EQ(grid.text(1, 1), QString());
        // The letter column is 340 wide and centred, and every entry column is 840.
        EXPECT_EQ(grid.colWidth(0), 340);
        EXPECT_EQ(grid.colAlignment(0), CellAlign::Center);
        EXPECT_EQ(grid.colWidth(c.columns), 840);
        EXPECT_EQ(grid.fontSize(), c.fontSize);
    }
}

// The list's current row is D. The results must open on row D with columns 1..10 selected, since
// two draws give ten entry columns.
TEST_F(WinCheckTest, ShowsTheResultsWithTheListsCurrentRowHighlighted) {
    writeHistory({QStringLiteral(" 1, 2, 4, 5, 6, 8"), QStringLiteral(" 3, 7,13,22,30,15")});
    setList({kRow, kRow, kRow, kRow});
    form.MSFlexGrid2.setRow(4);
    form.Frame1Visible = true;
    form.MSFlexGrid1.setVisible(false);
    winCheckCommand(form);
    const GridModel& grid = form.MSFlexGrid1;
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.rowSel(), 4);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.colSel(), 10);
    // Label4 shows the newest draw's number after 第, then its record as written in the history.
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第2回: 3, 7,13,22,30,15"));
    EXPECT_TRUE(grid.visible());
    EXPECT_TRUE(form.Label1.visible);
    EXPECT_TRUE(form.Command2Visible);
    EXPECT_FALSE(form.Frame1Visible); // the view was reset first
    // Two busy calls and a final depth of 0: the busy state was entered and left again by the end
    // of the check.
    EXPECT_EQ(platform.busyCalls, 2);
    EXPECT_EQ(platform.busyDepth, 0);
}

// listcheck returns the 1-based number of the first bad row, or 0 when all rows pass. A row must
// be empty or exactly 14 characters: five comma-joined fields of 1..31 with no repeats. Their
// order is not checked.
TEST_F(WinCheckTest, ListcheckReportsTheFirstBadRow) {
    struct Case {
        const char* text;
        bool bad;
    };
    const Case cases[] = {
        {" 3, 7,13,22,30", false},
        {"31,30,29,28,27", false}, // the order is not checked
        {"", false},
        {" 3, 7,13,22,3", true},   // 13 characters
        {" 3, 7,13,22,30,", true}, // 15 characters
        {" 0, 7,13,22,30", true},
        {" 3, 7,13,22,32", true},
        {" a, 7,13,22,30", true},
        {" 3, 7,13,ab,30", true},
        {" 3, 3,13,22,30", true},
        {" 3, 7,13,30,30", true}, // the repeat is the fifth field
        {" 3, 7,13,22,3,", true}, // a fifth comma
        {"03 07 13 22 30", true}, // no comma at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh platform and form on each pass keep the messages of earlier cases apart.
        test::FakePlatform fake;
        Form1 f(fake);
        f.MSFlexGrid2.setText(1, 1, kRow);
        f.MSFlexGrid2.setText(3, 1, QString::fromUtf8(c.text));
        EXPECT_EQ(listcheck(f), c.bad ? 3 : 0);
        if (!c.bad) {
            EXPECT_TRUE(fake.shown.empty());
            continue;
        }
        ASSERT_EQ(fake.shown.size(), 1u);
        // The prompt names the bad row by its letter, C here.
        EXPECT_EQ(fake.shown[0].prompt, QStringLiteral(" データ C に、入力ミスがあります。"));
        EXPECT_EQ(fake.shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(fake.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(fake.shown[0].title, QStringLiteral("Sorabako"));
        EXPECT_TRUE(f.msg.isEmpty()); // a typing error is no error mode
    }

    // Rows B and D are both bad, but only B, the first, is reported, with a single message.
    setList({kRow, QStringLiteral("bad"), kRow, QStringLiteral(" 3, 3,13,22,30")});
    EXPECT_EQ(listcheck(form), 2);
    EXPECT_EQ(platform.messages(),
              QStringList{QStringLiteral(" データ B に、入力ミスがあります。")});
}

TEST_F(WinCheckTest, EmptyOrBadListChangesNothing) {
    writeHistory({QStringLiteral(" 3, 7,13,22,30,15")});
    form.MSFlexGrid1.setText(1, 1, QStringLiteral("old"));
    form.Label4.caption = QStringLiteral("before");
    // An empty list ends the check without any message.
    winCheckCommand(form); // the list is empty
    EXPECT_TRUE(platform.shown.empty());

    // The second row has 32, out of range, so listcheck stops the check.
    setList({kRow, QStringLiteral(" 3, 7,13,22,32")});
    winCheckCommand(form);
    EXPECT_EQ(platform.messages().size(), 1);
    // Nothing was written to the grid or the label, the grid stays hidden, and the busy state was
    // never entered.
    EXPECT_EQ(form.MSFlexGrid1.text(1, 1), QStringLiteral("old"));
    EXPECT_EQ(form.Label4.caption, QStringLiteral("before"));
    EXPECT_FALSE(form.MSFlexGrid1.visible());
    EXPECT_EQ(platform.busyCalls, 0);
}

// With msg set to 1, the check loads the draws and shows the newest in Label4. It clears the old
// texts, then stops before judging any row.
TEST_F(WinCheckTest, ErrorModeStopsAfterShowingTheNewestDraw) {
    writeHistory({QStringLiteral(" 1, 2, 4, 5, 6, 8"), QStringLiteral(" 3, 7,13,22,30,15")});
    setList({kRow});
    form.MSFlexGrid1.setText(0, 1, QStringLiteral("1"));
    form.msg = 1;
    winCheckCommand(form);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第2回: 3, 7,13,22,30,15"));
    EXPECT_EQ(form.MSFlexGrid1.text(0, 1), QString()); // cleared before the load
    // 17 columns, not the 11 that a layout for two draws gives.
    EXPECT_EQ(form.MSFlexGrid1.cols(), 17);
    EXPECT_FALSE(form.MSFlexGrid1.visible());
    EXPECT_FALSE(form.Command2Visible);
    // The grid stays hidden, and the busy state is never entered.
    EXPECT_EQ(platform.busyCalls, 0);
    EXPECT_TRUE(platform.shown.empty());
}

// No history file exists in startdir.
TEST_F(WinCheckTest, FailedLoadWithoutAnyTableKeepsTheLabel) {
    setList({kRow});
    form.Label4.caption = QStringLiteral("before");
    form.msg = 1;
    winCheckCommand(form);
    // The message is historyAbsentMessage for the start folder.
    EXPECT_EQ(platform.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    // Label4 keeps its old caption, since no draw was loaded.
    EXPECT_EQ(form.Label4.caption, QStringLiteral("before"));

    // In a normal run the missing history is said once and the check stops; nothing ends.
    test::FakePlatform fake;
    // A second form with msg left unset shows the same message. It does not ask to close, keeps
    // the result grid hidden and leaves the list as it was.
    Form1 normal(fake);
    normal.startdir = dir.path();
    normal.MSFlexGrid2.setText(1, 1, kRow);
    winCheckCommand(normal);
    EXPECT_FALSE(normal.closeRequested);
    EXPECT_EQ(fake.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    EXPECT_FALSE(normal.MSFlexGrid1.visible());
    EXPECT_EQ(normal.MSFlexGrid2.text(1, 1), kRow);
}

// Only entries whose draw number equals newest exactly count, so 11400 and 400 do not match 1400.
// Rows are named in order A.. with their tier followed by 等. 当選なし stands when no row won, and
// cells after an empty one are not read.
TEST_F(WinCheckTest, NewestDrawSummaryNamesEachWinningRowOrNone) {
    struct Case {
        const char* name;
        std::vector<QStringList> rows; // entries of rows A.. in order
        int newest;
        QString summary;
    };
    const Case cases[] = {
        {"two rows",
         {{"3=4", "1400=3"}, {}, {}, {"1400=4"}},
         1400,
         QStringLiteral("第1400回: A 3等, D 4等")},
        {"none", {{"3=4", "1399=3"}, {"14=2"}}, 1400, QStringLiteral("第1400回: 当選なし")},
        {"no draw is the newest by prefix",
         {{"11400=1", "400=2"}},
         1400,
         QStringLiteral("第1400回: 当選なし")},
        {"reversed order",
         {{"1400=1", "5=4"}, {"1400=2"}},
         1400,
         QStringLiteral("第1400回: A 1等, B 2等")},
        {"after an empty cell nothing counts",
         {{"5=4", "", "1400=4"}},
         1400,
         QStringLiteral("第1400回: 当選なし")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid(11, 17, 1, 1);
        for (int r = 1; r <= 10; ++r)
            grid.setText(r, 0, QString(QChar(64 + r)));
        for (size_t r = 0; r < c.rows.size(); ++r)
            for (int k = 0; k < c.rows[r].size(); ++k)
                grid.setText(static_cast<int>(r) + 1, k + 1, c.rows[r][k]);
        EXPECT_EQ(newestDrawSummary(grid, c.newest), c.summary);
    }
}

// The newest draw is draw 3. Row A has 3, 7, 13 and 22 but not 31, and bonus 15 is absent: tier 3.
// Row C matches draw 1 fully for tier 1, and draw 3 by four for tier 3. Row B's only win is tier 4
// on draw 2.
TEST_F(WinCheckTest, TheNewestDrawsWinsStandOutAndAreNamed) {
    writeHistory({QStringLiteral(" 3, 7,13,25,31,22"), QStringLiteral(" 1, 2, 4, 5, 6, 8"),
                  QStringLiteral(" 3, 7,13,22,31,15")});
    setList({kRow, QStringLiteral(" 1, 2, 4,20,21"), QStringLiteral(" 3, 7,13,25,31")});
    winCheckCommand(form);
    EXPECT_EQ(entries(1), (QStringList{"1=4", "3=3"}));
    EXPECT_EQ(entries(3), (QStringList{"1=1", "3=3"}));
    EXPECT_FALSE(form.MSFlexGrid1.emphasized(1, 1));
    // Only the cell holding the newest draw's entry is emphasized.
    EXPECT_TRUE(form.MSFlexGrid1.emphasized(1, 2));
    EXPECT_FALSE(form.MSFlexGrid1.emphasized(2, 1)); // row B won draw 2 only
    EXPECT_TRUE(form.MSFlexGrid1.emphasized(3, 2));
    EXPECT_TRUE(form.Label5.visible);
    EXPECT_EQ(form.Label5.caption, QStringLiteral("第3回: A 3等, C 3等"));

    // A new check starts from clean cells.
    form.viewreset();
    EXPECT_FALSE(form.Label5.visible);
    setList({QStringLiteral("10,11,12,14,16")});
    winCheckCommand(form);
    EXPECT_EQ(form.Label5.caption, QStringLiteral("第3回: 当選なし"));
    // After the recheck no cell of row A is emphasized, though row A won draw 3 before.
    for (int c = 1; c < form.MSFlexGrid1.cols(); ++c)
        EXPECT_FALSE(form.MSFlexGrid1.emphasized(1, c)); // the old marks went with the texts
}

// Two records cannot be draws: one bonus repeats a main number, and one holds 5 twice. These
// records are not judged, and a single message lists them by file line and draw number.
TEST_F(WinCheckTest, ALineNoDrawCanGiveWinsNothingAndIsNamedOnce) {
    writeHistory({
        QStringLiteral(" 5,12,19,23,30,12"), // the bonus among the five
        QStringLiteral(" 5, 5,12,19,23,30"), // 5 twice: the text rule would give a 1等
        QStringLiteral(" 5,12,19,23,30,15"), // a draw: four and no bonus, 3等
    });
    // One row as the list writes it, one as text ("05" is judged by the text rule).
    setList({QStringLiteral(" 5,12,19,23,31"), QStringLiteral("05,12,19,23,31"),
             QStringLiteral(" 5,12,19,23,30")});
    winCheckCommand(form);
    // Row A matches only draw 3, by four fields, with bonus 15 absent: tier 3. The skipped draws 1
    // and 2 add nothing.
    EXPECT_EQ(entries(1), (QStringList{"3=3"}));
    // Row B, written as text, has " 5" missing, so only three fields hit: tier 4.
    EXPECT_EQ(entries(2), (QStringList{"3=4"})); // " 5" is not in "05": three by text
    // Row C holds all five numbers of draw 3: tier 1.
    EXPECT_EQ(entries(3), (QStringList{"3=1"}));
    // Both impossible records are reported in one dialog.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].prompt,
              QStringLiteral("当選番号ﾌｧｲﾙに、当選番号としてありえない行があります。"
                             "その回は当選を調べていません。\n"
                             "2行目: 第1回のボーナス数字 12 が本数字と重なっています\n"
                             "3行目: 第2回に 5 が2回あります\n"
                             "当選番号の点検 (Ctrl+E) で確かめて下さい。"));
    // The history file is read, never written.
    EXPECT_EQ(dir.read(kHistoryFileName),
              test::historyBytes({QStringLiteral(" 5,12,19,23,30,12"),
                                  QStringLiteral(" 5, 5,12,19,23,30"),
                                  QStringLiteral(" 5,12,19,23,30,15")}));
}
