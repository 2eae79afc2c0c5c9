#pragma once
// 組合せ保証: a wheel is a set of lines drawn from the player's pool of numbers such that, whenever
// `ifDrawn` (t) of the five drawn numbers fall in the pool, at least one line holds `match` (m)
// of them ("m if t"). This header holds the case the player asks for: the pool, the guarantee,
// and their words.

#include "model/drawtable.h"

#include <QString>

#include <vector>

namespace sorabako {

// The fewest numbers a pool may have: with five, the one line is the whole pool.
constexpr int kWheelPoolMin = 6;

struct WheelCase {
    NumberMask pool = 0; // bits 1..31
    int match = 3;       // m: numbers one line is sure to share with the draw
    int ifDrawn = 3;     // t: numbers of the draw that fall in the pool
    int poolSize() const;
    bool operator==(const WheelCase&) const = default;
};

// The pool typed by the player: numbers and ranges separated by blanks or commas, in half- or
// full-width digits ("1-12", "3 7 13 22 30 31", "1～5, 9"). The error names the first part that
// is no number from 1 to 31 (cut when long), a range that runs backwards, a number given twice
// (「6 が2回あります」), and 「①」 or 「²」, which read as digits but are none a player types.
struct PoolText {
    NumberMask pool = 0;
    QString error;
};
PoolText parsePool(const QString& text);
// The pool as the player types it, ranges folded: "1-12", "3 7 13 22 30 31", "1-5 9".
QString poolText(NumberMask pool);

// Why the case cannot be wheeled, in Japanese, or the empty text for one that can: a pool of
// fewer than 6 or more than 31 numbers, m or t outside 2..5, m > t, t > the pool's size.
QString wheelCaseError(const WheelCase& c);

// 「プールの数字が4個当たれば、3個以上一致する行が必ずあります(4等以上)」
QString guaranteeText(const WheelCase& c);

// C(n, k) for the small numbers of this game (n ≤ 31); 0 when k is outside 0..n.
qint64 choose(int n, int k);

// The ways t of the draw's numbers can fall in the pool: C(v, t), every one checked.
inline qint64 wheelWays(const WheelCase& c) {
    return choose(c.poolSize(), c.ifDrawn);
}

// Lines in the order of their numbers, as the player reads them.
void sortLines(std::vector<NumberMask>& lines);

// A line as the copy writes it: "03 07 13 22 30".
QString wheelLineText(NumberMask line);

} // namespace sorabako
