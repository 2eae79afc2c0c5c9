/*
 * Chi-square upper-tail p values from the regularized incomplete gamma function, choosing a series
 * or a continued fraction by where x lies. Pearson's statistic is taken over categories merged
 * until each expects enough. Benjamini–Hochberg correction is applied across several p values.
 * pearson calls chiSquareP; benjaminiHochberg stands alone.
 */
#include "backtest/stattests.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sorabako {

namespace {

// P(a, x) by its series, for x < a + 1.
double lowerSeries(double a, double x) {
    // Terms are x^n / (a(a+1)..(a+n)). The loop stops once a term drops below 1e-17 of the sum, or
    // after 10,000 terms.
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < 10'000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * 1e-17)
            break;
    }
    // The factor x^a e^-x / Γ(a) is formed in logarithms so that large a or x does not overflow.
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1.
double upperFraction(double a, double x) {
    // kTiny replaces a zero denominator so the Lentz recurrence never divides by zero.
    constexpr double kTiny = 1e-300;
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < 10'000; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < 1e-17)
            break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

// Returns Q(df/2, x/2). No degrees of freedom, or x zero, negative or NaN, gives 1.
double chiSquareP(double x, int df) {
    if (df <= 0)
        return 1.0;
    if (!(x > 0))
        return 1.0;
    const double a = df / 2.0;
    const double half = x / 2.0;
    // Below a + 1 the series converges fast; above it, 1 - P would lose a small Q to rounding, so
    // the fraction gives Q directly. Example: df 30, x 40 gives a 15, half 20, so the fraction is
    // used.
    if (half < a + 1.0)
        return std::clamp(1.0 - lowerSeries(a, half), 0.0, 1.0);
    return std::clamp(upperFraction(a, half), 0.0, 1.0);
}

// Sweeps left to right, adding categories into `held` until its expected count reaches
// minExpected, and closes a bin there. A short tail is merged into the last bin. Example: expected
// 3, 4, 10, 2 gives {0..1} 7 and {2..3} 12, so df is 1.
PearsonResult pearson(const std::vector<double>& observed, const std::vector<double>& expected,
                      double minExpected) {
    PearsonResult r;
    PearsonBin held;
    bool holding = false;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!holding)
            held = PearsonBin{static_cast<int>(i), static_cast<int>(i), 0, 0};
        holding = true;
        held.last = static_cast<int>(i);
        held.observed += observed[i];
        held.expected += expected[i];
        if (held.expected >= minExpected) {
            r.bins.push_back(held);
            holding = false;
        }
    }
    if (holding) {
        if (r.bins.empty()) {
            r.bins.push_back(held);
        } else {
            r.bins.back().last = held.last;
            r.bins.back().observed += held.observed;
            r.bins.back().expected += held.expected;
        }
    }
    r.df = std::max(0, static_cast<int>(r.bins.size()) - 1);
    // With one bin, the statistic is left unset and chiSquareP is not called.
    if (r.df == 0)
        return r;
    for (const PearsonBin& b : r.bins)
        r.statistic += (b.observed - b.expected) * (b.observed - b.expected) / b.expected;
    r.p = chiSquareP(r.statistic, r.df);
    return r;
}

// Sorts ascending (stable for ties) and walks from the largest rank down, keeping a running
// minimum of p m / rank. Example: 0.01, 0.04, 0.03 give 0.03, 0.04, 0.04. Empty input gives an
// empty result.
std::vector<double> benjaminiHochberg(const std::vector<double>& p) {
    const size_t m = p.size();
    std::vector<size_t> order(m);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m, 1.0);
    double running = 1.0;
    for (size_t r = m; r-- > 0;) {
        const size_t i = order[r];
        running = std::min(running, p[i] * static_cast<double>(m) / static_cast<double>(r + 1));
        // Never below p itself, whatever the rounding of p m / m.
        adjusted[i] = std::min(std::max(running, p[i]), 1.0);
    }
    return adjusted;
}

} // namespace sorabako
