#pragma once
// How many other players are likely to have chosen a line. Every line has the same chance; what
// differs is how many share the 1等 when it wins. The estimate is a factor per line (1.0 = as many
// winners as an average line), fitted to the 1等 winners of past draws: a Poisson regression of
// the winners on what a player sees in the winning line (equal steps, consecutive numbers, a
// column or row of the mark sheet, numbers of the draw before, each number's own pull), with
// ridge shrinkage so that a pattern seen in few draws cannot run wild.

#include "history/prizefile.h"
#include "model/drawtable.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace sorabako {

using Line5 = std::array<int, 5>; // five numbers 1..31, ascending

// One past draw with its 1等 result.
struct PopularityDraw {
    int draw = 0;                  // 第N回
    Line5 numbers{};               // its five numbers
    std::optional<Line5> previous; // the draw before it, where the history has it
    int firstWinners = 0;          // 1等口数
    double averageWinners = 0; // 1等 lines an average line would have had: lines sold / 169,911
};

// What the estimate looks at in a line. The first 31 are the numbers themselves.
inline constexpr int kPopularityFeatures = 31 + 12;
using PopularityFeatures = std::array<double, kPopularityFeatures>;
PopularityFeatures popularityFeatures(const Line5& line, const Line5* previous);

struct PopularityFit {
    double intercept = 0;
    std::array<double, kPopularityFeatures> weights{};
    // The log of a line's factor, up to a constant shared by all lines.
    double score(const Line5& line, const Line5* previous) const;
};

// Maximises the Poisson likelihood of the winners less `shrinkage` times the squared weights.
// Draws whose sales are not known (averageWinners <= 0) are left out.
PopularityFit fitPopularity(const std::vector<PopularityDraw>& draws, double shrinkage);

// Spearman's rank correlation, ties given their mean rank; 0 when either side is constant.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

// The estimate a player is shown, with its check on the newest draws it was not fitted to.
struct Popularity {
    enum class State {
        TooFew,     // fewer than kPopularityMinimumDraws draws with results
        Unreliable, // the check's rank correlation below kPopularityMinimumRank
        Ready,
    };
    State state = State::TooFew;
    int drawsWithResults = 0;
    // The check: fitted to the older draws, ranked against the real 1等 口数 ÷ expected on the
    // newest ones.
    double rank = 0;
    int checkFirst = 0; // 第checkFirst回～第checkLast回
    int checkLast = 0;
    int checkDraws = 0;
    // Fitted to every draw with results, for the draw after the newest one.
    PopularityFit fit;
    std::optional<Line5> latest; // the newest draw, whose numbers the next draw's players see
    double logMean = 0;          // log of the mean of exp(score) over all 169,911 lines

    // The factor of a line for the next draw: 1.0 = as many winners as an average line.
    double factor(const Line5& line) const;

    // 1等の目安額: the average 1等 pool of the recent draws that had winners, shared by the line
    // itself and the others expected to hold it (its factor times the 1等 lines an average line
    // had in those draws). 0 where no recent draw gives a pool.
    double pool = 0;         // yen
    double averageLines = 0; // 1等 lines of an average line, recent draws
    int poolDraws = 0;       // the draws the pool is averaged over
    qint64 firstPrizeEstimate(const Line5& line) const;
};

inline constexpr int kPopularityMinimumDraws = 300;
inline constexpr double kPopularityMinimumRank = 0.2;
inline constexpr double kPopularityShrinkage = 1.0;
inline constexpr double kPopularityCheckShare = 0.3; // the newest 30% check the fit
inline constexpr int kPopularityRecentDraws = 100;   // the draws 1等の目安額 averages over

// `draws` in any order; `latest` the newest draw of the history.
Popularity estimatePopularity(std::vector<PopularityDraw> draws, std::optional<Line5> latest);

// Every line of five whose factor lies in the lowest `share` of all 169,911, as masks (bit n for
// the number n).
std::vector<unsigned> leastPopularLines(const Popularity& popularity, double share);

// All 169,911 lines scored once under a fit, for any draw before: only the numbers shared with
// the draw before depend on it, so a walk through the past ranks each of its draws without
// scoring every line again.
class LineRanking {
public:
    explicit LineRanking(const PopularityFit& fit);
    // As leastPopularLines, with `previous` the draw before.
    std::vector<unsigned> lowest(double share, const std::optional<Line5>& previous) const;

private:
    const std::vector<unsigned>& masks_; // every line, shared by all rankings
    std::vector<double> scores_;         // with no draw before
    double fromBeforeWeight_ = 0;
};

// The draws of the history (row n holds draw n) that have a 1等 result in `prizes`, each with the
// 1等 lines an average line would have had: the lines sold (販売実績額 ÷ 200円) over 169,911, or,
// where the sales are not known, the 4等 口数 over the 3,250 sets of five that win 4等 with a line.
// Only draws before `beforeDraw` are taken, so that a walk through the past sees no later result.
std::vector<PopularityDraw> popularityDraws(const DrawTable& table,
                                            const std::map<int, PrizeRecord>& prizes,
                                            int beforeDraw = 0);
inline std::vector<PopularityDraw> popularityDraws(const DrawTable& table, const PrizeFile& prizes,
                                                   int beforeDraw = 0) {
    return popularityDraws(table, prizes.draws, beforeDraw);
}
// The estimate for the draw after the newest of `table` (or, with `beforeDraw`, for that draw).
Popularity popularityFor(const DrawTable& table, const std::map<int, PrizeRecord>& prizes,
                         int beforeDraw = 0);
inline Popularity popularityFor(const DrawTable& table, const PrizeFile& prizes,
                                int beforeDraw = 0) {
    return popularityFor(table, prizes.draws, beforeDraw);
}

// Why no popularity is shown (「人気は推定できません。…」), or the empty text when it is.
QString popularityUnavailableText(const Popularity& popularity);
// 「順位相関 0.36 (第948回～第1353回、当てはめに使っていない 406回)」
QString popularityCheckText(const Popularity& popularity);

// A line as the program writes it for a player to read or copy: "06 12 18 24 30".
QString lineText(const Line5& line);

// A line's numbers from its mask (bit n for the number n); none unless it holds exactly five.
std::optional<Line5> lineOf(NumberMask mask);

// The five numbers of draw `n` (row n of the history), where its record can be a draw.
std::optional<Line5> drawnLine(const DrawTable& table, int n);

} // namespace sorabako
