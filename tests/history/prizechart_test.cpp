// 当せん金の推移's figures: one row per draw with 1等 figures or a carry-over, the range of the
// amounts and the scale it needs, and the table the window copies.

#include "history/prizechart.h"
#include "history/prizefile.h"

#include <gtest/gtest.h>

using namespace sorabako;

TEST(PrizeChart, OneRowPerDrawWithFiguresAndTheScaleItsRangeNeeds) {
    const PrizeFile file = parsePrizeFile(
        {kPrizeFileHeader, QStringLiteral("1,29,6090500,46,275800,2331,9400,59593,900,,"),
         QStringLiteral("2,0,,35,380800,1672,13800,50969,1100,,6090500"),
         QStringLiteral("3,,,35,380800,,,,,,"), // no 1等 figure nor carry-over: no row
         QStringLiteral("4,1,128700,,,,,,,,0")});
    const PrizeChart chart = prizeChart(file);
    ASSERT_EQ(chart.rows.size(), 3u);
    EXPECT_EQ(chart.lowest, 128'700);
    EXPECT_EQ(chart.highest, 6'090'500);
    EXPECT_EQ(chart.mostWinners, 29);
    EXPECT_TRUE(chart.logScale()); // over 20 times
    EXPECT_EQ(prizeChartText(chart),
              QStringLiteral("回\t1等賞金\t1等口数\tキャリーオーバー\r\n1\t6090500\t29\t\r\n"
                             "2\t\t0\t6090500\r\n4\t128700\t1\t0\r\n"));
    const PrizeChart narrow = prizeChart(parsePrizeFile(
        {QStringLiteral("1,1,1000000,,,,,,,,"), QStringLiteral("2,1,2000000,,,,,,,,")}));
    EXPECT_FALSE(narrow.logScale());
}
