/*
 * Turns mouse presses, drags and cursor keys into changes of a GridModel's current cell (row, col)
 * and selection end (rowSel, colSel). pressCell moves the current cell and reports what kind of
 * press it was. dragToCell uses that kind to decide which selection ends follow the pointer.
 * moveByKey moves either the current cell or, when extending, the selection end. Clamping keeps
 * every result within the non-fixed cells, and a grid with no non-fixed cell is left unchanged.
 */
#include "app/qt/grid/gridinput.h"

#include <algorithm>

namespace sorabako {

namespace {

bool hasCells(const GridModel& grid) {
    return grid.rows() > grid.fixedRows() && grid.cols() > grid.fixedCols();
}

// std::clamp needs fixedRows() <= rows() - 1, which hasCells ensures before any caller clamps.
int clampRow(const GridModel& grid, int row) {
    return std::clamp(row, grid.fixedRows(), grid.rows() - 1);
}

int clampCol(const GridModel& grid, int col) {
    return std::clamp(col, grid.fixedCols(), grid.cols() - 1);
}

} // namespace

GridPress pressCell(GridModel& grid, int row, int col) {
    if (!hasCells(grid) || row < 0 || col < 0 || row >= grid.rows() || col >= grid.cols())
        return GridPress::None;
    const bool fixedRow = row < grid.fixedRows();
    const bool fixedCol = col < grid.fixedCols();
    if (fixedRow && fixedCol)
        return GridPress::None;
    // A press in the fixed column selects that row across. With fixedCols 1 and cols 5, a press at
    // (3, 0) sets row 3, col 1 and colSel 4.
    if (fixedCol) {
        grid.setRow(row);
        grid.setCol(grid.fixedCols());
        grid.setColSel(grid.cols() - 1);
        return GridPress::Row;
    }
    if (fixedRow) {
        grid.setRow(grid.fixedRows());
        grid.setCol(col);
        grid.setRowSel(grid.rows() - 1);
        return GridPress::Column;
    }
    grid.setRow(row);
    grid.setCol(col);
    return GridPress::Cell;
}

void dragToCell(GridModel& grid, GridPress press, int row, int col) {
    if (!hasCells(grid))
        return;
    const int r = clampRow(grid, row);
    const int c = clampCol(grid, col);
    switch (press) {
    case GridPress::None:
        return;
    case GridPress::Cell:
        if (r != grid.rowSel())
            grid.setRowSel(r);
        if (c != grid.colSel())
            grid.setColSel(c);
        return;
    case GridPress::Row:
        if (r != grid.rowSel())
            grid.setRowSel(r);
        return;
    case GridPress::Column:
        if (c != grid.colSel())
            grid.setColSel(c);
        return;
    }
}

void moveByKey(GridModel& grid, GridKey key, bool extend, int pageRows) {
    if (!hasCells(grid))
        return;
    // Extending moves from the selection end; otherwise from the current cell.
    int row = extend ? grid.rowSel() : grid.row();
    int col = extend ? grid.colSel() : grid.col();
    switch (key) {
    case GridKey::Left:
        --col;
        break;
    case GridKey::Right:
        ++col;
        break;
    case GridKey::Up:
        --row;
        break;
    case GridKey::Down:
        ++row;
        break;
    case GridKey::Home:
        col = grid.fixedCols();
        break;
    case GridKey::End:
        col = grid.cols() - 1;
        break;
    case GridKey::PageUp:
        // At least one row, so a page size of zero or less still moves.
        row -= std::max(pageRows, 1);
        break;
    case GridKey::PageDown:
        row += std::max(pageRows, 1);
        break;
    }
    // Example: with fixedRows 1, Up from row 1 gives 0, which is clamped back to 1.
    row = clampRow(grid, row);
    col = clampCol(grid, col);
    if (extend) {
        grid.setRowSel(row);
        grid.setColSel(col);
    } else {
        grid.setRow(row);
        grid.setCol(col);
    }
}

} // namespace sorabako
