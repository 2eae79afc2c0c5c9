/*
 * Counts, for every row against every mask, the pairs whose AND has at least `atLeast` bits set,
 * collecting no indices.
 */
#include "bitkernel_native.h"

#include <bit>

namespace sorabako::bench {

int countSharingNative(const std::uint32_t* rows, int rowCount, const std::uint32_t* masks,
                       int count, int atLeast) {
    int total = 0;
    for (int r = 0; r < rowCount; ++r)
        for (int i = 0; i < count; ++i)
            total += std::popcount(rows[r] & masks[i]) >= atLeast;
    return total;
}

} // namespace sorabako::bench
