#pragma once
// `wincount`: in how many past draws a combination would have matched three or more of the five
// drawn numbers (the bonus takes no part).

#include "model/drawtable.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace sorabako {

class Form1;

// Loads the history (with the error rules of the loader), then counts over draws 1..maxn.
int wincount(Form1& form, const QString& text);

// The count for any text over a loaded table, field by field as substring tests.
int countWinsByText(const DrawTable& table, int maxn, const QString& text);

// Answers wincount for well-formed combinations in constant time. A draw that shares k >= 3
// numbers with a combination appears in C(k,3) of its triples, C(k,4) of its quadruples and
// C(k,5) of itself, and C(k,3) - 3 C(k,4) + 6 C(k,5) = 1 for k = 3, 4 and 5; so the count is
// that sum over the combination's subsets, each looked up in a table of how many draws hold
// it. Draws whose records are not well formed are tested as text.
class WinCounter {
public:
    WinCounter(const DrawTable& table, int maxn);
    int count(NumberMask combination) const;

private:
    std::vector<std::int32_t> triples_;
    std::vector<std::int32_t> quads_;
    std::vector<std::int32_t> fives_;
    std::vector<QString> malformed_; // records tested as text
};

// Position of a k-subset of 1..31 among all k-subsets (combinatorial number system).
int subsetRank(const int* sortedNumbers, int k);

} // namespace sorabako
