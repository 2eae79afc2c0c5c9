/*
 * Drives the manual-entry view on a form whose start folder holds a one-record history.
 * manualEntryCommand opens the view, asking the clear question only when the list has rows, and
 * lays out the input panel. pickManualRow then makes one list row current, and panelClick edits
 * that row from a panel cell. The helpers turn a number or a key into its panel cell, so each test
 * reads as the clicks a user would make.
 */
#include "fakeplatform.h"
#include "history/loader.h"
#include "makers/best25.h"
#include "makers/frame.h"
#include "makers/manual.h"
#include "model/form1.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

class ManualTest : public ::testing::Test {
protected:
    ManualTest() {
        form.startdir = dir.path();
        // The single record holds 13, which the opening test finds again in toukei[13].
        dir.write(kHistoryFileName, test::historyBytes({QStringLiteral(" 3, 7,13,22,30,15")}));
    }
    void setList(const QStringList& rows) { test::setListRows(form, rows); }
    QStringList list() const { return test::listRows(form); }
    // Opens the view on an empty list and picks a row (0 = A).
    void openAndPick(int index) {
        manualEntryCommand(form);
        pickManualRow(form, index);
    }
    // Numbers run down the panel's columns: n sits at row (n - 1) % 10, column (n - 1) / 10, so 13
    // is row 2, column 1 and 31 is row 0, column 3.
    void clickNumber(int n) { panelClick(form, (n - 1) % 10, (n - 1) / 10); }
    void clickKey(const QString& key) {
        // The keys share column 4: BS is row 7, LC is row 8, and any other string lands on row 9,
        // the AC cell.
        const int row = key == kBackSpaceKey ? 7 : key == kLineClearKey ? 8 : 9;
        panelClick(form, row, 4);
    }

    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

TEST_F(ManualTest, PanelinitLaysOutTheNumbersDownTheColumnsAndTheKeys) {
    // panelinit must blank a key-column cell that holds no key, as the empty expected entry at row
    // 0, column 4 checks.
    form.MSFlexGrid3.setText(0, 4, QStringLiteral("stale"));
    panelinit(form);
    // One-digit numbers are padded to two characters, and column 3 holds only 31, so the rest of
    // that column stays empty.
    const char* expected[10][5] = {
        {" 1", "11", "21", "31", ""}, {" 2", "12", "22", "", ""},   {" 3", "13", "23", "", ""},
        {" 4", "14", "24", "", ""},   {" 5", "15", "25", "", ""},   {" 6", "16", "26", "", ""},
        {" 7", "17", "27", "", ""},   {" 8", "18", "28", "", "BS"}, {" 9", "19", "29", "", "LC"},
        {"10", "20", "30", "", "AC"},
    };
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(form.MSFlexGrid3.text(r, c), QString::fromLatin1(expected[r][c]))
                << r << "," << c;
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(form.MSFlexGrid3.colWidth(c), 348);
        EXPECT_EQ(form.MSFlexGrid3.colAlignment(c), CellAlign::Center);
    }
    EXPECT_EQ(form.Label2.caption, QStringLiteral("マウス入力盤"));
    EXPECT_EQ(form.Label2.fontSize, 11);
}

TEST_F(ManualTest, OpeningTheViewShowsThePanelsWithNoRowPicked) {
    // A row picked before opening must be forgotten, so the index drops to -1.
    form.Option1Index = 4;
    form.MSFlexGrid1.setVisible(true); // the results of an earlier win check
    manualEntryCommand(form);
    EXPECT_TRUE(platform.shown.empty()); // an empty list is not asked about
    EXPECT_EQ(form.Option1Index, -1);
    EXPECT_TRUE(form.Frame1Visible);
    EXPECT_TRUE(form.Frame4Visible);
    EXPECT_TRUE(form.MSFlexGrid3.visible());
    EXPECT_TRUE(form.MSFlexGrid5.visible());
    EXPECT_FALSE(form.MSFlexGrid1.visible());
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_EQ(form.Label2.caption, QStringLiteral("マウス入力盤"));
    EXPECT_EQ(form.Label2.toolTip, QStringLiteral("BS:ﾊﾞｯｸｽﾍﾟｰｽ/LC:行clear/AC:allclear"));
    EXPECT_TRUE(form.MSFlexGrid2FocusRequested);
    EXPECT_EQ(form.toukei[13], (std::array<int, 4>{13, 1, 1, 1})); // the reference's counts
    EXPECT_FALSE(form.msg.isOne());
}

