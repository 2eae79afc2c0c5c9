/*
 * Counts how many past draws share three or more numbers with a combination. countWinsByText tests
 * the record texts. WinCounter instead keeps counts of every 3-, 4- and 5-subset of each
 * well-formed draw, indexed by subsetRank. Its constructor fills the tables once; count then sums
 * the ten triples, five quadruples and the whole five of the query with weights 1, -3 and 6, and
 * tests the malformed records as text.
 */
#include "makers/wincount.h"

#include "history/loader.h"
#include "makers/blocks.h"
#include "model/form1.h"

#include <array>

namespace sorabako {

namespace {

// binomial[n][k] for n <= 31, k <= 5
constexpr auto kBinomial = [] {
    // Pascal's rule fills row n from row n-1. Entries with k > n stay 0 from the zero
    // initialisation, which subsetRank relies on for small numbers. The table sizes follow from
    // it: C(31,3) = 4495, C(31,4) = 31465, C(31,5) = 169911.
    std::array<std::array<int, 6>, 32> b{};
    for (int n = 0; n < 32; ++n) {
        b[static_cast<size_t>(n)][0] = 1;
        for (int k = 1; k <= 5 && k <= n; ++k)
            b[static_cast<size_t>(n)][static_cast<size_t>(k)] =
                b[static_cast<size_t>(n - 1)][static_cast<size_t>(k - 1)] +
                (k <= n - 1 ? b[static_cast<size_t>(n - 1)][static_cast<size_t>(k)] : 0);
    }
    return b;
}();

template <typename Visit> void forEachSubsetOfFive(const Five& five, Visit visit) {
    const int n[5] = {five[0], five[1], five[2], five[3], five[4]};
    // Subsets keep the order of `five`, so sorted numbers give sorted subsets, as subsetRank
    // needs.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c) {
                const int triple[3] = {n[a], n[b], n[c]};
                visit(3, triple);
                for (int d = c + 1; d < 5; ++d) {
                    const int quad[4] = {n[a], n[b], n[c], n[d]};
                    visit(4, quad);
                }
            }
    visit(5, n);
}

} // namespace

int subsetRank(const int* sortedNumbers, int k) {
    // Adds C(n_i - 1, i + 1) over the sorted numbers: {1,2,3} gives 0, and {29,30,31} gives 28 +
    // 406 + 4060 = 4494, the last of the 4495 triples.
    int rank = 0;
    for (int i = 0; i < k; ++i)
        rank += kBinomial[static_cast<size_t>(sortedNumbers[i] - 1)][static_cast<size_t>(i + 1)];
    return rank;
}

int countWinsByText(const DrawTable& table, int maxn, const QString& text) {
    int count = 0;
    // Starts at 1 because row 0 is the header.
    for (int j = 1; j <= maxn; ++j)
        if (samecount(table.record(j), text) >= 3)
            ++count;
    return count;
}

int wincount(Form1& form, const QString& text) {
    readtdata(form);
    // When maxn is missing, no draws are counted.
    return countWinsByText(form.tdata, form.maxn.value_or(0), text);
}

WinCounter::WinCounter(const DrawTable& table, int maxn)
    : triples_(static_cast<size_t>(kBinomial[31][3])),
      quads_(static_cast<size_t>(kBinomial[31][4])), fives_(static_cast<size_t>(kBinomial[31][5])) {
    for (int j = 1; j <= maxn; ++j) {
        const DrawRow& row = table.row(j);
        // Such records are kept as text so that count still includes them through samecount.
        if (!row.mainWellFormed) {
            malformed_.push_back(row.record.toString());
            continue;
        }
        forEachSubsetOfFive(numbersOf(row.main), [&](int k, const int* subset) {
            auto& counts = k == 3 ? triples_ : k == 4 ? quads_ : fives_;
            ++counts[static_cast<size_t>(subsetRank(subset, k))];
        });
    }
}

int WinCounter::count(NumberMask combination) const {
    int count = 0;
    forEachSubsetOfFive(numbersOf(combination), [&](int k, const int* subset) {
        const int rank = subsetRank(subset, k);
        if (k == 3)
            count += triples_[static_cast<size_t>(rank)];
        else if (k == 4)
            count -= 3 * quads_[static_cast<size_t>(rank)];
        else
            count += 6 * fives_[static_cast<size_t>(rank)];
    });
    if (!malformed_.empty()) {
        const QString text = combtext(combination);
        for (const QString& record : malformed_)
            if (samecount(record, text) >= 3)
                ++count;
    }
    return count;
}

} // namespace sorabako
