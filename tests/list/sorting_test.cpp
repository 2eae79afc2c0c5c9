/*
 * Tests the list commands on Form1's two grids. `sortListCommand` sorts the numbers inside each
 * `MSFlexGrid2` row and then the rows themselves, and rewrites the letter and header cells.
 * `toggleResultOrder` reverses each `MSFlexGrid1` row's filled entries, and a second call restores
 * them. The fixture runs `listinit` before every test, `rows` and `setRows` go through the test
 * helpers, and `entries` and `setEntries` work on the entry columns from 1 on.
 */
#include "fakeplatform.h"
#include "list/sorting.h"
#include "model/form1.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

class SortingTest : public ::testing::Test {
protected:
    SortingTest() { form.listinit(); }
    QStringList rows() const { return test::listRows(form); }
    void setRows(const QStringList& texts) { test::setListRows(form, texts); }
    // Reads columns 1 to the last and drops trailing empty cells, so a row compares equal to just
    // the entries it holds. Empty cells between entries are kept.
    QStringList entries(int r) const {
        QStringList out;
        for (int c = 1; c < form.MSFlexGrid1.cols(); ++c)
            out.append(form.MSFlexGrid1.text(r, c));
        while (!out.isEmpty() && out.back().isEmpty())
            out.removeLast();
        return out;
    }
    void setEntries(int r, const QStringList& texts) {
        // Writes from column 1 on and leaves column 0, the letter column, alone.
        for (int c = 0; c < texts.size(); ++c)
            form.MSFlexGrid1.setText(r, c + 1, texts[c]);
    }

    test::FakePlatform platform;
    Form1 form{platform};
};

} // namespace

TEST_F(SortingTest, EachRowGetsItsNumbersInOrder) {
    // Only one row is filled, and empty rows sort first, so the sorted row is always read back
    // from row 10.
    const std::pair<QString, QString> cases[] = {
        {"22, 3,30, 7,13", " 3, 7,13,22,30"},
        {" 3, 7,13,22,30", " 3, 7,13,22,30"},
        {"12,03, 3, 1, 2", " 1, 2,03, 3,12"}, // equal values keep their order
        {"12, 3,03, 1, 2", " 1, 2, 3,03,12"},
        {"30;29-28 27/26xyz", "26,27,28,29,30"}, // separators and a tail are replaced
    };
    for (const auto& [before, after] : cases) {
        setRows({before});
        sortListCommand(form);
        EXPECT_EQ(form.MSFlexGrid2.text(10, 1), after) << before.toStdString();
    }
}

// Rows compare as text, so " 1,20,…" comes before " 2, 8,…" because a space sorts below a digit.
// In the second case eight rows are given and two more are empty, so seven empty rows lead.
TEST_F(SortingTest, RowsEndAscendingWithEmptyRowsFirstAndLettersInOrder) {
    const struct {
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"20,21,22,23,24", " 2, 9,11,12,13", "12,13,14,15,16", " 1,20,21,22,23", " 2, 8,11,12,13",
          " 3, 4, 5, 6, 7", "10,11,12,13,14", " 5, 6, 7, 8, 9", "30,29,28,27,26", " 9,10,11,12,13"},
         {" 1,20,21,22,23", " 2, 8,11,12,13", " 2, 9,11,12,13", " 3, 4, 5, 6, 7", " 5, 6, 7, 8, 9",
          " 9,10,11,12,13", "10,11,12,13,14", "12,13,14,15,16", "20,21,22,23,24",
          "26,27,28,29,30"}},
        {{"", "13,14,15,16,17", "", "", " 4, 5, 6, 7, 8", "", "", "31, 1, 2, 3, 4"},
         {"", "", "", "", "", "", "", " 1, 2, 3, 4,31", " 4, 5, 6, 7, 8", "13,14,15,16,17"}},
    };
    for (const auto& c : cases) {
        setRows(c.before);
        // A selection over rows 3 to 6 is set to show that every row is still sorted and the
        // selection collapses afterwards.
        form.MSFlexGrid2.setRow(3);
        form.MSFlexGrid2.setRowSel(6);
        sortListCommand(form);
        EXPECT_EQ(rows(), c.after);
        // Column 0 holds the letters A to J for rows 1 to 10.
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(form.MSFlexGrid2.text(r, 0), QString(QChar(u'A' + r - 1)));
        EXPECT_EQ(form.MSFlexGrid2.text(0, 1), QStringLiteral("組合せデータ"));
        EXPECT_EQ(form.MSFlexGrid2.col(), 1);
        EXPECT_EQ(form.MSFlexGrid2.rowSel(), form.MSFlexGrid2.row());
        // Every busy state is closed again and no message is shown.
        EXPECT_EQ(platform.busyDepth, 0);
        EXPECT_TRUE(platform.shown.empty());
    }
}

// A row is reversed only within its filled entries: row 2's "5=4","9=2" become "9=2","5=4" in
// columns 1 and 2, not in the last columns. Row 3 with one entry and empty row 4 stay as they
// were.
TEST_F(SortingTest, ResultOrderSwitchReversesEachRowWithinItsOwnEntries) {
    const QStringList a{"12=3", "40=4", "77=3"};
    const QStringList b{"5=4", "9=2"};
    const QStringList c{"8=1"};
    QStringList full; // every entry column filled
    // Built from `cols()`, so this row fills every entry column whatever the grid's width.
    for (int col = 1; col < form.MSFlexGrid1.cols(); ++col)
        full.append(QStringLiteral("%1=4").arg(col));
    setEntries(1, a);
    setEntries(2, b);
    setEntries(3, c);
    setEntries(5, full);
    form.MSFlexGrid1.setRow(2);
    form.MSFlexGrid1.setColSel(5);

    toggleResultOrder(form);
    EXPECT_EQ(entries(1), (QStringList{"77=3", "40=4", "12=3"}));
    EXPECT_EQ(entries(2), (QStringList{"9=2", "5=4"}));
    EXPECT_EQ(entries(3), c);
    EXPECT_EQ(entries(4), QStringList());
    QStringList reversed = full;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(entries(5), reversed);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(form.MSFlexGrid1.text(r, 0), QString()); // the letter column is not touched
    EXPECT_EQ(form.MSFlexGrid1.row(), 2);
    EXPECT_EQ(form.MSFlexGrid1.colSel(), 5);

    toggleResultOrder(form);
    EXPECT_EQ(entries(1), a);
    EXPECT_EQ(entries(2), b);
    EXPECT_EQ(entries(5), full);
    EXPECT_EQ(platform.busyDepth, 0);
}

// Row 1 holds three entries, so the mark on column 3 moves to column 1. Row 2's single entry keeps
// its mark in place.
TEST(ResultOrder, TheNewestDrawsMarkTravelsWithItsEntry) {
    test::FakePlatform platform;
    Form1 form{platform};
    GridModel& grid = form.MSFlexGrid1;
    grid.setText(1, 1, QStringLiteral("5=4"));
    grid.setText(1, 2, QStringLiteral("12=3"));
    grid.setText(1, 3, QStringLiteral("40=4"));
    grid.setEmphasized(1, 3, true);
    grid.setText(2, 1, QStringLiteral("40=2"));
    grid.setEmphasized(2, 1, true);
    toggleResultOrder(form);
    EXPECT_TRUE(grid.emphasized(1, 1));
    EXPECT_FALSE(grid.emphasized(1, 3));
    EXPECT_TRUE(grid.emphasized(2, 1));
    toggleResultOrder(form);
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("40=4"));
    EXPECT_TRUE(grid.emphasized(1, 3));
    EXPECT_FALSE(grid.emphasized(1, 1));
}
