#pragma once
// 成績の検証, the history's numbers: the draws so far tested against a fair draw. How often each
// number came (Pearson's X² scaled for drawing five without replacement) and each bonus, the gaps
// between a number's appearances (geometric), the numbers repeated from the draw before
// (引っ張り, hypergeometric), and 連番, odd against even and the sum of the five, each against its
// exact distribution over the 169,911 sets of five. The p values are corrected together
// (Benjamini–Hochberg), and one sentence says whether anything departs from a fair draw.

#include "model/drawtable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace sorabako {

struct HistoryTest {
    QString name;        // 検定
    QString observed;    // 観測
    QString expected;    // 期待
    bool tested = false; // false: too few draws for the test; `observed` says so
    double statistic = 0;
    int df = 0;
    double p = 1.0;
    double adjusted = 1.0; // 補正後p値
};

struct HistoryTestReport {
    int draws = 0;           // draws read (their five numbers well formed and possible)
    std::vector<int> unread; // draws whose line could not be read, left out
    std::vector<HistoryTest> tests;
    QString conclusion; // the closing sentence
};

// Over draws 1..last of `table`.
HistoryTestReport historyTests(const DrawTable& table, int last);

// The exact distributions over the 169,911 sets of five, counted set by set.
struct FiveSetDistributions {
    std::array<qint64, 5> runs{};  // [k]: sets with k pairs of consecutive numbers (連番)
    std::array<qint64, 6> odd{};   // [k]: sets with k odd numbers
    std::array<qint64, 146> sum{}; // [s]: sets whose five add up to s (15..145)
};
// Counted once per run of the program and kept.
const FiveSetDistributions& fiveSetDistributions();
// Counted afresh.
FiveSetDistributions countFiveSetDistributions();

// [k]: the sets of five sharing exactly k numbers with a given draw, C(5,k) C(26,5-k).
std::array<qint64, 6> repeatCounts();

// The mean gap between a number's appearances that a fair draw gives, over runs of draws of
// these lengths read one after another (a gap lies within one run): 6.177 for one run of 1,400.
double meanCompletedGap(const std::vector<int>& segments);

// Consecutive pairs in a set of five (bits 1..31).
int consecutivePairs(NumberMask set);

} // namespace sorabako
