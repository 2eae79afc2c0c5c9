/*
 * Makes random combinations of five numbers from 1 to 31 that are seeded by a past draw.
 * `SprndOne` reads every loaded draw once, keeping a draw's five values and number mask only when
 * they are five distinct numbers from 1 to 31. Each `attempt` copies one to four numbers from a
 * random draw and fills the rest at random. `everyCandidate` gives every combination the exact
 * chance that attempts produce it. Both keep only combinations on which `recent_` counts at least
 * three hits. `amazingRandomCommand` loads the history, checks that there are enough draws and has
 * `tenfill` fill the list through `sprndmk`.
 */
#include "makers/amazing.h"

#include "history/loader.h"
#include "makers/frame.h"
#include "makers/wincount.h"
#include "model/fields.h"
#include "model/form1.h"

#include <array>

namespace sorabako {

namespace {

// Each step leaves b equal to C(n-k+i, i), so the division is always exact; binomial(5,2) goes
// 1*4/1 = 4, then 4*5/2 = 10.
constexpr long long binomial(int n, int k) {
    long long b = 1;
    for (int i = 1; i <= k; ++i)
        b = b * (n - k + i) / i;
    return b;
}

// The chance that a seed count a and its filling give one particular combination, up to the
// constant factors every combination shares: 1 / (C(5,a) C(31-a,5-a)).
constexpr std::array<double, 5> kSeedWeight = {
    0.0,
    1.0 / static_cast<double>(binomial(5, 1) * binomial(30, 4)),
    1.0 / static_cast<double>(binomial(5, 2) * binomial(29, 3)),
    1.0 / static_cast<double>(binomial(5, 3) * binomial(28, 2)),
    1.0 / static_cast<double>(binomial(5, 4) * binomial(27, 1)),
};

} // namespace

// `fields_` and `seeds_` are indexed by draw number, from 1 to maxn_, so slot 0 is unused; a seed
// of 0 marks a draw that cannot seed.
SprndOne::SprndOne(Form1& form)
    : form_(form), maxn_(*form.maxn), recent_(form.tdata, maxn_, 5),
      fields_(static_cast<size_t>(maxn_) + 1), seeds_(static_cast<size_t>(maxn_) + 1, 0) {
    // Only the five values decide whether a row seeds, not how the line spells them.
    for (int d = 1; d <= maxn_; ++d) {
        const QStringView record = form.tdata.record(d);
        Five& values = fields_[static_cast<size_t>(d)];
        NumberMask seen = 0;
        bool usable = true;
        for (int k = 1; k <= 5 && usable; ++k) {
            const int n = fieldValue(field(record, k));
            // A value outside 1..31, or one already seen in the row, rejects the whole row.
            usable = n >= 1 && n <= 31 && !(seen & (NumberMask{1} << n));
            if (usable) {
                seen |= NumberMask{1} << n;
                values[static_cast<size_t>(k - 1)] = static_cast<std::int16_t>(n);
            }
        }
        if (usable)
            seeds_[static_cast<size_t>(d)] = seen;
    }
}

std::optional<NumberMask> SprndOne::attempt(int) {
    Platform& platform = form_.platform();
    const int d = pickUpTo(platform, maxn_);
    const int a = pickUpTo(platform, 4);
    // Both picks are made before this test, so an unusable draw still uses up two random numbers.
    if (seeds_[static_cast<size_t>(d)] == 0)
        return std::nullopt;
    const Five& draw = fields_[static_cast<size_t>(d)];
    Five numbers{};
    // The first a numbers come from the draw and the rest from 1..31. A pick that repeats an
    // earlier number is drawn again, so all five are distinct.
    for (int i = 0; i < 5; ++i) {
        bool repeated = true;
        while (repeated) {
            numbers[static_cast<size_t>(i)] =
                i < a ? draw[static_cast<size_t>(pickUpTo(platform, 5) - 1)] : pick31(platform);
            repeated = false;
            for (int j = 0; j < i; ++j)
                if (numbers[static_cast<size_t>(j)] == numbers[static_cast<size_t>(i)])
                    repeated = true;
        }
    }
    sort5(numbers);
    const NumberMask c = maskOf(numbers);
    if (recent_.hits(c) >= 3)
        return c;
    return std::nullopt;
}

std::vector<WeightedCandidate> SprndOne::everyCandidate(int) {
    // How many usable draws hold each set of one to four numbers, times the chance that a
    // seed of that size is that set and the filling completes it.
    std::array<double, 32> one{};
    std::vector<double> two(32 * 32, 0.0);
    std::vector<double> three(32 * 32 * 32, 0.0);
    // The table has one slot for each set of four numbers from 1..31, and `subsetRank` gives the
    // slot.
    std::vector<double> four(static_cast<size_t>(binomial(31, 4)), 0.0);
    auto at2 = [](int a, int b) { return static_cast<size_t>(a * 32 + b); };
    auto at3 = [](int a, int b, int c) { return static_cast<size_t>((a * 32 + b) * 32 + c); };
    auto at4 = [](int a, int b, int c, int d) {
        const int n[4] = {a, b, c, d};
        return static_cast<size_t>(subsetRank(n, 4));
    };
    // A draw adds weight to each of its subsets of one to four numbers. A later combination picks
    // up that weight when it contains the subset.
    for (int row = 1; row <= maxn_; ++row) {
        const NumberMask seed = seeds_[static_cast<size_t>(row)];
        if (seed == 0)
            continue;
        const Five n = numbersOf(seed); // ascending, as the tables are indexed
        for (size_t i = 0; i < 5; ++i) {
            one[static_cast<size_t>(n[i])] += kSeedWeight[1];
            for (size_t j = i + 1; j < 5; ++j) {
                two[at2(n[i], n[j])] += kSeedWeight[2];
                for (size_t k = j + 1; k < 5; ++k) {
                    three[at3(n[i], n[j], n[k])] += kSeedWeight[3];
                    for (size_t l = k + 1; l < 5; ++l)
                        four[at4(n[i], n[j], n[k], n[l])] += kSeedWeight[4];
                }
            }
        }
    }

    // The weight of a..e is the sum over its subsets; each loop adds those its number closes.
    std::vector<WeightedCandidate> all;
    // a stops at 27 so that b, c, d and e can still rise to 31.
    for (int a = 1; a <= 27; ++a) {
        const double wa = one[static_cast<size_t>(a)];
        for (int b = a + 1; b <= 28; ++b) {
            const double wb = wa + one[static_cast<size_t>(b)] + two[at2(a, b)];
            for (int c = b + 1; c <= 29; ++c) {
                const double wc = wb + one[static_cast<size_t>(c)] + two[at2(a, c)] +
                                  two[at2(b, c)] + three[at3(a, b, c)];
                for (int d = c + 1; d <= 30; ++d) {
                    const double wd = wc + one[static_cast<size_t>(d)] + two[at2(a, d)] +
                                      two[at2(b, d)] + two[at2(c, d)] + three[at3(a, b, d)] +
                                      three[at3(a, c, d)] + three[at3(b, c, d)] +
                                      four[at4(a, b, c, d)];
                    const NumberMask abcd = (NumberMask{1} << a) | (NumberMask{1} << b) |
                                            (NumberMask{1} << c) | (NumberMask{1} << d);
                    for (int e = d + 1; e <= 31; ++e) {
                        const NumberMask mask = abcd | (NumberMask{1} << e);
                        // This is the same test that `attempt` applies. It runs before the fifteen
                        // extra terms, so combinations that fail it cost nothing more.
                        if (recent_.hits(mask) < 3)
                            continue;
                        const double we =
                            wd + one[static_cast<size_t>(e)] + two[at2(a, e)] + two[at2(b, e)] +
                            two[at2(c, e)] + two[at2(d, e)] + three[at3(a, b, e)] +
                            three[at3(a, c, e)] + three[at3(a, d, e)] + three[at3(b, c, e)] +
                            three[at3(b, d, e)] + three[at3(c, d, e)] + four[at4(a, b, c, e)] +
                            four[at4(a, b, d, e)] + four[at4(a, c, d, e)] + four[at4(b, c, d, e)];
                        if (we > 0.0) // no number of any past draw: no attempt can give it
                            all.push_back({mask, we});
                    }
                }
            }
        }
    }
    return all;
}

bool sprndmk(Form1& form) {
    SprndOne builder(form);
    // Succeeds only when `tenfill` reports the list as filled.
    return tenfill(form, builder, FillRules{true, 1}) == FillResult::Filled;
}

void amazingRandomCommand(Form1& form) {
    // Tested before anything is loaded: the core loads the history itself.
    if (form.msg.isOne())
        return;
    // The label is hidden first, so a command that stops early leaves nothing stale on view.
    form.Label2.visible = false;
    if (!offerToClear(form))
        return;
    form.viewreset();
    showWorking(form);
    // When the history cannot be loaded or has too few draws, `Label2` is hidden again and no
    // report is shown here.
    if (!readtdata(form) || !enoughDraws(form)) {
        form.Label2.visible = false;
        return;
    }
    if (!sprndmk(form)) {
        reportNoCombination(form, kAdviceCheckHistory);
        return;
    }
    finishMaker(form);
}

} // namespace sorabako
