/*
 * Picks the yen that one winning line of each tier pays, and averages the recent amounts in the
 * prize file. drawAmounts chooses a source per tier. Entered amounts cover all four tiers at once,
 * while an imported record covers only the tiers it has an amount for. recentAmounts walks the
 * file's draws from newest to oldest, and recentAmountsText turns its counts into the caption for
 * an expected return.
 */
#include "history/prizeamounts.h"

#include <QString>

#include <cmath>

namespace sorabako {

// Entered amounts win for every tier, even a 0 the player typed. Otherwise the record's amount is
// used, and the reference where the record has none for that tier.
DrawAmounts drawAmounts(const TierAmounts* entered, const PrizeRecord* imported) {
    DrawAmounts out;
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        if (entered) {
            out.amounts[k] = (*entered)[k];
            out.source[k] = AmountSource::Entered;
        } else if (imported && imported->amounts[k]) {
            out.amounts[k] = *imported->amounts[k];
            out.source[k] = AmountSource::Imported;
        } else {
            out.amounts[k] = kReferencePrizes[k];
            out.source[k] = AmountSource::Reference;
        }
    }
    return out;
}

bool RecentAmounts::any() const {
    for (int t = 1; t <= kTiers; ++t)
        if (draws[static_cast<size_t>(t)] > 0)
            return true;
    return false;
}

RecentAmounts recentAmounts(const PrizeFile& prizes, int recent, int lastDraw) {
    RecentAmounts out;
    std::array<double, kTiers + 1> sums{};
    // Reverse iteration over the map runs from the newest draw down, so each tier stops at its own
    // `recent` newest amounts. With recent 100, tier 1 reaches further back than tier 4 when some
    // draws had no 1等 amount.
    for (auto it = prizes.draws.rbegin(); it != prizes.draws.rend(); ++it) {
        if (lastDraw > 0 && it->first > lastDraw)
            continue;
        bool counted = false;
        for (int t = 1; t <= kTiers; ++t) {
            const auto k = static_cast<size_t>(t);
            if (out.draws[k] < recent && it->second.amounts[k]) {
                sums[k] += static_cast<double>(*it->second.amounts[k]);
                ++out.draws[k];
                counted = true;
            }
        }
        // The first draw met that counted for any tier is the newest one counted.
        if (counted && out.lastDraw == 0)
            out.lastDraw = it->first;
    }
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        // A tier with no draw keeps the reference from the struct's initialiser; the others round
        // their mean to whole yen.
        if (out.draws[k] > 0)
            out.amounts[k] = std::llround(sums[k] / out.draws[k]);
    }
    return out;
}

QString recentAmountsText(const RecentAmounts& r) {
    if (!r.any())
        return QStringLiteral("目安の金額");
    // The longest count is the headline figure and shorter tiers are named. For example, draws 92,
    // 100, 100, 100 for tiers 1 to 4 give 直近 100 回 with "(1等は 92 回分)".
    int most = 0;
    for (int t = 1; t <= kTiers; ++t)
        most = std::max(most, r.draws[static_cast<size_t>(t)]);
    QStringList fewer;
    for (int t = 1; t <= kTiers; ++t)
        if (const int n = r.draws[static_cast<size_t>(t)]; n < most)
            fewer.append(n == 0 ? QStringLiteral("%1等は目安の金額").arg(t)
                                : QStringLiteral("%1等は %2 回分").arg(t).arg(n));
    return QStringLiteral("第%1回までの直近 %2 回の当せん金の平均").arg(r.lastDraw).arg(most) +
           (fewer.isEmpty() ? QString()
                            : QStringLiteral(" (%1)").arg(fewer.join(QStringLiteral("、"))));
}

} // namespace sorabako
