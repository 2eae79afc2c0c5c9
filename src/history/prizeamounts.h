#pragma once
// The amount one winning line of a draw pays, tier by tier, wherever the program shows a yen:
// the amounts the player entered in 収支's 賞金の入力 first, else those brought in with the draws
// (tousenkin.txt), else the reference amounts (目安).

#include "history/prizefile.h"
#include "model/rules.h"

#include <array>

namespace sorabako {

using TierAmounts = std::array<qint64, kTiers + 1>; // index 1..4; [0] unused

enum class AmountSource { Entered, Imported, Reference };

struct DrawAmounts {
    TierAmounts amounts{};
    std::array<AmountSource, kTiers + 1> source{};
};

// `entered`: the draw's amounts from 賞金の入力, or none; `imported`: its record in tousenkin.txt,
// or none. A tier the record has no amount for (no line won it, or the page did not say) is
// paid at the reference amount.
DrawAmounts drawAmounts(const TierAmounts* entered, const PrizeRecord* imported);

// The average amount of one winning line per tier over the most recent draws that have one.
struct RecentAmounts {
    TierAmounts amounts = kReferencePrizes; // the reference where no draw has an amount
    std::array<int, kTiers + 1> draws{};    // how many draws each average is over (0: reference)
    int lastDraw = 0;                       // the newest draw counted
    bool any() const;
};
// Over the `recent` newest draws of `prizes` (up to `lastDraw`; 0: all) that have the tier's
// amount.
RecentAmounts recentAmounts(const PrizeFile& prizes, int recent, int lastDraw = 0);

// "直近 100 回の当せん金の平均 (1等は 92 回分)" or "目安の金額": what an expected return was worked
// out with.
QString recentAmountsText(const RecentAmounts& recent);

// How many recent draws the expected returns average over.
constexpr int kRecentAmountDraws = 100;

} // namespace sorabako
