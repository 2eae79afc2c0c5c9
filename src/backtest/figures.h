#pragma once
// Figures as the tables of 成績の検証 write them: plain decimals, never in exponent form and
// without thousands separators, so that a spreadsheet reads the copy and the CSV as numbers.

#include <QString>

#include <vector>

namespace sorabako {

// With as many decimals as show `significant` digits of a small figure, none for a large one.
QString decimalText(double value, int significant = 4);
// The decimals that show `significant` digits of the smallest figure of `values` (zeros aside),
// for figures shown side by side or down a column: 「10.30」 beside 「10.28」, not 「10.3」.
int sharedDecimals(const std::vector<double>& values, int significant = 4);
// A p value with three significant digits ("0.0617", "0.618", "1.00"); 「0.0001未満」 below
// 0.0001.
QString pValueText(double p);

} // namespace sorabako
