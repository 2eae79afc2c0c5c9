#pragma once
// 当選確率: the exact chances of the lines on screen in the next draw, over all 4,417,686
// equally likely outcomes (169,911 sets of five numbers × the 26 numbers left for the bonus).
// Every combination has the same chance; what a set of lines changes is only how its wins fall
// together: lines that share numbers win together, so the chance that any of them wins is lower
// for the same cost.

#include "history/popularity.h"
#include "history/prizeamounts.h"
#include "model/drawtable.h"
#include "model/rules.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace sorabako {

class Form1;

struct OddsLine {
    QChar row;
    NumberMask numbers = 0;
};

// The outcomes in which so many of the five numbers drawn fall in a pool of numbers.
struct PoolHits {
    qint64 sets = 0; // sets of five numbers with so many in the pool, each with 26 bonuses
    std::array<qint64, kTiers + 1> outcomes{}; // of those, where at least one line wins the tier
    qint64 anyPrize = 0;                       // where at least one line wins anything
};

// Pairs of lines sharing numbers are named for as many lines as the list has; in a larger set
// nearly every pair shares some, and naming them tells nothing.
constexpr int kOverlapLines = 10;

struct Odds {
    int lines = 0;
    std::array<qint64, kTiers + 1> outcomes{}; // outcomes where at least one line wins the tier
    qint64 anyPrize = 0;                       // outcomes where at least one line wins anything
    std::array<double, kTiers + 1> expectedLines{}; // winning lines expected per tier
    double expectedReturn = 0;                      // yen, at `amounts`
    TierAmounts amounts = kReferencePrizes;         // of one winning line per tier
    QString amountsBasis; // what `amounts` are when not the reference ("直近 100 回の…平均")
    qint64 paid = 0;      // yen for the lines
    // [h]: the outcomes by how many (0..5) of the five drawn numbers fall in the pool; with no
    // pool, all are in [0]. They add up to the totals above.
    NumberMask pool = 0;
    std::array<PoolHits, kNumbersDrawn + 1> byPoolHits{};
    // Pairs of rows with two or more numbers in common, and those numbers (for up to
    // kOverlapLines lines).
    struct Overlap {
        QChar a;
        QChar b;
        NumberMask shared = 0;
    };
    std::vector<Overlap> overlaps;
};

// A row of the list left out, and why ("数字が4個").
struct OddsLeftOut {
    QChar row;
    QString reason;
};

// The rows of the list (A..J) that can be bought, and those that are not empty but cannot.
struct OddsRows {
    std::vector<OddsLine> lines;
    std::vector<OddsLeftOut> leftOut;
};
OddsRows oddsRows(const QStringList& listTexts);

// The columns of the table, on screen and in the copy alike.
inline const QStringList kOddsColumns = {QStringLiteral("等級"), QStringLiteral("当選する組合せ"),
                                         QStringLiteral("確率"), QStringLiteral("期待口数")};

// Counted exactly, set by set, for any number of lines; `pool` (0 for none) divides the
// outcomes by how many drawn numbers fall in it.
Odds computeOdds(const std::vector<OddsLine>& lines, int price = kDefaultLinePrice,
                 NumberMask pool = 0);

// Prices the expected return at the average of the recent real amounts, where there are any.
void priceOdds(Odds& odds, const RecentAmounts& recent);
// "期待される当選金 1,234円 (…で)": with what amounts, in words.
QString expectedReturnBasis(const Odds& odds);

// 当選確率 for the list on screen: its valid rows, at the price last recorded (the usual price
// before any purchase).
struct ListOdds {
    QString error;    // no valid row: what the player should do, and nothing else is set
    QString report;   // the figures in words
    QString copyText; // the table ｺﾋﾟｰ puts on the clipboard
};
ListOdds listOdds(const Form1& form);

// The figures in words, for the dialog.
// Chances as 「約 1/169,911」 and percentages with three significant digits, never in
// exponent form; the rows left out named with their reasons.
QString oddsReport(const Odds& odds, const std::vector<OddsLine>& lines,
                   const std::vector<OddsLeftOut>& leftOut = {});
// Tab-separated: 等級, 当選する組合せ, 確率, 期待口数; 1等..4等, いずれか.
QString oddsCopyText(const Odds& odds);

// The expected return with 人気 taken into account: each line's 1等 at its 1等の目安額 instead of
// the average amount, the other tiers as they are; none when no estimate or no pool is known.
std::optional<double> popularityExpectedReturn(const Odds& odds, const std::vector<OddsLine>& lines,
                                               const Popularity& popularity);

// 人気 of each line that can be bought, with 1等の目安額 and the check the estimate passed; or
// why no estimate is shown.
QString popularityReport(const Popularity& popularity, const std::vector<OddsLine>& lines);

// A chance of so many of the 4,417,686 outcomes as the report writes it:
// 「約 1/169,911 (0.000589%)」, never in exponent form.
QString oddsChanceText(qint64 outcomes);

} // namespace sorabako
