#pragma once
// Figures as the tables of 成績の検証 write them: plain decimals, never in exponent form and
// without thousands separators, so that a spreadsheet reads the copy and the CSV as numbers.

#include <QString>

namespace sorabako {

// With as many decimals as show `significant` digits of a small figure, none for a large one.
QString decimalText(double value, int significant = 4);
// A p value: three decimals, or two significant digits below 0.001.
QString pValueText(double p);

} // namespace sorabako
