#pragma once

#include "model/drawtable.h"
#include "model/stattables.h"

namespace sorabako {

class Form1;

// The last draw row the loops over draws 1..maxn may read: maxn, 0 when nothing is loaded, and
// never beyond the table (a failed load can leave maxn at -1 or unset).
int lastDrawRow(const Form1& form);

// The counts of `toukei` over draws 1..last of `tdata`, slot n holding number n; `last` beyond
// the table stops at its end. Shared by toukeimake and the chart, so both agree; the chart
// leaves out the lines no draw can give (`skipImpossible`), which it names.
ToukeiTable toukeiCounts(const DrawTable& tdata, int last, bool skipImpossible = false);

// Rebuilds `toukei` from the loaded `tdata`; loads nothing itself. A record counts for n when
// n's two-character field stands anywhere in it, so the bonus counts too.
void toukeimake(Form1& form);

// Rebuilds `stdata`: the numbers ranked by how many draws they started (the record's first
// field), most first, equal counts in ascending order; then sets `sttoukei`.
void stmake(Form1& form);

} // namespace sorabako
