#include "backtest/historytests.h"
#include "history/loader.h"
#include "makers/blocks.h"
#include "testutil.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <bit>

namespace sorabako {
namespace {

qint64 choose(int n, int k) {
    qint64 c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

TEST(HistoryTests, ExactDistributionsAgreeWithCountingAndClosedForms) {
    const FiveSetDistributions& d = fiveSetDistributions();
    qint64 runs = 0;
    qint64 sums = 0;
    for (qint64 c : d.runs)
        runs += c;
    for (qint64 c : d.sum)
        sums += c;
    EXPECT_EQ(runs, 169'911);
    EXPECT_EQ(sums, 169'911);
    EXPECT_EQ(d.runs[0], choose(27, 5)); // five numbers none of them next to another
    EXPECT_EQ(d.runs[4], 27);            // five in a row
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(d.odd[static_cast<size_t>(k)], choose(16, k) * choose(15, 5 - k)) << k;
    EXPECT_EQ(d.sum[15], 1);
    EXPECT_EQ(d.sum[17], 2); // 1+2+3+4+7, 1+2+3+5+6
    for (int s = 15; s <= 145; ++s)
        EXPECT_EQ(d.sum[static_cast<size_t>(s)], d.sum[static_cast<size_t>(160 - s)]) << s;

    // A number is drawn in 5 of 31 draws: the chance each gap of the geometric law is built on.
    qint64 holding = 0;
    forEachCombination([&](NumberMask set) { holding += set >> 7 & 1u; });
    EXPECT_EQ(holding * 31, 169'911 * 5);

    // 引っ張り: the sets sharing k numbers with any one draw, counted.
    std::array<qint64, 6> shared{};
    const NumberMask draw = test::numbersMask({3, 8, 17, 24, 31});
    forEachCombination(
        [&](NumberMask set) { ++shared[static_cast<size_t>(std::popcount(set & draw))]; });
    EXPECT_EQ(repeatCounts(), shared);
}

TEST(HistoryTests, ScalingByFifteenThirteenthsMakesOneDrawAverageTheDegreesOfFreedom) {
    // Over every set of five as one draw, Pearson's sum of the 31 counts averages 26 exactly.
    const double e = 5.0 / 31;
    double total = 0;
    forEachCombination([&](NumberMask set) {
        for (int n = 1; n <= 31; ++n) {
            const double o = (set >> n & 1u) - e;
            total += o * o / e;
        }
    });
    EXPECT_NEAR(total / 169'911 * 15 / 13, 30.0, 1e-6);
}

// Histories small enough to work the statistics out by hand.
TEST(HistoryTests, StatisticsOfSmallHistoriesAsWorkedByHand) {
    struct Case {
        const char* name;
        QStringList records;
        size_t test; // its place in the report
        double statistic;
        int df;
    };
    const QStringList same(31, QStringLiteral(" 1, 2, 3, 4, 5,31"));
    QStringList alternating;
    for (int n = 0; n < 28; ++n)
        alternating.append(n % 2 == 0 ? QStringLiteral(" 1, 2, 3, 4, 5,31")
                                      : QStringLiteral(" 6, 7, 8, 9,10,31"));
    const Case cases[] = {
        // Five numbers 31 times, 26 never, each expected 5 times: (5 × 26² + 26 × 5²) / 5 = 806,
        // scaled by 15/13 for drawing without replacement.
        {"the same five every time: how often each number came", same, 0, 930, 30},
        // Every gap is 2 (130 of them): against 5/31 for a gap of 1 and the open rest,
        // X² = 130 × (5/31) / (26/31) = 25 over two categories.
        {"two fives in turn: the gaps", alternating, 2, 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryTestReport r =
            historyTests(historyTable(QString::fromUtf8(test::historyBytes(c.records))),
                         static_cast<int>(c.records.size()));
        ASSERT_GT(r.tests.size(), c.test);
        const HistoryTest& t = r.tests[c.test];
        EXPECT_TRUE(t.tested);
        EXPECT_NEAR(t.statistic, c.statistic, 1e-9);
        EXPECT_EQ(t.df, c.df);
    }
}

TEST(HistoryTests, TheRealHistoryShowsNothingUnfairAndEveryTestRuns) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const DrawTable table =
        historyTable(QString::fromLatin1(file.readAll())) /* records are ASCII */;
    const HistoryTestReport r = historyTests(table, table.rowCount() - 1);
    EXPECT_GE(r.draws, 1400);
    ASSERT_EQ(r.tests.size(), 7u);
    for (const HistoryTest& t : r.tests) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_TRUE(t.tested);
        EXPECT_GT(t.df, 0);
        EXPECT_GE(t.p, 0.0);
        EXPECT_LE(t.p, 1.0);
        EXPECT_GE(t.adjusted, t.p);
    }
    EXPECT_EQ(r.tests[0].df, 30);
    EXPECT_EQ(r.tests[0].expected,
              QStringLiteral("各 %1回").arg(QString::number(5.0 * r.draws / 31, 'f', 1)));
    EXPECT_EQ(
        r.conclusion,
        QStringLiteral(
            "補正後p値はどれも0.05以上です。公平な抽選から外れていると言えるものはありません。"));
}

TEST(HistoryTests, ABiasedHistoryIsCalledOutAndAShortOneIsNamed) {
    // The same five every time: every number's count, the gaps, the repeats are far off.
    QStringList records;
    for (int n = 0; n < 200; ++n)
        records.append(n == 7 ? QStringLiteral("damaged") : QStringLiteral(" 1, 2, 3, 4, 5,10"));
    const HistoryTestReport biased =
        historyTests(historyTable(QString::fromUtf8(test::historyBytes(records))), 200);
    EXPECT_EQ(biased.unread, std::vector<int>{8});
    EXPECT_EQ(biased.draws, 199);
    EXPECT_LT(biased.tests[0].adjusted, 1e-12);
    EXPECT_TRUE(biased.conclusion.startsWith(
        QStringLiteral("公平な抽選から外れている可能性があります: 出現回数(本数字)(補正後p値 ")));

    records = records.mid(0, 20);
    records[7] = QStringLiteral(" 1, 2, 3, 4, 5,10");
    const HistoryTestReport shortOne =
        historyTests(historyTable(QString::fromUtf8(test::historyBytes(records))), 20);
    EXPECT_FALSE(shortOne.tests[0].tested);
    EXPECT_EQ(shortOne.tests[0].observed, QStringLiteral("当選番号が足りません(31回以上必要)"));
    EXPECT_EQ(shortOne.tests[1].observed, QStringLiteral("当選番号が足りません(155回以上必要)"));
}

TEST(HistoryTests, TheExpectedGapIsTheMeanOfCompletedGapsInAHistoryThisLong) {
    // Brute force over every way one number can come in runs of up to 12 draws, each draw with
    // chance 5/31: the expected sum of the gaps between its appearances over their expected
    // count.
    const double p = 5.0 / 31.0;
    const auto bruteForce = [p](const std::vector<int>& runs) {
        double total = 0;
        double count = 0;
        for (const int length : runs)
            for (unsigned come = 0; come < (1u << length); ++come) {
                double chance = 1;
                int last = -1;
                double gaps = 0;
                double sum = 0;
                for (int d = 0; d < length; ++d) {
                    const bool in = (come >> d & 1u) != 0;
                    chance *= in ? p : 1 - p;
                    if (in && last >= 0) {
                        ++gaps;
                        sum += d - last;
                    }
                    if (in)
                        last = d;
                }
                total += chance * sum;
                count += chance * gaps;
            }
        return total / count;
    };
    for (const std::vector<int>& runs :
         {std::vector<int>{2}, std::vector<int>{7}, std::vector<int>{12}, std::vector<int>{5, 9},
          std::vector<int>{12, 0, 3}})
        EXPECT_NEAR(meanCompletedGap(runs), bruteForce(runs), 1e-12) << runs.size();
    EXPECT_NEAR(meanCompletedGap({1400}), 6.17687, 1e-5);
    EXPECT_NEAR(meanCompletedGap({1'000'000}), 6.2, 1e-4); // the open-ended mean, 31/5

    QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const DrawTable table = historyTable(QString::fromLatin1(file.readAll()));
    const HistoryTestReport r = historyTests(table, 1400);
    ASSERT_EQ(r.tests[2].name, QStringLiteral("出現間隔"));
    EXPECT_EQ(r.tests[2].expected, QStringLiteral("平均 6.177回"));
    // The expected counts of a test's categories with as many decimals each.
    int split = 0;
    for (const HistoryTest& t : r.tests) {
        const QStringList parts = t.expected.split(u'・');
        if (parts.size() < 2)
            continue;
        ++split;
        QSet<qsizetype> decimals;
        for (const QString& part : parts) {
            const QString figure = part.section(u' ', -1);
            decimals.insert(figure.size() - figure.indexOf(u'.'));
        }
        EXPECT_EQ(decimals.size(), 1) << t.expected.toStdString();
    }
    EXPECT_GE(split, 3);
}

TEST(HistoryTests, ALineNoDrawCanGiveIsLeftOutOfEveryTest) {
    QStringList records;
    for (int n = 0; n < 40; ++n)
        records.append(n == 9 ? QStringLiteral(" 5,12,19,23,30,12")
                              : QStringLiteral(" 1, 2, 3, 4, 5,10"));
    const HistoryTestReport r =
        historyTests(historyTable(QString::fromUtf8(test::historyBytes(records))), 40);
    EXPECT_EQ(r.unread, std::vector<int>{10});
    EXPECT_EQ(r.draws, 39);
    EXPECT_EQ(r.tests[0].observed, QStringLiteral("最少 0回～最多 39回"));
}

} // namespace
} // namespace sorabako
