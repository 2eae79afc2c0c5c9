/*
 * Checks the exact win counts for a set of lines against a walk over every draw and bonus, then
 * checks the distribution helpers built on those counts. countEveryOutcome tallies, for each win
 * kind, how many outcomes give each number of winning lines, and lineWinCounts must match it row
 * for row. The other tests check that the per-line shares add up, that convolution gives the
 * binomial, and the 95% range and two-sided p-value.
 */
#include "backtest/exactwins.h"
#include "makers/blocks.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace sorabako {
namespace {

using test::numbersMask;

// Every one of the 4,417,686 outcomes, one at a time.
OutcomeCounts countEveryOutcome(const std::vector<NumberMask>& lines) {
    // Row k, cell n counts the outcomes where exactly n lines win kind k, so each row needs cells
    // for 0 up to lines.size().
    OutcomeCounts counts;
    for (auto& row : counts)
        row.assign(lines.size() + 1, 0);
    // A line's matches depend only on the five, not the bonus, so they are worked out once per set
    // and reused for every bonus.
    std::vector<int> shared(lines.size());
    forEachCombination([&](NumberMask set) {
        for (size_t j = 0; j < lines.size(); ++j)
            shared[j] = std::popcount(lines[j] & set);
        for (int b = 1; b <= kHighestNumber; ++b) {
            // The bonus comes from the numbers left after the five, so 169,911 sets times 26
            // bonuses gives the 4,417,686 outcomes.
            if (set >> b & 1u)
                continue;
            std::array<size_t, kWinKinds> won{};
            for (size_t j = 0; j < lines.size(); ++j)
                if (const int t = prizeTier(shared[j], (lines[j] >> b & 1u) != 0); t > 0) {
                    ++won[static_cast<size_t>(t)];
                    ++won[kAnyPrize];
                }
            // Every kind's row gets exactly one count per outcome, a count of zero wins included.
            for (size_t k = 0; k < won.size(); ++k)
                ++counts[k][won[k]];
        }
    });
    return counts;
}

TEST(ExactWins, CountsAgreeWithEveryOutcomeForLinesThatOverlapEveryWay) {
    // A fixed seed keeps the drawn lines the same on each run.
    std::mt19937 random(7);
    std::vector<NumberMask> tenRandom;
    std::vector<NumberMask> manyRandom; // more than two words of sixteen lines
    // Lines are drawn until manyRandom holds 34; the first ten go to tenRandom, so 44 are drawn in
    // all.
    while (manyRandom.size() < 34) {
        NumberMask m = 0;
        // A repeated number only sets a bit already set, so picking goes on until five differ.
        while (std::popcount(m) < 5)
            m |= NumberMask(1) << (1 + random() % 31);
        (tenRandom.size() < 10 ? tenRandom : manyRandom).push_back(m);
    }
    const std::vector<std::vector<NumberMask>> cases = {
        {numbersMask({3, 7, 13, 22, 30})},
        // Both lack 5 against {1,2,3,4,6}: a bonus of 5 gives two 2等 at once.
        {numbersMask({1, 2, 3, 4, 5}), numbersMask({1, 2, 3, 5, 6}), numbersMask({1, 2, 3, 4, 6}),
         numbersMask({1, 2, 3, 4, 5})},
        tenRandom,
        manyRandom,
    };
    for (const auto& lines : cases) {
        SCOPED_TRACE(lines.size());
        EXPECT_EQ(lineWinCounts(lines), countEveryOutcome(lines));
    }
}

TEST(ExactWins, EachLineWinsEachTierInItsOwnShareOfOutcomesWhateverTheOverlap) {
    const std::vector<NumberMask> lines = {
        numbersMask({1, 2, 3, 4, 5}), numbersMask({1, 2, 3, 4, 6}), numbersMask({1, 2, 3, 4, 6}),
        numbersMask({9, 15, 21, 27, 31}), numbersMask({1, 9, 10, 11, 12})};
    const OutcomeCounts counts = lineWinCounts(lines);
    for (int t = 1; t <= kTiers; ++t) {
        qint64 lineWins = 0;
        qint64 total = 0;
        for (size_t k = 0; k < counts[static_cast<size_t>(t)].size(); ++k) {
            lineWins += static_cast<qint64>(k) * counts[static_cast<size_t>(t)][k];
            total += counts[static_cast<size_t>(t)][k];
        }
        EXPECT_EQ(total, kOutcomes);
        // Summing k times the count over a row gives the total line-wins for that tier. Each line
        // wins alone in kOneLineOutcomes outcomes, so overlap and the duplicated line change
        // nothing.
        EXPECT_EQ(lineWins,
                  static_cast<qint64>(lines.size()) * kOneLineOutcomes[static_cast<size_t>(t)])
            << t << "等";
    }
}

TEST(ExactWins, ConvolvingOneLineDrawAfterDrawGivesTheBinomial) {
    CountDistribution one;
    one.p = {0.75, 0.25};
    CountDistribution sum;
    for (int i = 0; i < 12; ++i)
        sum = convolve(sum, one);
    double choose = 1;
    for (int k = 0; k <= 12; ++k) {
        EXPECT_NEAR(sum.at(k), choose * std::pow(0.25, k) * std::pow(0.75, 12 - k), 1e-15) << k;
        // Steps C(12,k) to C(12,k+1).
        choose = choose * (12 - k) / (k + 1);
    }
    EXPECT_NEAR(sum.mean(), 3.0, 1e-12);
}

TEST(ExactWins, TheRangeLeavesAtMostTwoAndAHalfPercentOutsideEachEnd) {
    CountDistribution flat; // 0..39, each 1/40
    flat.p.assign(40, 1.0 / 40);
    // Each value carries 2.5%, so leaving out 0 puts exactly 2.5% below the range and leaving out
    // 39 puts the same above it.
    EXPECT_EQ(range95(flat), std::make_pair(1, 38));
    EXPECT_NEAR(twoSidedP(flat, 0), 0.05, 1e-12);
    EXPECT_NEAR(twoSidedP(flat, 39), 0.05, 1e-12);
    // At 20 the doubled tail, 2 × 21/40, passes 1 and is held at 1.
    EXPECT_DOUBLE_EQ(twoSidedP(flat, 20), 1.0);

    CountDistribution certain; // nothing ever won
    EXPECT_EQ(range95(certain), std::make_pair(0, 0));
    EXPECT_DOUBLE_EQ(twoSidedP(certain, 0), 1.0);
    // All the chance sits on 0, so a count of 1 can never happen and gets p 0.
    EXPECT_DOUBLE_EQ(twoSidedP(certain, 1), 0.0);
}

} // namespace
} // namespace sorabako
