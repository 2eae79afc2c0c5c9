#include "backtest/exactwins.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sorabako {

namespace {

constexpr qint64 kBonuses = kHighestNumber - kNumbersDrawn; // 26

// Calls visit(set) for every set of five that shares three or more numbers with `line`.
template <typename Visit> void forEachNear(NumberMask line, Visit visit) {
    std::array<NumberMask, kNumbersDrawn> in{};
    std::array<NumberMask, kBonuses> out{};
    size_t i = 0;
    size_t o = 0;
    for (int n = 1; n <= kHighestNumber; ++n) {
        const NumberMask b = NumberMask(1) << n;
        if (line & b)
            in[i++] = b;
        else
            out[o++] = b;
    }
    visit(line);
    for (NumberMask drop : in)
        for (NumberMask add : out)
            visit((line & ~drop) | add);
    for (size_t d1 = 0; d1 < in.size(); ++d1)
        for (size_t d2 = d1 + 1; d2 < in.size(); ++d2)
            for (size_t a1 = 0; a1 < out.size(); ++a1)
                for (size_t a2 = a1 + 1; a2 < out.size(); ++a2)
                    visit((line & ~(in[d1] | in[d2])) | out[a1] | out[a2]);
}

} // namespace

OutcomeCounts lineWinCounts(const std::vector<NumberMask>& lines) {
    const size_t m = lines.size();
    OutcomeCounts counts;
    for (auto& row : counts)
        row.assign(m + 1, 0);
    qint64 winningSets = 0;
    std::vector<NumberMask> missing; // the number each four-hit line lacks
    missing.reserve(m);
    for (size_t i = 0; i < m; ++i) {
        forEachNear(lines[i], [&](NumberMask set) {
            // Counted once, from the first line it is near.
            for (size_t j = 0; j < i; ++j)
                if (std::popcount(set & lines[j]) >= 3)
                    return;
            ++winningSets;
            size_t any = 0;
            size_t fives = 0;
            size_t threes = 0;
            missing.clear();
            for (NumberMask line : lines) {
                switch (std::popcount(set & line)) {
                case 5:
                    ++fives;
                    ++any;
                    break;
                case 4:
                    missing.push_back(line & ~set);
                    ++any;
                    break;
                case 3:
                    ++threes;
                    ++any;
                    break;
                default:
                    break;
                }
            }
            counts[kAnyPrize][any] += kBonuses;
            counts[1][fives] += kBonuses;
            counts[4][threes] += kBonuses;
            // A four-hit line wins 2等 when the bonus is its missing number, else 3等.
            const size_t fours = missing.size();
            std::sort(missing.begin(), missing.end());
            qint64 bonusesLeft = kBonuses;
            for (size_t a = 0; a < fours;) {
                size_t b = a;
                while (b < fours && missing[b] == missing[a])
                    ++b;
                counts[2][b - a] += 1;
                counts[3][fours - (b - a)] += 1;
                --bonusesLeft;
                a = b;
            }
            counts[2][0] += bonusesLeft;
            counts[3][fours] += bonusesLeft;
        });
    }
    for (auto& row : counts)
        row[0] += (kFiveSets - winningSets) * kBonuses;
    return counts;
}

double CountDistribution::at(int k) const {
    const int i = k - first;
    return i >= 0 && i < static_cast<int>(p.size()) ? p[static_cast<size_t>(i)] : 0.0;
}

double CountDistribution::mean() const {
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i)
        sum += p[i] * (first + static_cast<double>(i));
    return sum;
}

double CountDistribution::atMost(int k) const {
    double sum = 0;
    for (int i = 0; i < static_cast<int>(p.size()) && first + i <= k; ++i)
        sum += p[static_cast<size_t>(i)];
    return std::min(sum, 1.0);
}

double CountDistribution::atLeast(int k) const {
    double sum = 0;
    for (int i = static_cast<int>(p.size()) - 1; i >= 0 && first + i >= k; --i)
        sum += p[static_cast<size_t>(i)];
    return std::min(sum, 1.0);
}

namespace {

// Cuts the ends that no longer count beside the rest: below this a probability is lost in the
// rounding of any tail sum it could join.
constexpr double kNegligible = 1e-300;

void trim(CountDistribution& d) {
    size_t lo = 0;
    while (lo + 1 < d.p.size() && d.p[lo] < kNegligible)
        ++lo;
    size_t hi = d.p.size();
    while (hi > lo + 1 && d.p[hi - 1] < kNegligible)
        --hi;
    d.p.assign(d.p.begin() + static_cast<std::ptrdiff_t>(lo),
               d.p.begin() + static_cast<std::ptrdiff_t>(hi));
    d.first += static_cast<int>(lo);
}

} // namespace

CountDistribution distributionOf(const std::vector<qint64>& outcomeCounts) {
    qint64 total = 0;
    for (qint64 c : outcomeCounts)
        total += c;
    CountDistribution d;
    d.p.assign(outcomeCounts.size(), 0.0);
    for (size_t k = 0; k < outcomeCounts.size(); ++k)
        d.p[k] = total > 0 ? static_cast<double>(outcomeCounts[k]) / static_cast<double>(total)
                           : (k == 0 ? 1.0 : 0.0);
    trim(d);
    return d;
}

CountDistribution convolve(const CountDistribution& a, const CountDistribution& b) {
    CountDistribution out;
    out.first = a.first + b.first;
    out.p.assign(a.p.size() + b.p.size() - 1, 0.0);
    for (size_t j = 0; j < b.p.size(); ++j) {
        const double pj = b.p[j];
        if (pj == 0.0)
            continue;
        double* into = out.p.data() + j;
        for (size_t i = 0; i < a.p.size(); ++i)
            into[i] += a.p[i] * pj;
    }
    trim(out);
    return out;
}

double twoSidedP(const CountDistribution& d, int observed) {
    return std::min(1.0, 2.0 * std::min(d.atMost(observed), d.atLeast(observed)));
}

std::pair<int, int> range95(const CountDistribution& d) {
    constexpr double kTail = 0.025;
    int lo = d.first;
    double below = 0; // P(X < lo)
    for (size_t i = 0; i < d.p.size(); ++i) {
        if (below + d.p[i] > kTail)
            break;
        below += d.p[i];
        lo = d.first + static_cast<int>(i) + 1;
    }
    int hi = d.first + static_cast<int>(d.p.size()) - 1;
    double above = 0; // P(X > hi)
    for (size_t i = d.p.size(); i-- > 0;) {
        if (above + d.p[i] > kTail)
            break;
        above += d.p[i];
        hi = d.first + static_cast<int>(i) - 1;
    }
    return {std::min(lo, hi), std::max(lo, hi)};
}

} // namespace sorabako
