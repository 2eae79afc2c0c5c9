/*
 * Checks the mark-sheet diagram on a form backed by the fake platform. markSheetCommand first
 * checks the list: an empty list stops it silently, and a malformed row stops it with a message,
 * leaving the current view. Otherwise it shows the bare sheet, hides the manual-entry view and
 * picks no row. pickMarkRow then blacks out just the picked row's numbers, redrawn from that row's
 * current text on each pick.
 */
#include "fakeplatform.h"
#include "makers/marksheet.h"
#include "model/form1.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace sorabako;

namespace {

using Cells = std::set<std::pair<int, int>>;

class MarkSheetTest : public ::testing::Test {
protected:
    void setList(const QStringList& rows) { test::setListRows(form, rows); }
    // The diagram must be the bare sheet except for `marked`, which show "■".
    void expectSheet(const Cells& marked) const {
        // Cell (r, c) holds 10c + r + 1, padded to two characters, while that is at most 31; every
        // later cell holds "×".
        const char* bare[10][5] = {
            {" 1", "11", "21", "31", "×"}, {" 2", "12", "22", "×", "×"},
            {" 3", "13", "23", "×", "×"},  {" 4", "14", "24", "×", "×"},
            {" 5", "15", "25", "×", "×"},  {" 6", "16", "26", "×", "×"},
            {" 7", "17", "27", "×", "×"},  {" 8", "18", "28", "×", "×"},
            {" 9", "19", "29", "×", "×"},  {"10", "20", "30", "×", "×"},
        };
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(form.MSFlexGrid4.text(r, c), marked.count({r, c})
                                                           ? QStringLiteral("■")
                                                           : QString::fromUtf8(bare[r][c]))
                    << r << "," << c;
    }

    test::FakePlatform platform;
    Form1 form{platform};
};

const QString kRow = QStringLiteral(" 3, 7,13,22,30");
// Each number n lands at row (n - 1) % 10, column (n - 1) / 10: 3 at (2,0), 7 at (6,0), 13 at
// (2,1), 22 at (1,2), 30 at (9,2).
const Cells kRowCells = {{2, 0}, {6, 0}, {2, 1}, {1, 2}, {9, 2}};

} // namespace

TEST_F(MarkSheetTest, OpensTheBareDiagramWithNoRowPicked) {
    setList({kRow});
    // Stale picked index and tooltip that the command must reset to -1 and empty.
    form.Option2Index = 3;
    form.Label2.toolTip = QStringLiteral("old tip");
    form.MSFlexGrid3.setVisible(true); // the manual-entry view
    form.Frame1Visible = true;
    markSheetCommand(form);
    EXPECT_TRUE(platform.shown.empty());
    expectSheet({});
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(form.MSFlexGrid4.colWidth(c), 348);
    EXPECT_TRUE(form.MSFlexGrid4.visible());
    EXPECT_TRUE(form.Frame2Visible);
    EXPECT_FALSE(form.MSFlexGrid3.visible());
    EXPECT_FALSE(form.Frame1Visible);
    EXPECT_EQ(form.Option2Index, -1);
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_EQ(form.Label2.caption, QStringLiteral("マ-クシ-ト図"));
    EXPECT_EQ(form.Label2.toolTip, QString());
    EXPECT_EQ(form.Label2.fontSize, 11);
}

TEST_F(MarkSheetTest, PickingARowBlacksOutOnlyItsNumbers) {
    setList({kRow, QString(), QStringLiteral("20,21,29,30,31")});
    markSheetCommand(form);
    pickMarkRow(form, 0);
    expectSheet(kRowCells);
    EXPECT_EQ(form.Option2Index, 0);
    EXPECT_EQ(form.MSFlexGrid2.row(), 1);
    EXPECT_EQ(form.MSFlexGrid2.col(), 1);

    pickMarkRow(form, 2); // a second row: the first one's marks are gone
    // 20 is at (9,1), 21 at (0,2), 29 at (8,2), 30 at (9,2) and 31 at (0,3); none of the first
    // row's marks stay.
    expectSheet({{9, 1}, {0, 2}, {8, 2}, {9, 2}, {0, 3}});
    EXPECT_EQ(form.MSFlexGrid2.row(), 3);

    form.MSFlexGrid2.setText(1, 1, QString()); // emptied while the view is open
    pickMarkRow(form, 0);
    // A pick reads the row's text as it is at that moment, so an emptied row shows the bare sheet.
    expectSheet({});
}

TEST_F(MarkSheetTest, AnEmptyOrMalformedListStopsTheCommand) {
    struct Case {
        QStringList rows;
        QStringList messages;
    };
    // An empty list shows no message; row B with only four numbers shows one message naming row B.
    const Case cases[] = {
        {{}, {}},
        {{kRow, QStringLiteral(" 3, 7,13,22")},
         {QStringLiteral(" データ B に、入力ミスがあります。")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(u'|').toStdString());
        platform.shown.clear();
        form.MSFlexGrid3.setVisible(true);
        setList(c.rows);
        markSheetCommand(form);
        EXPECT_EQ(platform.messages(), c.messages);
        EXPECT_FALSE(form.MSFlexGrid4.visible());
        EXPECT_FALSE(form.Frame2Visible);
        EXPECT_TRUE(form.MSFlexGrid3.visible()); // the view stays as it was
    }
}
