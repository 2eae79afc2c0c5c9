#pragma once
// The statistics the tests share: the chi-square tail, Pearson's statistic over categories with
// the thin ones merged, and the Benjamini–Hochberg correction for many tests at once.

#include <vector>

namespace sorabako {

// P(X >= x) for X chi-square with `df` degrees of freedom (the regularized upper incomplete
// gamma function Q(df / 2, x / 2)).
double chiSquareP(double x, int df);

// Pearson's X² of observed counts against expected ones. Categories expected fewer than
// `minExpected` times are merged with their neighbours (in order, the last into the one before),
// since the chi-square law holds only where each is expected often enough.
struct PearsonBin {
    int first = 0; // the categories merged into it, by index
    int last = 0;
    double observed = 0;
    double expected = 0;
};
struct PearsonResult {
    double statistic = 0;
    int df = 0;                   // merged categories - 1; 0 when fewer than two are left: no test
    double p = 1.0;               // chi-square tail at the statistic
    std::vector<PearsonBin> bins; // after merging
};
PearsonResult pearson(const std::vector<double>& observed, const std::vector<double>& expected,
                      double minExpected = 5.0);

// Benjamini–Hochberg adjusted p values, in the order given: each p times the count over its
// rank, made monotone from the largest down, at most 1.
std::vector<double> benjaminiHochberg(const std::vector<double>& p);

} // namespace sorabako
