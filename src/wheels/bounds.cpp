#include "wheels/bounds.h"

#include "model/rules.h"
#include "wheels/wheel.h"

#include <algorithm>
#include <iterator>

namespace sorabako {
namespace {

struct Published {
    int match;
    int ifDrawn;
    int v;
    int size;
    bool proven;
};

// Covering designs "t if t" (every t numbers of the pool together in a line): the La Jolla
// Covering Repository's best-known sizes (Daniel M. Gordon, CC BY 4.0), as in
// covering-5-best-known.tsv beside this file; a test holds the two equal.
struct Covering {
    int t;
    int v;
    int size;
    bool proven;
};
constexpr Covering kLaJolla[] = {
    {2, 6, 3, true},      {2, 7, 3, true},      {2, 8, 4, true},      {2, 9, 5, true},
    {2, 10, 6, true},     {2, 11, 7, true},     {2, 12, 9, true},     {2, 13, 10, true},
    {2, 14, 12, true},    {2, 15, 13, true},    {2, 16, 15, true},    {2, 17, 16, true},
    {2, 18, 18, true},    {2, 19, 19, true},    {2, 20, 21, true},    {2, 21, 21, true},
    {2, 22, 27, true},    {2, 23, 28, true},    {2, 24, 30, true},    {2, 25, 30, true},
    {2, 26, 37, true},    {2, 27, 38, true},    {2, 28, 40, true},    {2, 29, 43, false},
    {2, 30, 48, true},    {2, 31, 50, true},    {3, 6, 4, true},      {3, 7, 5, true},
    {3, 8, 8, true},      {3, 9, 12, true},     {3, 10, 17, true},    {3, 11, 20, true},
    {3, 12, 29, false},   {3, 13, 34, false},   {3, 14, 43, false},   {3, 15, 56, false},
    {3, 16, 65, false},   {3, 17, 68, true},    {3, 18, 94, true},    {3, 19, 108, false},
    {3, 20, 133, false},  {3, 21, 151, false},  {3, 22, 172, false},  {3, 23, 187, false},
    {3, 24, 231, false},  {3, 25, 256, false},  {3, 26, 260, true},   {3, 27, 319, true},
    {3, 28, 359, false},  {3, 29, 413, false},  {3, 30, 461, false},  {3, 31, 504, false},
    {4, 6, 5, true},      {4, 7, 9, true},      {4, 8, 20, true},     {4, 9, 30, true},
    {4, 10, 51, true},    {4, 11, 66, true},    {4, 12, 113, true},   {4, 13, 157, false},
    {4, 14, 229, false},  {4, 15, 295, false},  {4, 16, 405, false},  {4, 17, 491, false},
    {4, 18, 664, false},  {4, 19, 846, false},  {4, 20, 1068, false}, {4, 21, 1247, false},
    {4, 22, 1573, false}, {4, 23, 1771, true},  {4, 24, 2237, true},  {4, 25, 2622, false},
    {4, 26, 3218, false}, {4, 27, 3774, false}, {4, 28, 4442, false}, {4, 29, 4955, false},
    {4, 30, 5894, false}, {4, 31, 6595, false},
};

// "m if t" with m < t: the smallest sizes published for lotto designs, and the minima proven for
// small pools.
constexpr Published kLotto[] = {
    {3, 4, 8, 3, true},    {3, 4, 9, 5, true},    {3, 4, 10, 7, true},    {3, 4, 12, 12, false},
    {3, 4, 13, 16, false}, {3, 4, 16, 31, false}, {3, 4, 18, 43, false},  {3, 5, 11, 5, true},
    {3, 5, 14, 10, false}, {3, 5, 15, 13, false}, {3, 5, 18, 22, false},  {4, 5, 8, 5, true},
    {4, 5, 9, 9, true},    {4, 5, 14, 69, false}, {4, 5, 16, 132, false},
};

} // namespace

qint64 schoenheimBound(int v, int k, int t) {
    // ceil(v/k * ceil((v-1)/(k-1) * ... ceil((v-t+1)/(k-t+1)))), from the inside out.
    qint64 x = 1;
    for (int i = t - 1; i >= 0; --i)
        x = ((v - i) * x + (k - i) - 1) / (k - i);
    return x;
}

WheelBounds wheelBounds(int poolSize, int match, int ifDrawn) {
    WheelBounds b;
    const int v = poolSize;
    if (match == ifDrawn) {
        b.lower = schoenheimBound(v, kNumbersDrawn, ifDrawn);
        b.lowerName = QStringLiteral("Schönheim の下限");
        if (ifDrawn == kNumbersDrawn) {
            // Every five of the pool must be a line itself.
            b.best = static_cast<int>(choose(v, kNumbersDrawn));
            b.bestProven = true;
            b.bestSource = QStringLiteral("プールのすべての組合せ");
        }
        for (const Covering& c : kLaJolla)
            if (c.t == ifDrawn && c.v == v) {
                b.best = c.size;
                b.bestProven = c.proven;
                b.bestSource = QStringLiteral("La Jolla Covering Repository");
            }
    } else {
        // No line covers more ways than those sharing m or more of its five numbers.
        qint64 perLine = 0;
        for (int i = match; i <= std::min(ifDrawn, kNumbersDrawn); ++i)
            perLine += choose(kNumbersDrawn, i) * choose(v - kNumbersDrawn, ifDrawn - i);
        const qint64 ways = choose(v, ifDrawn);
        b.lower = perLine > 0 ? std::max<qint64>(1, (ways + perLine - 1) / perLine) : 1;
        b.lowerName = QStringLiteral("数え上げの下限");
        for (const Published& p : kLotto)
            if (p.match == match && p.ifDrawn == ifDrawn && p.v == v) {
                b.best = p.size;
                b.bestProven = p.proven;
                b.bestSource = QStringLiteral("公表されている最良の大きさ");
            }
    }
    return b;
}

} // namespace sorabako
