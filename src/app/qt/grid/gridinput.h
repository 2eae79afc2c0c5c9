#pragma once
// How the classic grid answers the mouse and the cursor keys: the current cell moves, and a drag
// or Shift extends the selection. Fixed cells never become current; a press on a fixed cell
// selects the whole row (fixed column) or the whole column (fixed row) instead.

#include "model/gridmodel.h"

namespace sorabako {

// What a press picked, so that a drag that follows extends it the same way.
enum class GridPress { None, Cell, Row, Column };

GridPress pressCell(GridModel& grid, int row, int col);
void dragToCell(GridModel& grid, GridPress press, int row, int col);

enum class GridKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };
// Moves the current cell, or with `extend` the selection end, by one key; `pageRows` is how
// many rows a page key moves.
void moveByKey(GridModel& grid, GridKey key, bool extend, int pageRows);

} // namespace sorabako
