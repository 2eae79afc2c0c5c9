#pragma once
// The building blocks of the random makers: random numbers, drawing without repetition,
// sorting five numbers, combination texts, shared numbers and hits on the latest draws.

#include "model/drawtable.h"

#include <QString>

#include <array>
#include <cstdint>

namespace sorabako {

class Platform;

using Five = std::array<std::int16_t, 5>;

// An integer from 1 to 31: floor(31 r + 1) in single precision.
std::int16_t pick31(Platform& platform);
// An integer from 1 to n the same way (n r + 1 in single precision, kept within 1..n).
int pickUpTo(Platform& platform, int n);

// Five numbers drawn with `pick31`, each place taking the first draw that differs from every
// earlier place.
Five drawFive(Platform& platform);

// Ascending insertion sort in place.
void sort5(Five& numbers);

// " 3, 7,13,22,30": two characters a number, joined by ",".
QString combtext(const Five& numbers);

inline NumberMask maskOf(const Five& numbers) {
    NumberMask mask = 0;
    for (std::int16_t n : numbers)
        mask |= NumberMask{1} << n;
    return mask;
}
// The numbers of a mask in ascending order; the mask must hold five numbers from 1 to 31.
Five numbersOf(NumberMask mask);
inline QString combtext(NumberMask mask) {
    return combtext(numbersOf(mask));
}

inline int popcount(NumberMask mask) {
    return __builtin_popcount(mask);
}

// How many of fields 1..5 of `c` occur in `t`.
int samecount(QStringView c, QStringView t);

// Hits of a combination against the three latest draws: fields 1..F (F = 5, or 6 with the
// bonus) of each record that occur in the combination; a number in two draws counts twice.
// Works out each record once, so the makers can ask for many candidates cheaply.
class RecentDraws {
public:
    // Needs rows maxn-2..maxn, that is maxn >= 2.
    RecentDraws(const DrawTable& table, int maxn, int fieldCount);
    int hits(NumberMask combination) const;

private:
    struct Latest {
        bool byMask = false;
        NumberMask main = 0;
        int bonus = 0; // counted on its own: it may repeat a main number
        QString fields[6];
    };
    std::array<Latest, 3> latest_;
    int fieldCount_;
};

// The same as a one-off call on a combination text.
int recenthits(const DrawTable& table, int maxn, const QString& c, int fieldCount);

} // namespace sorabako

namespace sorabako {

// Calls visit(mask) for each of the 169,911 combinations of five numbers from 1 to 31.
template <typename Visit> void forEachCombination(Visit visit) {
    for (int a = 1; a <= 27; ++a)
        for (int b = a + 1; b <= 28; ++b)
            for (int c = b + 1; c <= 29; ++c)
                for (int d = c + 1; d <= 30; ++d)
                    for (int e = d + 1; e <= 31; ++e)
                        visit((NumberMask{1} << a) | (NumberMask{1} << b) | (NumberMask{1} << c) |
                              (NumberMask{1} << d) | (NumberMask{1} << e));
}

} // namespace sorabako
