#pragma once
// The game's rules, in one place: five numbers are drawn from 1 to 31, then a bonus number from
// the 26 left; a line of five numbers wins one of four tiers. The win check, the ledger, the
// odds and every later command read them from here.

#include "model/drawtable.h"

#include <QtGlobal>

#include <array>
#include <bit>

namespace sorabako {

constexpr int kHighestNumber = 31;
constexpr int kNumbersDrawn = 5;

// The tiers 1等..4等 as indexes 1..4; 0 is no prize.
constexpr int kTiers = 4;

// The tier of a line that shares `hits` of a draw's five numbers (`bonus`: it holds the bonus
// too): 1 five; 2 four and the bonus; 3 four; 4 three; 0 no prize.
constexpr int prizeTier(int hits, bool bonus) {
    switch (hits) {
    case 5:
        return 1;
    case 4:
        return bonus ? 2 : 3;
    case 3:
        return 4;
    default:
        return 0;
    }
}

// The tier a line wins in a draw.
inline int tierOf(NumberMask line, const DrawRow& draw) {
    return prizeTier(std::popcount(line & draw.main), (line & (NumberMask(1) << draw.bonus)) != 0);
}

// The reference amount of one winning line per tier (目安), until a draw's actual amounts are
// entered.
constexpr std::array<qint64, kTiers + 1> kReferencePrizes = {0, 10'000'000, 150'000, 10'000, 1'000};
// The price of one line for one draw, in yen, until the player records another.
constexpr int kDefaultLinePrice = 200;

// The equally likely outcomes of a draw: 169,911 sets of five × the 26 numbers left for the bonus.
constexpr qint64 kFiveSets = 169'911;
static_assert(kFiveSets == qint64{31} * 30 * 29 * 28 * 27 / 120);
constexpr qint64 kOutcomes = kFiveSets * (kHighestNumber - kNumbersDrawn);
// Outcomes in which one line wins each tier: 1等 26, 2等 130, 3等 3,250, 4等 84,500.
constexpr std::array<qint64, kTiers + 1> kOneLineOutcomes = {0, 26, 130, 3'250, 84'500};

} // namespace sorabako
