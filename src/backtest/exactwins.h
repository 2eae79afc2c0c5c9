#pragma once
// The exact chance of how many of a set of lines win in one draw, and of how many win over many
// draws. Every outcome of a draw (169,911 sets of five × the 26 numbers left for the bonus) is
// equally likely, so one draw's distribution is a count of outcomes; draws are independent, so
// the distribution over many draws is the convolution of theirs.

#include "model/drawtable.h"
#include "model/rules.h"

#include <array>
#include <utility>
#include <vector>

namespace sorabako {

// What is counted: lines winning any prize, or lines winning one tier.
constexpr int kAnyPrize = 0; // index 0; 1..4 are the tiers 1等..4等
constexpr int kWinKinds = kTiers + 1;

// [kind][k]: the outcomes of one draw in which exactly k of the lines win that kind; each row
// adds up to kOutcomes.
using OutcomeCounts = std::array<std::vector<qint64>, kWinKinds>;

// Counted set by set over the sets of five that give some line three or more numbers (at most
// 3,381 a line); every other set wins nothing for any line.
OutcomeCounts lineWinCounts(const std::vector<NumberMask>& lines);

// A distribution over whole numbers first..first + p.size() - 1, as probabilities. The far ends,
// too small for a double to hold next to the rest, are cut off as it grows.
struct CountDistribution {
    int first = 0;
    std::vector<double> p{1.0}; // nothing counted yet: 0 for certain

    double at(int k) const;
    double mean() const;
    // P(X <= k) and P(X >= k).
    double atMost(int k) const;
    double atLeast(int k) const;
};

CountDistribution distributionOf(const std::vector<qint64>& outcomeCounts);
// The distribution of the sum of two independent counts.
CountDistribution convolve(const CountDistribution& a, const CountDistribution& b);

// Two-sided p: twice the smaller tail at the observed count, at most 1.
double twoSidedP(const CountDistribution& d, int observed);
// The central 95%: the smallest count whose lower tail passes 2.5%, the largest whose upper tail
// does, so that at most 2.5% lies beyond each end.
std::pair<int, int> range95(const CountDistribution& d);

} // namespace sorabako
