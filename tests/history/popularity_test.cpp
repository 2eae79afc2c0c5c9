/*
 * Tests estimatePopularity, which fits weights for each number and for line patterns from how many
 * 1等 winners each draw had compared with its averageWinners, checks the fit by rank correlation on
 * a run of later draws, and rates any five-number line through factor. Made-up histories with
 * known favourites show that the fit finds them, that factors average to one and that too few or
 * meaningless results are refused. Also tests leastPopularLines, rankCorrelation, and
 * popularityDraws, which joins the draw table with the prize file records.
 */
#include "history/popularity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>

#include <QStringList>

using namespace sorabako;

namespace {

// Shuffles 1 to 31 and keeps the first five, sorted, so a line has five distinct numbers in
// ascending order.
Line5 randomLine(std::mt19937& random) {
    std::array<int, 31> numbers;
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    Line5 line;
    std::copy_n(numbers.begin(), 5, line.begin());
    std::sort(line.begin(), line.end());
    return line;
}

// Each loop stops early enough to leave room for the numbers after it, so every ascending five out
// of 1 to 31 is visited exactly once: 169,911 lines.
template <typename Visit> void forEachLineOfFive(Visit visit) {
    Line5 l;
    for (l[0] = 1; l[0] <= 27; ++l[0])
        for (l[1] = l[0] + 1; l[1] <= 28; ++l[1])
            for (l[2] = l[1] + 1; l[2] <= 29; ++l[2])
                for (l[3] = l[2] + 1; l[3] <= 30; ++l[3])
                    for (l[4] = l[3] + 1; l[4] <= 31; ++l[4])
                        visit(l);
}

// Counts neighbours in the sorted line that differ by one. {10, 11, 12, 13, 29} gives 3, and {10,
// 12, 14, 16, 29} gives 0.
int consecutivePairs(const Line5& line) {
    int pairs = 0;
    for (int i = 0; i < 4; ++i)
        pairs += line[i + 1] - line[i] == 1;
    return pairs;
}

// A made-up history whose players favour 7 and 23 and lines with consecutive numbers: each 1等
// count is Poisson with the planted factor times what an average line would get.
std::vector<PopularityDraw> plantedHistory(int draws, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<PopularityDraw> history;
    std::optional<Line5> before;
    for (int i = 1; i <= draws; ++i) {
        PopularityDraw d;
        d.draw = i;
        d.numbers = randomLine(random);
        // Each draw records the line before it; the first draw has none.
        d.previous = before;
        d.averageWinners = 20.0;
        // For example, {7, 8, 15, 23, 29} has one consecutive pair, giving 1.8, and two favoured
        // numbers, giving 1.8 × 2.5 × 2.5 = 11.25.
        double factor = std::pow(1.8, consecutivePairs(d.numbers));
        for (int n : d.numbers)
            factor *= (n == 7 || n == 23) ? 2.5 : 1.0;
        std::poisson_distribution<int> winners(d.averageWinners * factor / 1.9);
        d.firstWinners = winners(random);
        history.push_back(d);
        before = d.numbers;
    }
    return history;
}

} // namespace

// With seed 7 and 900 draws the check runs on the last 270, draws 631 to 900. The first 31 weights
// are the numbers' pulls, number n at index n - 1, and 7 and 23 must each beat every other pull by
// 0.4.
TEST(Popularity, FindsTheNumbersAndThePatternPlanted) {
    const Popularity p = estimatePopularity(plantedHistory(900, 7), Line5{1, 2, 3, 4, 5});
    ASSERT_EQ(p.state, Popularity::State::Ready);
    EXPECT_GT(p.rank, 0.5);
    EXPECT_EQ(p.checkDraws, 270);
    EXPECT_EQ(p.checkFirst, 631);
    EXPECT_EQ(p.checkLast, 900);
    // The two favoured numbers stand above every other number's pull.
    std::vector<double> pull(p.fit.weights.begin(), p.fit.weights.begin() + 31);
    std::vector<double> others;
    for (int n = 1; n <= 31; ++n)
        if (n != 7 && n != 23)
            others.push_back(pull[n - 1]);
    const double strongestOther = *std::max_element(others.begin(), others.end());
    EXPECT_GT(pull[6], strongestOther + 0.4);
    EXPECT_GT(pull[22], strongestOther + 0.4);
    // And a line with runs is more crowded than one without, the rest alike.
    EXPECT_GT(p.factor(Line5{10, 11, 12, 13, 29}), 2.0 * p.factor(Line5{10, 12, 14, 16, 29}));
    EXPECT_GT(p.factor(Line5{3, 7, 15, 23, 29}), 3.0 * p.factor(Line5{3, 8, 15, 24, 29}));
}

// Zeroing one draw's averageWinners drops it from the draws with results, which is enough to be
// too few, while the untouched 300 all count. Once winners are drawn at random with no tie to the
// lines, the rank falls below kPopularityMinimumRank and the state is Unreliable.
TEST(Popularity, SaysWhenTheResultsCannotCarryAnEstimate) {
    // Too few draws with results (those without sales do not count).
    std::vector<PopularityDraw> history = plantedHistory(300, 3);
    history[10].averageWinners = 0;
    EXPECT_EQ(estimatePopularity(history, std::nullopt).state, Popularity::State::TooFew);
    EXPECT_EQ(estimatePopularity(plantedHistory(300, 3), std::nullopt).drawsWithResults, 300);
    // Winners that have nothing to do with the lines: the check sees no order, so no estimate.
    std::mt19937 random(11);
    for (PopularityDraw& d : history) {
        d.averageWinners = 20;
        d.firstWinners = std::poisson_distribution<int>(20.0)(random);
    }
    const Popularity noise = estimatePopularity(history, std::nullopt);
    EXPECT_EQ(noise.state, Popularity::State::Unreliable);
    EXPECT_LT(noise.rank, kPopularityMinimumRank);
}

