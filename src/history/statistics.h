#pragma once

#include <array>

namespace sorabako {

class Form1;

// `toukei`: per number n = 1..31: [0] n itself (it travels with the counts when sorted),
// [1] draws holding n, [2] the same over the last 20 draws, [3] over the last 10. Slot 0 unused.
using ToukeiTable = std::array<std::array<int, 4>, 32>;
// `stdata`: per rank p = 1..31: [0] a number, [1] how many draws it started. Slot 0 unused.
using StartTable = std::array<std::array<int, 2>, 32>;

// The last draw row the loops over draws 1..maxn may read: maxn, 0 when nothing is loaded, and
// never beyond the table (a failed load can leave maxn at -1 or unset).
int lastDrawRow(const Form1& form);

// Rebuilds `toukei` from the loaded `tdata`; loads nothing itself. A record counts for n when
// n's two-character field stands anywhere in it, so the bonus counts too.
void toukeimake(Form1& form);

// Rebuilds `stdata`: the numbers ranked by how many draws they started (the record's first
// field), most first, equal counts in ascending order; then sets `sttoukei`.
void stmake(Form1& form);

} // namespace sorabako
