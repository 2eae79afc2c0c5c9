/*
 * Takes a carried set, whose lines are written on the numbers 1..v, and puts it onto a player's
 * pool. The carried set for a wheel case is found by its pool size, match and ifDrawn.
 */
#include "wheels/carried.h"

#include "model/rules.h"
#include "wheels/carriedsets.h"

#include <bit>

namespace sorabako {

std::vector<NumberMask> mapOntoPool(const std::vector<NumberMask>& lines, NumberMask pool) {
    // numbers[i] is the pool's i-th smallest number, counting from 1, so carried number i maps to
    // it. For the pool {3, 9, 20}, 1 becomes 3, 2 becomes 9 and 3 becomes 20.
    int numbers[kHighestNumber + 1] = {};
    int v = 0;
    for (int n = 1; n <= kHighestNumber; ++n)
        if (pool >> n & 1u)
            numbers[++v] = n;
    std::vector<NumberMask> out;
    out.reserve(lines.size());
    for (NumberMask line : lines) {
        NumberMask mapped = 0;
        for (; line != 0; line &= line - 1) {
            const int at = std::countr_zero(line);
            if (at > v)
                return {};
            mapped |= NumberMask(1) << numbers[at];
        }
        out.push_back(mapped);
    }
    sortLines(out);
    return out;
}

std::optional<std::vector<NumberMask>> carriedWheel(const WheelCase& c) {
    if (!wheelCaseError(c).isEmpty())
        return std::nullopt;
    const int v = c.poolSize();
    for (const CarriedSet& set : carriedSets())
        if (set.v == v && set.match == c.match && set.ifDrawn == c.ifDrawn)
            return mapOntoPool({set.lines.begin(), set.lines.end()}, c.pool);
    return std::nullopt;
}

} // namespace sorabako
