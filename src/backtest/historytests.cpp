/*
 * Reads draws 1..last once, tallying per-number and bonus counts, gaps between a number's
 * appearances, repeats from the draw before, consecutive pairs, odd counts and sums. A draw that
 * cannot be read is left out and breaks the chain: gaps, repeats and runs never span it. Each
 * tally then becomes one HistoryTest. Counts per number go through frequencyTest with a fixed 30
 * degrees of freedom; the rest go through categoryTest, where pearson merges sparse categories.
 * Finally the p values of the tests that ran are corrected together, and the conclusion is built
 * from the corrected values.
 */
#include "backtest/historytests.h"

#include "backtest/figures.h"
#include "backtest/stattests.h"
#include "makers/blocks.h"
#include "model/rules.h"
#include "wheels/wheel.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace sorabako {

namespace {

// The number of sets of five, as a double: the denominator that turns the exact set counts into
// probabilities.
constexpr double kFiveSetsD = static_cast<double>(kFiveSets);
// 31 counts whose total is fixed by the number of draws leave 30 free, so this is 30.
constexpr int kCategories = kHighestNumber - 1; // degrees of freedom of a count per number
constexpr double kAppearance = double(kNumbersDrawn) / kHighestNumber; // 5/31 a draw
// Drawing five without replacement makes the counts vary less than independent draws would:
// Pearson's sum then averages 30 × 13/15 = 26, so it is scaled back by 15/13.
constexpr double kWithoutReplacement = 15.0 / 13.0;
// Below this, pearson merges a category with its neighbours, and frequencyTest does not run at
// all.
constexpr double kEnough = 5.0; // least expected count a category needs

// The result has tested false. A positive `needed` names the draws required; 0 is passed when
// merging leaves too few categories, where no single count can be named.
HistoryTest untested(const QString& name, int needed) {
    HistoryTest t;
    t.name = name;
    t.observed = needed > 0 ? QStringLiteral("当選番号が足りません(%1回以上必要)").arg(needed)
                            : QStringLiteral("当選番号が足りません");
    return t;
}

// The merged categories as "0個 412・1個 640・2個以上 52", from each category's label.
QString binsText(const PearsonResult& r, bool observed,
                 const std::function<QString(int first, int last, bool open)>& label,
                 int lastCategory) {
    std::vector<double> expected;
    for (const PearsonBin& b : r.bins)
        expected.push_back(b.expected);
    // One decimal count for every expected figure, so a column reads 「10.30・10.28」 rather than
    // 「10.3・10.28」.
    const int decimals = sharedDecimals(expected);
    QStringList parts;
    for (const PearsonBin& b : r.bins) {
        // Only a final bin that reached the last category by merging is open-ended. With
        // lastCategory 4, the bins {0}, {1}, {2..4} read 0個, 1個, 2個以上, while a lone {4} reads 4個.
        parts.append(label(b.first, b.last, b.last == lastCategory && b.first != b.last) + u' ' +
                     (observed ? QString::number(static_cast<qint64>(b.observed))
                               : QString::number(b.expected, 'f', decimals)));
    }
    return parts.join(u'・');
}

// Expected counts are the exact probabilities times `count` (draws, or pairs of draws). pearson
// merges categories until each holds at least kEnough.
HistoryTest categoryTest(const QString& name, const std::vector<double>& observed,
                         const std::vector<double>& probability, double count,
                         const std::function<QString(int, int, bool)>& label) {
    std::vector<double> expected(probability.size());
    for (size_t i = 0; i < probability.size(); ++i)
        expected[i] = probability[i] * count;
    const PearsonResult r = pearson(observed, expected, kEnough);
    HistoryTest t;
    t.name = name;
    // One bin left after merging means no degrees of freedom and no test.
    if (r.df == 0)
        return untested(name, 0);
    const int lastCategory = static_cast<int>(probability.size()) - 1;
    t.tested = true;
    t.observed = binsText(r, true, label, lastCategory);
    t.expected = binsText(r, false, label, lastCategory);
    t.statistic = r.statistic;
    t.df = r.df;
    t.p = r.p;
    return t;
}

// Expected e is the same for every number, draws × perDraw. Too few draws for e to reach 5 gives
// an untested result naming the least number of draws, ceil(5 / perDraw), about 31 for the main
// numbers.
HistoryTest frequencyTest(const QString& name, const std::array<int, 32>& counts, int draws,
                          double perDraw, double scale) {
    const double e = draws * perDraw;
    if (e < kEnough)
        return untested(name, static_cast<int>(std::ceil(kEnough / perDraw)));
    double x = 0;
    // Index 0 never holds a number, so the extremes start from number 1.
    int least = counts[1];
    int most = counts[1];
    for (int n = 1; n <= kHighestNumber; ++n) {
        const double d = counts[static_cast<size_t>(n)] - e;
        x += d * d / e;
        least = std::min(least, counts[static_cast<size_t>(n)]);
        most = std::max(most, counts[static_cast<size_t>(n)]);
    }
    HistoryTest t;
    t.name = name;
    t.tested = true;
    t.observed = QStringLiteral("最少 %1回～最多 %2回").arg(least).arg(most);
    t.expected = QStringLiteral("各 %1回").arg(decimalText(e, 4));
    // Pearson's sum over all 31 numbers, unmerged, times `scale`: 15/13 for the main numbers, 1
    // for the bonus.
    t.statistic = x * scale;
    t.df = kCategories;
    t.p = chiSquareP(t.statistic, t.df);
    return t;
}

// A pointer and a size let a caller pass a slice, as the sums do from 15 upward.
std::vector<double> probabilities(const qint64* counts, size_t size) {
    std::vector<double> p(size);
    for (size_t i = 0; i < size; ++i)
        p[i] = static_cast<double>(counts[i]) / kFiveSetsD;
    return p;
}

// `offset` shifts both ends of the label. Open-ended gives 「N以上」, a single category 「N」, and a
// span 「N～M」.
QString countLabel(int first, int last, bool open, const QString& unit, int offset = 0) {
    if (open)
        return QStringLiteral("%1%2以上").arg(first + offset).arg(unit);
    if (first == last)
        return QStringLiteral("%1%2").arg(first + offset).arg(unit);
    return QStringLiteral("%1～%2%3").arg(first + offset).arg(last + offset).arg(unit);
}

// Shows 0 when nothing was counted rather than dividing by zero.
QString meanText(double sum, double count, const QString& unit) {
    return QStringLiteral("平均 %1%2").arg(decimalText(count > 0 ? sum / count : 0, 4)).arg(unit);
}

} // namespace

