#include "backtest/stattests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace sorabako {
namespace {

// For even degrees of freedom the tail has a closed form: e^(-x/2) Σ_{i<df/2} (x/2)^i / i!.
double evenTail(double x, int df) {
    double term = 1;
    double sum = 0;
    for (int i = 0; i < df / 2; ++i) {
        sum += term;
        term *= x / 2 / (i + 1);
    }
    return std::exp(-x / 2) * sum;
}

TEST(StatTests, ChiSquareTailAgreesWithClosedFormsAndTables) {
    for (int df : {2, 4, 10, 30, 68})
        for (double x : {0.5, 3.0, 12.0, 29.0, 43.773, 90.0, 200.0}) {
            const double exact = evenTail(x, df);
            EXPECT_NEAR(chiSquareP(x, df), exact, 1e-12 + exact * 1e-10) << df << " " << x;
        }
    // One degree: the two tails of a standard normal.
    for (double x : {0.1, 1.0, 3.841, 10.0})
        EXPECT_NEAR(chiSquareP(x, 1), std::erfc(std::sqrt(x / 2)), 1e-12) << x;
    EXPECT_NEAR(chiSquareP(43.773, 30), 0.05, 1e-4);
    EXPECT_NEAR(chiSquareP(11.070, 5), 0.05, 1e-4);
    EXPECT_DOUBLE_EQ(chiSquareP(0, 30), 1.0);
}

TEST(StatTests, ThinCategoriesMergeWithTheirNeighbours) {
    const PearsonResult even = pearson({4, 6, 5}, {5, 5, 5});
    EXPECT_EQ(even.df, 2);
    EXPECT_NEAR(even.statistic, 0.4, 1e-12);

    // 1 + 1 + 10 make one category; the last two, too thin, join it: nothing left to test.
    const PearsonResult thin = pearson({0, 3, 9, 1, 1}, {1, 1, 10, 2, 2});
    EXPECT_EQ(thin.df, 0);
    EXPECT_DOUBLE_EQ(thin.p, 1.0);

    // The last two, thin even together, join the one before them.
    const PearsonResult tail = pearson({20, 20, 3, 2}, {25, 15, 3, 1});
    ASSERT_EQ(tail.bins.size(), 2u);
    EXPECT_EQ(tail.bins[1].first, 1);
    EXPECT_EQ(tail.bins[1].last, 3);
    EXPECT_DOUBLE_EQ(tail.bins[1].observed, 25);
    EXPECT_DOUBLE_EQ(tail.bins[1].expected, 19);
}

TEST(StatTests, BenjaminiHochbergMatchesItsDefinition) {
    EXPECT_EQ(benjaminiHochberg({0.01, 0.04, 0.03, 0.005}),
              (std::vector<double>{0.02, 0.04, 0.04, 0.02}));
    std::mt19937 random(3);
    std::vector<double> p(25);
    for (double& x : p)
        x = std::uniform_real_distribution<double>(0, 0.2)(random);
    p[4] = p[9]; // ties
    const std::vector<double> adjusted = benjaminiHochberg(p);
    const double m = static_cast<double>(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        // min over every p_j >= p_i of m p_j / rank(p_j), the rank counting ties at their largest.
        double best = 1.0;
        for (double pj : p) {
            if (pj < p[i])
                continue;
            const double rank = static_cast<double>(
                std::count_if(p.begin(), p.end(), [&](double x) { return x <= pj; }));
            best = std::min(best, m * pj / rank);
        }
        EXPECT_NEAR(adjusted[i], best, 1e-15) << i;
        EXPECT_GE(adjusted[i], p[i]);
    }
}

} // namespace
} // namespace sorabako
