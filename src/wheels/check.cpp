/*
 * Proves a wheel's guarantee twice, treating the pool's numbers as positions 0..v-1. checkByWays
 * walks each t-subset of positions in lexicographic order and asks the lines for one that shares
 * at least match numbers. checkByMarks walks, line by line, the t-subsets each line covers and
 * marks their co-lexicographic ranks in an array of C(v, t) entries. Both begin with startVerdict,
 * which stops them on a bad case or line, and verifyWheel keeps the walk's verdict only when the
 * two counts agree.
 */
#include "wheels/check.h"

#include "model/bitkernel.h"
#include "model/rules.h"
#include "purchases/ledger.h"

#include <algorithm>

#include <array>
#include <bit>

namespace sorabako {
namespace {

// A line that is not five numbers of the pool proves nothing: named, 1-based.
QString lineFault(const WheelCase& c, const std::vector<NumberMask>& lines) {
    // Bit 0 stands for no number, so a line with it set fails just like a line holding a number
    // outside the pool; lines[0] is reported as the 1行目.
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::popcount(lines[i]) != kNumbersDrawn || (lines[i] & ~c.pool) != 0 ||
            (lines[i] & 1u) != 0)
            return QStringLiteral("%1行目がプールの5個の数字ではありません").arg(i + 1);
    return {};
}

std::vector<int> poolNumbers(NumberMask pool) {
    std::vector<int> numbers;
    for (int n = 1; n <= kHighestNumber; ++n)
        if (pool >> n & 1u)
            numbers.push_back(n);
    return numbers;
}

// The next k-subset of 0..n-1 in lexicographic order (positions sorted); false after the last.
bool nextSubset(std::vector<int>& at, int n) {
    const int k = static_cast<int>(at.size());
    int i = k - 1;
    // Finds the rightmost position still below its limit n - k + i. Example with k = 2, n = 4:
    // from {1, 3}, at[0] grows to 2 and at[1] follows as 3; from {2, 3} it returns false. An empty
    // set returns false at once.
    while (i >= 0 && at[static_cast<size_t>(i)] == n - k + i)
        --i;
    if (i < 0)
        return false;
    ++at[static_cast<size_t>(i)];
    for (int j = i + 1; j < k; ++j)
        at[static_cast<size_t>(j)] = at[static_cast<size_t>(j - 1)] + 1;
    return true;
}

// The case is checked before the lines, and any error leaves ways at 0, so an early return reports
// no ways tried.
WheelVerdict startVerdict(const WheelCase& c, const std::vector<NumberMask>& lines) {
    WheelVerdict v;
    v.error = wheelCaseError(c);
    if (v.error.isEmpty())
        v.error = lineFault(c, lines);
    v.ways = v.error.isEmpty() ? wheelWays(c) : 0;
    return v;
}

} // namespace

WheelVerdict checkByWays(const WheelCase& c, const std::vector<NumberMask>& lines) {
    WheelVerdict verdict = startVerdict(c, lines);
    if (!verdict.error.isEmpty())
        return verdict;
    const std::vector<int> numbers = poolNumbers(c.pool);
    const int v = static_cast<int>(numbers.size());
    const int t = c.ifDrawn;
    const int count = static_cast<int>(lines.size());
    // Ways in lexicographic order: neighbours share most numbers, so the line that matched
    // the last way is asked first, and the search goes on from there.
    std::array<int, kNumbersDrawn> at{};
    for (int i = 0; i < t; ++i)
        at[static_cast<size_t>(i)] = i;
    int last = 0;
    for (;;) {
        NumberMask way = 0;
        for (int i = 0; i < t; ++i)
            way |= NumberMask(1) << numbers[static_cast<size_t>(at[static_cast<size_t>(i)])];
        // Asks the lines from last onward, then wraps round to those before it, so every line is
        // asked once for each way.
        int j = firstSharingAtLeast(way, lines.data() + last, count - last, c.match);
        if (j >= 0)
            j += last;
        else
            j = firstSharingAtLeast(way, lines.data(), last, c.match);
        if (j >= 0) {
            last = j;
        } else {
            // Only the earliest miss in walk order is kept, and the walk goes on to count the
            // rest.
            if (verdict.uncovered == 0)
                verdict.firstMiss = way;
            ++verdict.uncovered;
        }
        // The next t-subset of 0..v-1.
        int i = t - 1;
        while (i >= 0 && at[static_cast<size_t>(i)] == v - t + i)
            --i;
        if (i < 0)
            break;
        ++at[static_cast<size_t>(i)];
        for (int j = i + 1; j < t; ++j)
            at[static_cast<size_t>(j)] = at[static_cast<size_t>(j - 1)] + 1;
    }
    verdict.holds = verdict.uncovered == 0;
    return verdict;
}