// Example: a run of 2 draws has room only for g = 1, so it adds to the gap of 1 alone.
double meanCompletedGap(const std::vector<int>& segments) {
    // In a run of L draws a gap of g lies between draws i and i + g for L - g places of i, each
    // with chance p² (1 - p)^(g - 1): the long gaps a run has no room for are missing, and the
    // mean falls short of 1 / p.
    double count = 0;
    double total = 0;
    for (const int length : segments) {
        double stay = 1.0; // (1 - p)^(g - 1)
        // Once (1 - p)^(g - 1) falls below 1e-18 the remaining terms add nothing visible, so long
        // runs stop early.
        for (int g = 1; g < length && stay > 1e-18; ++g) {
            const double n = (length - g) * kAppearance * kAppearance * stay;
            count += n;
            total += g * n;
            stay *= 1.0 - kAppearance;
        }
    }
    // With no room for any gap (every run of one draw or none), the unbounded geometric mean 31/5
    // is returned.
    return count > 0 ? total / count : 1.0 / kAppearance;
}

// A bit survives the shift-and-mask only where its number and the next are both present: {3,4,5}
// leaves bits 3 and 4, giving 2 pairs.
int consecutivePairs(NumberMask set) {
    return std::popcount(set & (set >> 1));
}

FiveSetDistributions countFiveSetDistributions() {
    FiveSetDistributions out;
    forEachCombination([&](NumberMask set) {
        ++out.runs[static_cast<size_t>(consecutivePairs(set))];
        // The mask keeps the odd-numbered bits, so its popcount is the count of odd numbers. The
        // bit positions of the set add up to the sum of its numbers.
        ++out.odd[static_cast<size_t>(std::popcount(set & 0xAAAAAAAAu))];
        int sum = 0;
        for (NumberMask rest = set; rest != 0; rest &= rest - 1)
            sum += std::countr_zero(rest);
        ++out.sum[static_cast<size_t>(sum)];
    });
    return out;
}

