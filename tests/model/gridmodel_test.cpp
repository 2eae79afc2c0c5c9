/*
 * Tests GridModel as a grid of texts with a fixed header row and column, a current cell and a
 * selection anchor: sorting by the current column, copying a rectangle as text, resizing, and
 * marks of emphasis per cell. The helpers build a one-text-per-row list under a header row, with a
 * letter in column 0 of each row, so a test can see where whole rows went after a sort.
 */
#include "model/gridmodel.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {
GridModel listWith(const QStringList& rows) {
    // One row more than the texts, leaving row 0 for the header; rows get the letters A, B, C… so
    // row i+1 is identifiable by its letter.
    GridModel g(static_cast<int>(rows.size()) + 1, 2, 1, 1);
    for (int i = 0; i < rows.size(); ++i) {
        g.setText(i + 1, 0, QString(QChar(u'A' + i)));
        g.setText(i + 1, 1, rows[i]);
    }
    return g;
}
QStringList column(const GridModel& g, int col) {
    QStringList out;
    // Starting at fixedRows() leaves the header out of the compared column.
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        out.append(g.text(r, col));
    return out;
}
} // namespace

TEST(GridModel, SortPutsEmptyRowsFirstAndMovesWholeRows) {
    GridModel g =
        listWith({QStringLiteral("22,23,24,25,26"), QString(), QStringLiteral(" 3, 7,13,22,30"),
                  QStringLiteral("10,11,12,13,14"), QStringLiteral(" 3, 5, 6, 7, 8"), QString()});
    g.setText(0, 1, QStringLiteral("header"));
    g.setCol(1);
    // Texts compare as text, so " 3, 5…" sorts before " 3, 7…" and both, led by a blank, before
    // "10…" and "22…"; the two empty rows come first, as B then F.
    g.sortAscending();
    EXPECT_EQ(column(g, 1),
              QStringList({QString(), QString(), QStringLiteral(" 3, 5, 6, 7, 8"),
                           QStringLiteral(" 3, 7,13,22,30"), QStringLiteral("10,11,12,13,14"),
                           QStringLiteral("22,23,24,25,26")}));
    // The letters travel with their rows; the fixed header row stays.
    EXPECT_EQ(column(g, 0),
              QStringList({QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("E"),
                           QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("A")}));
    EXPECT_EQ(g.text(0, 1), QStringLiteral("header"));
}

TEST(GridModel, ClipJoinsCellsWithTabAndRowsWithCrInEitherDragDirection) {
    GridModel g(4, 3, 1, 1);
    g.setText(1, 1, QStringLiteral("a"));
    g.setText(1, 2, QStringLiteral("b"));
    g.setText(3, 1, QStringLiteral("c"));
    g.setRow(3);
    g.setCol(2);
    g.setRowSel(1);
    g.setColSel(1);
    // Current cell (3,2) and anchor (1,1) span rows 1..3 and columns 1..2; row 1 gives "a\tb", the
    // empty row 2 "\t", row 3 "c\t", joined by CR with none after the last row.
    EXPECT_EQ(g.clip(), QStringLiteral("a\tb\r\t\rc\t"));
    g.setRow(2);
    g.setCol(1);
    // A rectangle from (1,1) to (2,1) would hold "a", so the empty result shows the moves leave no
    // selection to copy.
    EXPECT_EQ(g.clip(), QString());
}

TEST(GridModel, ResizeKeepsTextsThatFitAndClampsTheCurrentCell) {
    GridModel g(11, 17, 1, 1);
    g.setText(2, 3, QStringLiteral("12=3"));
    g.setRow(10);
    g.setCol(16);
    g.setCols(25);
    EXPECT_EQ(g.text(2, 3), QStringLiteral("12=3"));
    // A column added by widening reports the same width as column 1.
    EXPECT_EQ(g.colWidth(20), g.colWidth(1));
    g.setCols(3);
    // Narrowing to 3 columns pulls the current column from 16 to 2, the last one left, and drops
    // the text at column 3.
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.text(2, 3), QString()); // outside reads as empty
    // A write far outside the grid must not fail.
    g.setText(50, 50, QStringLiteral("ignored"));
    const auto before = g.revision();
    g.clear();
    // clear must change the revision so that a reader comparing revisions sees the grid changed.
    EXPECT_NE(g.revision(), before);
    EXPECT_EQ(g.text(0, 0), QString());
}

TEST(GridModel, EmphasisBelongsToTheCellAndMovesWithItsRow) {
    GridModel g = listWith({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
    g.setEmphasized(1, 1, true); // "b"
    g.setEmphasized(9, 9, true); // outside: ignored
    EXPECT_FALSE(g.emphasized(9, 9));
    g.setText(1, 1, QStringLiteral("b"));
    EXPECT_TRUE(g.emphasized(1, 1)); // a new text keeps the mark
    g.setCol(1);
    // Sorting moves "b" from row 1 to row 2, and its mark goes with it, not staying at (1,1).
    g.sortAscending();
    EXPECT_EQ(column(g, 1), QStringList({"a", "b", "c"}));
    EXPECT_FALSE(g.emphasized(1, 1));
    EXPECT_TRUE(g.emphasized(2, 1));

    g.setCols(5); // widening keeps it, narrowing past it drops it
    EXPECT_TRUE(g.emphasized(2, 1));
    g.setEmphasized(3, 4, true);
    g.setCols(2);
    g.setCols(5);
    EXPECT_FALSE(g.emphasized(3, 4));
    // Shrinking to 2 rows removes rows 2 and 3; growing back gives them empty and unmarked.
    g.setRows(2);
    g.setRows(4);
    EXPECT_FALSE(g.emphasized(2, 1)); // its row went and came back empty

    g.setEmphasized(1, 0, true);
    g.clear();
    // Every cell is checked, including the fixed column marked just before clear.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            EXPECT_FALSE(g.emphasized(r, c));
}
