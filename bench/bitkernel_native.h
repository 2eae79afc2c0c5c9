#pragma once
// The anchor of bitkernel_bench: the plain AND-and-popcount loop, built with -march=native in a
// file of its own (bench/CMakeLists.txt), so the compiler uses whatever this processor has.

#include <cstdint>

namespace sorabako::bench {

// How many of `rowCount` × `count` pairs share at least `atLeast` bits.
int countSharingNative(const std::uint32_t* rows, int rowCount, const std::uint32_t* masks,
                       int count, int atLeast);

} // namespace sorabako::bench