const FiveSetDistributions& fiveSetDistributions() {
    // A function-local static is built on the first call only; later calls return the same counts.
    static const FiveSetDistributions d = countFiveSetDistributions();
    return d;
}

std::array<qint64, 6> repeatCounts() {
    std::array<qint64, 6> out{};
    for (int k = 0; k <= kNumbersDrawn; ++k)
        out[static_cast<size_t>(k)] =
            choose(kNumbersDrawn, k) * choose(kHighestNumber - kNumbersDrawn, kNumbersDrawn - k);
    return out;
}

HistoryTestReport historyTests(const DrawTable& table, int last) {
    HistoryTestReport report;
    // Rows are read from 1, so `last` is capped at rowCount() - 1.
    last = std::min(last, table.rowCount() - 1);
    std::array<int, 32> mainCounts{};
    std::array<int, 32> bonusCounts{};
    int bonusDraws = 0;
    std::vector<double> gaps;
    std::array<int, 32> lastSeen{}; // 0: not since the start or since a line that was not read
    std::vector<double> repeats(6, 0.0);
    int pairs = 0;
    std::vector<double> runs(5, 0.0);
    std::vector<double> odd(6, 0.0);
    // Sums run from 15 (1+2+3+4+5) to 145, stored from index 0 as sum - 15.
    std::vector<double> sums(146 - 15, 0.0);
    double sumOfSums = 0;
    NumberMask previous = 0;
    std::vector<int> segments{0}; // runs of draws read one after another: gaps lie within one
    for (int n = 1; n <= last; ++n) {
        const DrawRow& row = table.row(n);
        // An unreadable row opens a new segment and clears lastSeen and previous. Otherwise a gap
        // or a repeat would be counted across a draw that was never seen.
        if (!row.mainWellFormed || row.impossible) {
            report.unread.push_back(n);
            segments.push_back(0);
            lastSeen.fill(0);
            previous = 0;
            continue;
        }
        ++report.draws;
        ++segments.back();
        int sum = 0;
        for (NumberMask rest = row.main; rest != 0; rest &= rest - 1) {
            const int x = std::countr_zero(rest);
            ++mainCounts[static_cast<size_t>(x)];
            if (lastSeen[static_cast<size_t>(x)] > 0) {
                // The gap length is its index; the vector grows to hold the longest gap seen.
                const size_t g = static_cast<size_t>(n - lastSeen[static_cast<size_t>(x)]);
                if (gaps.size() <= g)
                    gaps.resize(g + 1, 0.0);
                ++gaps[g];
            }
            lastSeen[static_cast<size_t>(x)] = n;
            sum += x;
        }
        // A row whose five are readable still counts for everything else when its bonus is not;
        // only a fully well-formed row adds a bonus.
        if (row.wellFormed) {
            ++bonusCounts[static_cast<size_t>(row.bonus)];
            ++bonusDraws;
        }
        // previous is 0 only at the start or after an unread row, so repeats are counted over
        // pairs of consecutive read draws.
        if (previous != 0) {
            ++repeats[static_cast<size_t>(std::popcount(previous & row.main))];
            ++pairs;
        }
        previous = row.main;
        ++runs[static_cast<size_t>(consecutivePairs(row.main))];
        ++odd[static_cast<size_t>(std::popcount(row.main & 0xAAAAAAAAu))];
        ++sums[static_cast<size_t>(sum - 15)];
        sumOfSums += sum;
    }

    const double draws = report.draws;
    report.tests.push_back(frequencyTest(QStringLiteral("出現回数(本数字)"), mainCounts,
                                         report.draws, kAppearance, kWithoutReplacement));
    // One bonus a draw, each number expected 1/31 of the bonus draws, with no scaling.
    report.tests.push_back(frequencyTest(QStringLiteral("出現回数(ボーナス数字)"), bonusCounts,
                                         bonusDraws, 1.0 / kHighestNumber, 1.0));

    // Gaps of 1, 2, ..: geometric, the last category holding every longer gap as well.
    {
        // Guarantees a category for gaps of 1 even when no gap was seen.
        if (gaps.size() < 2)
            gaps.resize(2, 0.0);
        double count = 0;
        double total = 0;
        for (size_t g = 1; g < gaps.size(); ++g) {
            count += gaps[g];
            total += gaps[g] * static_cast<double>(g);
        }
        std::vector<double> observed(gaps.begin() + 1, gaps.end());
        std::vector<double> p(observed.size());
        double stay = 1.0; // (1 - p)^(g - 1)
        for (size_t i = 0; i < p.size(); ++i) {
            // All but the last category take p(1 - p)^(g - 1). The last takes the whole tail (1 -
            // p)^(g - 1), so the probabilities add up to 1. Example: three categories give p, (1 -
            // p)p, (1 - p)².
            p[i] = i + 1 < p.size() ? stay * kAppearance : stay;
            stay *= 1.0 - kAppearance;
        }
        // The labels are empty because a tested result's text is replaced by means below.
        HistoryTest t = categoryTest(QStringLiteral("出現間隔"), observed, p, count,
                                     [](int, int, bool) { return QString(); });
        if (t.tested) {
            t.observed = meanText(total, count, QStringLiteral("回"));
            // The expected mean comes from meanCompletedGap, since finite runs cut off long gaps
            // and 1/p would overstate it.
            t.expected =
                QStringLiteral("平均 %1回").arg(decimalText(meanCompletedGap(segments), 4));
        }
        report.tests.push_back(t);
    }

    const FiveSetDistributions& exact = fiveSetDistributions();
    const std::array<qint64, 6> repeat = repeatCounts();
    // Repeats are counted once per pair of consecutive read draws, so `pairs` is the count, not
    // `draws`.
    report.tests.push_back(categoryTest(
        QStringLiteral("引っ張り(前回と同じ数字)"), repeats, probabilities(repeat.data(), 6), pairs,
        [](int f, int l, bool open) { return countLabel(f, l, open, QStringLiteral("個")); }));
    report.tests.push_back(categoryTest(
        QStringLiteral("連番"), runs, probabilities(exact.runs.data(), 5), draws,
        [](int f, int l, bool open) { return countLabel(f, l, open, QStringLiteral("組")); }));
    report.tests.push_back(categoryTest(
        QStringLiteral("奇数・偶数(奇数の個数)"), odd, probabilities(exact.odd.data(), 6), draws,
        [](int f, int l, bool open) { return countLabel(f, l, open, QStringLiteral("個")); }));
    {
        // The exact sums are sliced from 15 to match the shifted observed vector.
        HistoryTest t = categoryTest(QStringLiteral("5個の合計"), sums,
                                     probabilities(exact.sum.data() + 15, sums.size()), draws,
                                     [](int, int, bool) { return QString(); });
        if (t.tested) {
            t.observed = meanText(sumOfSums, draws, QString());
            // Each number averages 16 over 1..31, so five average 80.
            t.expected = QStringLiteral("平均 %1").arg(16 * kNumbersDrawn);
        }
        report.tests.push_back(t);
    }

    // Only tested results take part in the correction; `i` walks `adjusted` in the same order.
    std::vector<double> p;
    for (const HistoryTest& t : report.tests)
        if (t.tested)
            p.push_back(t.p);
    const std::vector<double> adjusted = benjaminiHochberg(p);
    QStringList departing;
    size_t i = 0;
    for (HistoryTest& t : report.tests) {
        if (!t.tested)
            continue;
        t.adjusted = adjusted[i++];
        // The judgement uses the corrected p value against 0.05, not the raw one.
        if (t.adjusted < 0.05)
            departing.append(
                QStringLiteral("%1(補正後p値 %2)").arg(t.name, pValueText(t.adjusted)));
    }
    // Nothing tested, nothing below 0.05, or a list of the departing tests, in that order.
    if (p.empty())
        report.conclusion = QStringLiteral("当選番号が少ないため、検定できません。");
    else if (departing.isEmpty())
        report.conclusion = QStringLiteral(
            "補正後p値はどれも0.05以上です。公平な抽選から外れていると言えるものはありません。");
    else
        report.conclusion = QStringLiteral("公平な抽選から外れている可能性があります: %1。")
                                .arg(departing.join(QStringLiteral("、")));
    return report;
}

} // namespace sorabako