// Summing the factor over all 169,911 lines must give an average of 1.
TEST(Popularity, FactorsAverageOneOverAllLines) {
    const Popularity p = estimatePopularity(plantedHistory(600, 5), Line5{2, 9, 16, 23, 30});
    ASSERT_EQ(p.state, Popularity::State::Ready);
    double total = 0;
    int lines = 0;
    forEachLineOfFive([&](const Line5& line) {
        total += p.factor(line);
        ++lines;
    });
    EXPECT_EQ(lines, 169'911);
    EXPECT_NEAR(total / lines, 1.0, 1e-9);
}

// 0.2 of 169,911 is 33,982.2, so at least 33,982 lines come back, and more only through ties at
// the edge. Lines are identified by masks with bit n per number. No chosen line may have a higher
// factor than any line left out, up to a relative 1e-6.
TEST(Popularity, TheLeastPopularFifthIsExactlyTheLowestFactors) {
    const Popularity p = estimatePopularity(plantedHistory(600, 5), Line5{2, 9, 16, 23, 30});
    ASSERT_EQ(p.state, Popularity::State::Ready);
    const std::vector<unsigned> least = leastPopularLines(p, 0.2);
    EXPECT_GE(least.size(), size_t{33'982});
    EXPECT_LT(least.size(), size_t{34'500}); // ties at the edge only
    const std::set<unsigned> chosen(least.begin(), least.end());
    EXPECT_EQ(chosen.size(), least.size());
    double highestChosen = 0;
    double lowestOther = 1e300;
    forEachLineOfFive([&](const Line5& line) {
        unsigned mask = 0;
        for (int n : line)
            mask |= 1u << n;
        const double f = p.factor(line);
        if (chosen.count(mask))
            highestChosen = std::max(highestChosen, f);
        else
            lowestOther = std::min(lowestOther, f);
    });
    EXPECT_LE(highestChosen, lowestOther * (1 + 1e-6));
}

// Tied values share the mean of their ranks. In the tied case, ranks (1, 2.5, 2.5, 4) and (1, 2,
// 3, 4) differ from their mean 2.5 by squares summing to 4.5 and 5, and their cross sum is 4.5. A
// side with no order, or a single value, gives 0.
TEST(Popularity, RankCorrelationMatchesItsDefinition) {
    struct Case {
        std::vector<double> a, b;
        double expected;
    };
    // The tied case by hand: ranks (1, 2.5, 2.5, 4) against (1, 2, 3, 4).
    const double tied = 4.5 / std::sqrt(4.5 * 5.0);
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, -1.0},
        {{1, 5, 5, 9}, {1, 2, 3, 4}, tied},
        {{3, 3, 3}, {1, 2, 3}, 0.0}, // no order on one side
        {{1}, {2}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rankCorrelation(c.a, c.b), c.expected, 1e-12);
}

// Only draws whose prize record has a 1等 口数 are kept: 1, 2 and 5, where 0 counts. Draw 3 repeats
// its bonus among the main numbers, and draw 4 has no 1等 口数. Draw 5's previous is draw 4's line
// even though draw 4 is dropped.
TEST(Popularity, TakesTheDrawsWithA1等ResultAndTheirSales) {
    const DrawTable table(QStringList{
        QStringLiteral("header"), QStringLiteral(" 1, 3,17,20,25,26"),
        QStringLiteral(" 2,11,12,21,30,28"), QStringLiteral(" 5,12,19,23,30,12"), // bonus twice
        QStringLiteral(" 1, 8,10,24,30,28"), QStringLiteral(" 4, 9,10,19,29, 6")});
    const PrizeFile prizes = parsePrizeFile(
        QStringList{kPrizeFileHeader,
                    QStringLiteral("1,46,6090500,,,,,59593,900,,"),             // 4等 口数 only
                    QStringLiteral("2,35,16868900,,,,,50969,1100,339822000,0"), // sales known
                    QStringLiteral("3,10,9866800,,,,,37418,1000,,"), // a record no draw can be
                    QStringLiteral("4,,,48,145400,,,30000,1000,,"),  // no 1等 口数
                    QStringLiteral("5,0,,48,145400,,,32500,1000,,")});
    ASSERT_TRUE(prizes.ok);
    const std::vector<PopularityDraw> all = popularityDraws(table, prizes);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].draw, 1);
    EXPECT_EQ(all[0].numbers, (Line5{1, 3, 17, 20, 25}));
    EXPECT_FALSE(all[0].previous.has_value());
    EXPECT_EQ(all[0].firstWinners, 46);
    // Without sales, the average is taken from the 4等 口数, 59593 here.
    EXPECT_DOUBLE_EQ(all[0].averageWinners, 59593 / 3250.0);
    EXPECT_EQ(all[1].draw, 2);
    EXPECT_EQ(all[1].previous, (Line5{1, 3, 17, 20, 25}));
    // With sales known, the average is the sales divided by 200 and then by the 169,911 possible
    // lines.
    EXPECT_DOUBLE_EQ(all[1].averageWinners, 339822000 / 200.0 / 169911.0);
    EXPECT_EQ(all[2].draw, 5);
    EXPECT_EQ(all[2].firstWinners, 0);
    EXPECT_EQ(all[2].previous, (Line5{1, 8, 10, 24, 30}));
    // A walk through the past sees only the results before the draw it stands at.
    EXPECT_EQ(popularityDraws(table, prizes, 5).size(), 2u);
}