WheelVerdict checkByMarks(const WheelCase& c, const std::vector<NumberMask>& lines) {
    WheelVerdict verdict = startVerdict(c, lines);
    if (!verdict.error.isEmpty())
        return verdict;
    const std::vector<int> numbers = poolNumbers(c.pool);
    const int v = static_cast<int>(numbers.size());
    const int t = c.ifDrawn;
    // A way is the sorted positions (in the pool) of its t numbers; its rank in co-lexicographic
    // order is the sum of C(position_i, i + 1), so every way has its own mark.
    std::vector<std::vector<qint64>> binomial(static_cast<size_t>(v + 1),
                                              std::vector<qint64>(static_cast<size_t>(t + 2), 0));
    for (int n = 0; n <= v; ++n)
        for (int k = 0; k <= t + 1; ++k)
            binomial[static_cast<size_t>(n)][static_cast<size_t>(k)] = choose(n, k);
    // One byte per rank 0..ways-1, where ways is the count startVerdict took from wheelWays.
    std::vector<unsigned char> marked(static_cast<size_t>(verdict.ways), 0);
    std::vector<int> in;  // the line's positions
    std::vector<int> out; // the pool's other positions
    std::vector<int> way;
    for (const NumberMask line : lines) {
        in.clear();
        out.clear();
        // lineFault has already passed, so in holds exactly five positions, which is why a is
        // stepped over kNumbersDrawn.
        for (int p = 0; p < v; ++p)
            (line >> numbers[static_cast<size_t>(p)] & 1u ? in : out).push_back(p);
        // Ways that share i ≥ m numbers with the line: i of its five, t - i of the rest.
        for (int i = c.match; i <= std::min(t, kNumbersDrawn); ++i) {
            const int rest = t - i;
            if (rest > static_cast<int>(out.size()))
                continue;
            std::vector<int> a(static_cast<size_t>(i));
            std::vector<int> b(static_cast<size_t>(rest));
            for (int x = 0; x < i; ++x)
                a[static_cast<size_t>(x)] = x;
            for (bool moreA = true; moreA;) {
                for (int y = 0; y < rest; ++y)
                    b[static_cast<size_t>(y)] = y;
                // When rest is 0, b is empty and nextSubset returns false at once, so the way made
                // of a's numbers alone is still marked once.
                for (bool moreB = true; moreB;) {
                    way.clear();
                    for (const int x : a)
                        way.push_back(in[static_cast<size_t>(x)]);
                    for (const int y : b)
                        way.push_back(out[static_cast<size_t>(y)]);
                    // Ranking needs ascending positions, with the k-th smallest paired with C(p, k
                    // + 1). Example with t = 2: {0, 2} ranks C(0,1) + C(2,2) = 1, just after {0,
                    // 1} at 0.
                    std::sort(way.begin(), way.end());
                    qint64 rank = 0;
                    for (size_t k = 0; k < way.size(); ++k)
                        rank += binomial[static_cast<size_t>(way[k])][k + 1];
                    marked[static_cast<size_t>(rank)] = 1;
                    moreB = nextSubset(b, static_cast<int>(out.size()));
                }
                moreA = nextSubset(a, kNumbersDrawn);
            }
        }
    }
    for (qint64 r = 0; r < verdict.ways; ++r)
        if (!marked[static_cast<size_t>(r)]) {
            if (verdict.uncovered == 0) {
                // Unranked: the largest position p with C(p, k) ≤ what is left, from the top.
                qint64 left = r;
                int p = v;
                // Example with t = 2, r = 1: C(2,2) = 1 ≤ 1 takes position 2 and leaves 0; then p
                // falls to 0, where C(0,1) = 0, giving the way {0, 2}.
                for (int k = t; k >= 1; --k) {
                    while (binomial[static_cast<size_t>(p)][static_cast<size_t>(k)] > left)
                        --p;
                    verdict.firstMiss |= NumberMask(1) << numbers[static_cast<size_t>(p)];
                    left -= binomial[static_cast<size_t>(p)][static_cast<size_t>(k)];
                }
            }
            ++verdict.uncovered;
        }
    verdict.holds = verdict.uncovered == 0;
    return verdict;
}

WheelVerdict verifyWheel(const WheelCase& c, const std::vector<NumberMask>& lines) {
    WheelVerdict byWays = checkByWays(c, lines);
    const WheelVerdict byMarks = checkByMarks(c, lines);
    // Both checkers share startVerdict, so an error from it is the same in each and is returned as
    // found.
    if (!byWays.error.isEmpty())
        return byWays;
    // Either way, the verdict returned keeps the walk's firstMiss and ways.
    if (byWays.holds != byMarks.holds || byWays.uncovered != byMarks.uncovered) {
        byWays.holds = false;
        byWays.error = QStringLiteral("二つの確かめ方の結果が一致しません(%1 通りと %2 通り)")
                           .arg(byWays.uncovered)
                           .arg(byMarks.uncovered);
    }
    return byWays;
}

QString verdictText(const WheelVerdict& v) {
    if (!v.error.isEmpty())
        return QStringLiteral("保証を確かめられません: %1").arg(v.error);
    if (v.holds)
        return QStringLiteral("保証を確かめました(全 %1 通り)").arg(yen(v.ways));
    return QStringLiteral(
               "保証が成り立ちません(全 %1 通りのうち %2 通りで、一致する行がありません)")
        .arg(yen(v.ways), yen(v.uncovered));
}

} // namespace sorabako
