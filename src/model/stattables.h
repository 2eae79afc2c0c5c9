#pragma once
// The statistics tables the window's model holds; history/statistics.h builds them.

#include <array>

namespace sorabako {

// `toukei`: per number n = 1..31: [0] n itself (it travels with the counts when sorted),
// [1] draws holding n, [2] the same over the last 20 draws, [3] over the last 10. Slot 0 unused.
using ToukeiTable = std::array<std::array<int, 4>, 32>;
// `stdata`: per rank p = 1..31: [0] a number, [1] how many draws it started. Slot 0 unused.
using StartTable = std::array<std::array<int, 2>, 32>;

} // namespace sorabako