TEST_F(ManualTest, TheClearQuestionDecidesWhatHappensToTheList) {
    struct Case {
        MsgAnswer answer;
        bool rowsKept;
        bool viewOpened;
    };
    // Yes clears the list and opens the view, No keeps the rows and opens it, and Cancel keeps
    // both the rows and the earlier results grid.
    for (const Case c : {Case{MsgAnswer::Yes, false, true}, Case{MsgAnswer::No, true, true},
                         Case{MsgAnswer::Cancel, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each case gets a new form, so it begins with one filled row and the results grid
        // showing; the platform and its answer queue are shared.
        Form1 fresh{platform};
        fresh.startdir = dir.path();
        fresh.MSFlexGrid1.setVisible(true);
        fresh.MSFlexGrid2.setText(3, 1, QStringLiteral(" 1, 2, 3, 4, 5"));
        platform.shown.clear();
        platform.answers = {c.answer};
        manualEntryCommand(fresh);
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].prompt, kClearQuestion);
        EXPECT_EQ(platform.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(platform.shown[0].icon, MsgIcon::Question);
        EXPECT_EQ(fresh.hasdata(), c.rowsKept ? 1 : 0);
        EXPECT_EQ(fresh.Frame1Visible, c.viewOpened);
        EXPECT_EQ(fresh.MSFlexGrid3.visible(), c.viewOpened);
        EXPECT_EQ(fresh.MSFlexGrid1.visible(), !c.viewOpened); // Cancel leaves the old view
    }
}

TEST_F(ManualTest, PickingARowMakesItTheListsCurrentCell) {
    manualEntryCommand(form);
    pickManualRow(form, 2);
    EXPECT_EQ(form.Option1Index, 2);
    // List rows sit one below their index in the grid, so index 2 is grid row 3, and the numbers
    // go in column 1.
    EXPECT_EQ(form.MSFlexGrid2.row(), 3);
    EXPECT_EQ(form.MSFlexGrid2.col(), 1);
}

TEST_F(ManualTest, ClicksAppendNumbersInClickOrder) {
    openAndPick(2); // row C
    for (int n : {3, 13, 22})
        clickNumber(n);
    // Each number is written as two characters and joined with commas, in click order rather than
    // sorted.
    EXPECT_EQ(form.MSFlexGrid2.text(3, 1), QStringLiteral(" 3,13,22"));
    for (int n : {25, 30})
        clickNumber(n);
    EXPECT_EQ(form.MSFlexGrid2.text(3, 1), QStringLiteral(" 3,13,22,25,30"));
    clickNumber(31); // a sixth number is appended too; the list check reports it later
    EXPECT_EQ(form.MSFlexGrid2.text(3, 1), QStringLiteral(" 3,13,22,25,30,31"));

    pickManualRow(form, 3); // row D
    clickNumber(22);
    clickNumber(3);
    // Click order is kept, so 22 then 3 gives "22, 3", and row C is untouched by clicks aimed at
    // row D.
    EXPECT_EQ(form.MSFlexGrid2.text(4, 1), QStringLiteral("22, 3"));
    EXPECT_EQ(form.MSFlexGrid2.text(3, 1), QStringLiteral(" 3,13,22,25,30,31"));
}

TEST_F(ManualTest, ClicksWithoutARowOrOnAnEmptyCellDoNothing) {
    manualEntryCommand(form);
    clickNumber(3);
    clickKey(kAllClearKey);
    setList({QStringLiteral(" 1")});
    clickKey(kAllClearKey); // AC too needs a picked row
    EXPECT_EQ(list(), (QStringList{" 1", "", "", "", "", "", "", "", "", ""}));
    pickManualRow(form, 0);
    // These four are blank panel cells (below 31 in column 3, above the keys in column 4), so
    // clicks on them change nothing.
    for (const auto& [r, c] : {std::pair{1, 3}, std::pair{9, 3}, std::pair{0, 4}, std::pair{6, 4}})
        panelClick(form, r, c);
    EXPECT_EQ(form.MSFlexGrid2.text(1, 1), QStringLiteral(" 1"));
}

TEST_F(ManualTest, BackSpaceRemovesOneCharacterAtATime) {
    openAndPick(0);
    clickKey(kBackSpaceKey); // an empty row stays empty
    EXPECT_EQ(form.MSFlexGrid2.text(1, 1), QString());
    clickNumber(3);
    clickNumber(13);
    clickKey(kBackSpaceKey);
    // BS drops the last character, not the last number: " 3,13" becomes " 3,1" and then " 3,".
    EXPECT_EQ(form.MSFlexGrid2.text(1, 1), QStringLiteral(" 3,1"));
    clickKey(kBackSpaceKey);
    EXPECT_EQ(form.MSFlexGrid2.text(1, 1), QStringLiteral(" 3,"));
    clickNumber(7); // after a trailing comma: a second comma, a malformed row
    EXPECT_EQ(form.MSFlexGrid2.text(1, 1), QStringLiteral(" 3,, 7"));
}

TEST_F(ManualTest, LineClearEmptiesThePickedRowAndAllClearEveryRow) {
    openAndPick(1); // row B
    // setList rewrites the rows after the pick, and row B stays the picked one.
    setList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    clickKey(kLineClearKey);
    EXPECT_EQ(list(), (QStringList{"A", "", "C", "", "", "", "", "", "", ""}));
    clickKey(kAllClearKey);
    // AC empties every row, so hasdata reports 0.
    EXPECT_EQ(form.hasdata(), 0);
}
