#pragma once
// The best-25 reference beside the manual entry: `Frame4` picks the window of the history
// (Option3: "通 算 ", "最近20回", "最近10回") and `MSFlexGrid5` lists the 25 numbers drawn most
// often in it, with their counts (" 12 回").

#include "model/stattables.h"

namespace sorabako {

class Form1;

// Column widths and alignment of the reference grid.
void best25init(Form1& form);

// Reorders the slots of `toukei` in place, descending by value [w] (w = 1..3), starting from
// their current order: gap passes 21, 14, 9, 6, 4, then an exchange pass down to slot 1. Ties
// keep whatever order the previous sort and the gap passes leave, as the reference shows them.
void toukeisort(ToukeiTable& toukei, int w);

// Click of Option3(index): sorts for window index + 1 and writes ranks 1..25 into the grid.
void best25Pick(Form1& form, int index);

} // namespace sorabako
