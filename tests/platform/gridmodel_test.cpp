/*
 * Tests GridModel as a grid of texts with a fixed header row and column, a current cell and a
 * selection anchor: sorting by the current column moves whole rows, copying joins a rectangle of
 * cells as text, and resizing keeps what still fits. The helpers put one text per row under a
 * header row, with a letter in column 0 so moved rows can be traced.
 */
#include "platform/gridmodel.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {
GridModel listWith(const QStringList& rows) {
    // One row more than the texts, leaving row 0 for the header.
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
    GridModel g = listWith({QStringLiteral("22,23,24,25,26"), QString(),
                            QStringLiteral(" 3, 7,13,22,30"), QStringLiteral("10,11,12,13,14"),
                            QStringLiteral(" 3, 5, 6, 7, 8"), QString()});
    g.setText(0, 1, QStringLiteral("header"));
    g.setCol(1);
    // Texts compare as text: a leading blank sorts " 3, …" before "10…" and "22…", and the empty
    // rows B and F come first.
    g.sortAscending();
    EXPECT_EQ(column(g, 1), QStringList({QString(), QString(), QStringLiteral(" 3, 5, 6, 7, 8"),
                                         QStringLiteral(" 3, 7,13,22,30"),
                                         QStringLiteral("10,11,12,13,14"),
                                         QStringLiteral("22,23,24,25,26")}));
    // The letters travel with their rows; the fixed header row stays.
    EXPECT_EQ(column(g, 0), QStringList({QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("E"),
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
    // Current cell (3,2) and anchor (1,1) give rows "a\tb", "\t" and "c\t", joined by CR with none
    // after the last.
    EXPECT_EQ(g.clip(), QStringLiteral("a\tb\r\t\rc\t"));
    g.setRow(2);
    g.setCol(1);
    // A rectangle from (1,1) to (2,1) would hold "a", so the empty result shows the moves leave
    // nothing selected.
    EXPECT_EQ(g.clip(), QString());
}

TEST(GridModel, ResizeKeepsTextsThatFitAndClampsTheCurrentCell) {
    GridModel g(11, 17, 1, 1);
    g.setText(2, 3, QStringLiteral("12=3"));
    g.setRow(10);
    g.setCol(16);
    g.setCols(25);
    EXPECT_EQ(g.text(2, 3), QStringLiteral("12=3"));
    EXPECT_EQ(g.colWidth(20), g.colWidth(1));
    g.setCols(3);
    // Narrowing to 3 columns pulls the current column from 16 to 2, the last one left.
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.text(2, 3), QString());  // outside reads as empty
    g.setText(50, 50, QStringLiteral("ignored"));
    const auto before = g.revision();
    g.clear();
    // clear must change the revision so a reader comparing revisions notices.
    EXPECT_NE(g.revision(), before);
    EXPECT_EQ(g.text(0, 0), QString());
}
