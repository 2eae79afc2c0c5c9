#include "wheels/carried.h"

#include "model/rules.h"
#include "wheels/carriedsets.h"

#include <bit>

namespace sorabako {

std::vector<NumberMask> decodeCarriedLines(const char* text) {
    std::vector<NumberMask> lines;
    NumberMask line = 0;
    int numbers = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const int n = *c >= '1' && *c <= '9'   ? *c - '0'
                      : *c >= 'A' && *c <= 'V' ? *c - 'A' + 10
                                               : 0;
        if (n == 0)
            return {};
        line |= NumberMask(1) << n;
        if (++numbers == kNumbersDrawn) {
            lines.push_back(line);
            line = 0;
            numbers = 0;
        }
    }
    return numbers == 0 ? lines : std::vector<NumberMask>{};
}

std::vector<NumberMask> mapOntoPool(const std::vector<NumberMask>& lines, NumberMask pool) {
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
            return mapOntoPool(decodeCarriedLines(set.lines), c.pool);
    return std::nullopt;
}

} // namespace sorabako
