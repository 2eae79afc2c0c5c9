#include "backtest/exactwins.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace sorabako {

namespace {

constexpr qint64 kBonuses = kHighestNumber - kNumbersDrawn; // 26

// How many numbers a set of five shares with each line, sixteen lines to a 64-bit word, four
// bits a line: a sum of the words of the set's numbers, where the word of a number holds 1 for
// each line that holds it. A share s (0..5) plus 5 reaches 8 exactly when s >= 3, and then its
// low bits say which: 8 three, 9 four, 10 five. So one addition and a few masks judge sixteen
// lines at once.
constexpr std::uint64_t kPlusFive = 0x5555'5555'5555'5555ull;
constexpr std::uint64_t kEights = 0x8888'8888'8888'8888ull;
constexpr size_t kLinesAWord = 16;

class LineWords {
public:
    explicit LineWords(const std::vector<NumberMask>& lines)
        : lines_(lines), words_((lines.size() + kLinesAWord - 1) / kLinesAWord),
          holders_(static_cast<size_t>(kHighestNumber + 1) * words_, 0) {
        for (size_t j = 0; j < lines.size(); ++j)
            for (int n = 1; n <= kHighestNumber; ++n)
                if (lines[j] >> n & 1u)
                    holders_[static_cast<size_t>(n) * words_ + j / kLinesAWord] |=
                        std::uint64_t{1} << (4 * (j % kLinesAWord));
    }
    size_t words() const { return words_; }
    const std::uint64_t* holding(int n) const {
        return holders_.data() + static_cast<size_t>(n) * words_;
    }
    NumberMask line(size_t j) const { return lines_[j]; }

private:
    const std::vector<NumberMask>& lines_;
    size_t words_;
    std::vector<std::uint64_t> holders_;
};

// Tallies the sets of five near line i, each from the words of its shares: W of them, or as many
// as the lines need when W is 0.
template <size_t W> class Tally {
public:
    Tally(const LineWords& words, size_t lines, OutcomeCounts& counts)
        : words_(words), counts_(counts), lines_(lines) {
        missing_.reserve(lines);
    }

    void startLine(size_t i) {
        firstWord_ = i / kLinesAWord;
        before_ = kEights & ((std::uint64_t{1} << (4 * (i % kLinesAWord))) - 1);
    }

    // `shares`: the set's words; `set`: the set, asked for only when some line shares four.
    template <typename Set> void add(const std::uint64_t* shares, Set set) {
        // Counted once, from the first line it is near.
        for (size_t w = 0; w <= firstWord_; ++w) {
            const std::uint64_t near = (shares[w] + kPlusFive) & kEights;
            if (w < firstWord_ ? near != 0 : (near & before_) != 0)
                return;
        }
        ++winningSets_;
        int any = 0;
        int fives = 0;
        int threes = 0;
        missing_.clear();
        for (size_t w = 0; w < (W == 0 ? words_.words() : W); ++w) {
            const std::uint64_t t = shares[w] + kPlusFive;
            const std::uint64_t near = t & kEights;
            const std::uint64_t four = near & (t << 3);
            const std::uint64_t five = near & (t << 2);
            any += std::popcount(near);
            fives += std::popcount(five);
            threes += std::popcount(near & ~(four | five));
            if (four != 0) {
                const NumberMask s = set();
                for (std::uint64_t rest = four; rest != 0; rest &= rest - 1)
                    missing_.push_back(
                        words_.line(w * kLinesAWord +
                                    static_cast<size_t>(std::countr_zero(rest)) / 4) &
                        ~s);
            }
        }
        counts_[kAnyPrize][static_cast<size_t>(any)] += kBonuses;
        counts_[1][static_cast<size_t>(fives)] += kBonuses;
        counts_[4][static_cast<size_t>(threes)] += kBonuses;
        // A four-hit line wins 2等 when the bonus is its missing number, else 3等.
        const size_t fours = missing_.size();
        std::sort(missing_.begin(), missing_.end());
        qint64 bonusesLeft = kBonuses;
        for (size_t a = 0; a < fours;) {
            size_t b = a;
            while (b < fours && missing_[b] == missing_[a])
                ++b;
            counts_[2][b - a] += 1;
            counts_[3][fours - (b - a)] += 1;
            --bonusesLeft;
            a = b;
        }
        counts_[2][0] += bonusesLeft;
        counts_[3][fours] += bonusesLeft;
    }

    qint64 winningSets() const { return winningSets_; }

private:
    const LineWords& words_;
    OutcomeCounts& counts_;
    size_t lines_;
    size_t firstWord_ = 0;
    std::uint64_t before_ = 0;
    qint64 winningSets_ = 0;
    std::vector<NumberMask> missing_;
};

template <size_t W>
qint64 countNear(const std::vector<NumberMask>& lines, const LineWords& words,
                 OutcomeCounts& counts) {
    using Words = std::conditional_t<W == 0, std::vector<std::uint64_t>,
                                     std::array<std::uint64_t, W == 0 ? 1 : W>>;
    const size_t m = lines.size();
    const size_t w = W == 0 ? words.words() : W;
    Tally<W> tally(words, m, counts);
    Words base{};
    if constexpr (W == 0)
        base.assign(w, 0);
    Words partial = base;
    Words shares = base;
    // Captured by default: where `w` is a constant, clang calls a named capture of it unused.
    const auto addInto = [&](std::uint64_t* into, const std::uint64_t* from) {
        for (size_t k = 0; k < w; ++k)
            into[k] += from[k];
    };
    for (size_t i = 0; i < m; ++i) {
        tally.startLine(i);
        const NumberMask line = lines[i];
        std::array<int, kNumbersDrawn> in{};
        std::array<int, kBonuses> out{};
        size_t ni = 0;
        size_t no = 0;
        for (int n = 1; n <= kHighestNumber; ++n) {
            if (line >> n & 1u)
                in[ni++] = n;
            else
                out[no++] = n;
        }
        const auto bit = [](int n) { return NumberMask{1} << n; };

        // Five: the line itself.
        std::fill(shares.begin(), shares.end(), 0);
        for (int n : in)
            addInto(shares.data(), words.holding(n));
        tally.add(shares.data(), [&] { return line; });

        // Four of the line and one other number.
        for (int drop : in) {
            std::fill(base.begin(), base.end(), 0);
            for (int n : in)
                if (n != drop)
                    addInto(base.data(), words.holding(n));
            for (int add : out) {
                shares = base;
                addInto(shares.data(), words.holding(add));
                tally.add(shares.data(), [&] { return (line & ~bit(drop)) | bit(add); });
            }
        }

        // Three of the line and two others.
        for (size_t d1 = 0; d1 < in.size(); ++d1)
            for (size_t d2 = d1 + 1; d2 < in.size(); ++d2) {
                std::fill(base.begin(), base.end(), 0);
                for (size_t k = 0; k < in.size(); ++k)
                    if (k != d1 && k != d2)
                        addInto(base.data(), words.holding(in[k]));
                const NumberMask kept = line & ~(bit(in[d1]) | bit(in[d2]));
                for (size_t a1 = 0; a1 < out.size(); ++a1) {
                    partial = base;
                    addInto(partial.data(), words.holding(out[a1]));
                    for (size_t a2 = a1 + 1; a2 < out.size(); ++a2) {
                        shares = partial;
                        addInto(shares.data(), words.holding(out[a2]));
                        tally.add(shares.data(),
                                  [&] { return kept | bit(out[a1]) | bit(out[a2]); });
                    }
                }
            }
    }
    return tally.winningSets();
}

} // namespace

OutcomeCounts lineWinCounts(const std::vector<NumberMask>& lines) {
    OutcomeCounts counts;
    for (auto& row : counts)
        row.assign(lines.size() + 1, 0);
    const LineWords words(lines);
    // A list, a maker's ten lines: one word; more lines, as many words as they need.
    const qint64 winningSets = words.words() <= 1   ? countNear<1>(lines, words, counts)
                               : words.words() == 2 ? countNear<2>(lines, words, counts)
                                                    : countNear<0>(lines, words, counts);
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
