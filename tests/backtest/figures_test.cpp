/*
 * Checks how p-values are written: three significant digits, keeping trailing zeros, and anything
 * below 0.0001, zero included, as 0.0001未満.
 */
#include "backtest/figures.h"

#include <gtest/gtest.h>

namespace sorabako {
namespace {

TEST(Figures, PValuesShowThreeSignificantDigitsDownToTheSmallestShown) {
    const std::vector<std::pair<double, QString>> cases = {
        {1.0, QStringLiteral("1.00")},
        {0.618, QStringLiteral("0.618")},
        {0.06174, QStringLiteral("0.0617")},
        {0.2, QStringLiteral("0.200")},
        {0.004, QStringLiteral("0.00400")},
        {0.09996, QStringLiteral("0.100")}, // rounded up to the next power of ten
        {0.0001, QStringLiteral("0.000100")},
        {0.00009999, QStringLiteral("0.0001未満")},
        {1e-300, QStringLiteral("0.0001未満")},
        {0.0, QStringLiteral("0.0001未満")},
    };
    // 0.0001 itself is still shown, so the cut is strictly below it.
    for (const auto& [p, text] : cases)
        EXPECT_EQ(pValueText(p), text) << p;
}

} // namespace
} // namespace sorabako
