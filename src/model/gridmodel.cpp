/*
 * Keeps the grid's cell texts and emphasis marks in two flat row-major vectors of rows×cols
 * entries, addressed through `index()`, with one width and one alignment per column. Every change
 * goes through `touch()`, so `revision()` moves and a view knows to redraw. Size changes rebuild
 * or resize the vectors, then clamp the current cell and the selection corner back into range.
 * Reads outside the grid give an empty text and writes there do nothing. `clip()` and the sort
 * both work from the current cell and the selection.
 */
#include "model/gridmodel.h"

#include <algorithm>
#include <numeric>

namespace sorabako {

namespace {
// A shared empty string, so `text()` can return a reference even for a cell outside the grid.
const QString kEmpty;
constexpr int kDefaultWidth = 960; // twips; the classic grid's default column width
} // namespace

// Negative sizes become 0; the fixed row and column counts are stored as given.
GridModel::GridModel(int rows, int cols, int fixedRows, int fixedCols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)), fixedRows_(fixedRows),
      fixedCols_(fixedCols), cells_(static_cast<size_t>(rows_) * static_cast<size_t>(cols_)),
      emphasis_(cells_.size(), 0), widths_(static_cast<size_t>(cols_), kDefaultWidth),
      aligns_(static_cast<size_t>(cols_), CellAlign::Left) {
    // The current cell starts on the first non-fixed row, capped at the last row. For 11 rows with
    // 1 fixed this gives row 1; for 1 row with 1 fixed it gives row 0; an empty grid also gives 0.
    row_ = rowSel_ = std::min(fixedRows_, std::max(rows_ - 1, 0));
    col_ = colSel_ = std::min(fixedCols_, std::max(cols_ - 1, 0));
}

bool GridModel::inside(int row, int col) const {
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

void GridModel::setRows(int rows) {
    rows = std::max(rows, 0);
    // Row-major storage means resizing keeps the leading rows untouched and adds or drops rows at
    // the end; new cells are empty and not emphasized.
    cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols_));
    emphasis_.resize(cells_.size(), 0);
    rows_ = rows;
    row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
    rowSel_ = std::clamp(rowSel_, 0, std::max(rows_ - 1, 0));
    touch();
}

void GridModel::setCols(int cols) {
    cols = std::max(cols, 0);
    if (cols != cols_) {
        // A new column count changes every row's stride, so cells are copied into a fresh vector.
        // `index()` still uses the old `cols_` here, which is why `cols_` is set last. For
        // example, going from 2×3 to 2×2 moves cell (1,1) from slot 4 to slot 3.
        std::vector<QString> cells(static_cast<size_t>(rows_) * static_cast<size_t>(cols));
        std::vector<char> emphasis(cells.size(), 0);
        const int keep = std::min(cols, cols_);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < keep; ++c) {
                cells[static_cast<size_t>(r * cols + c)] =
                    std::move(cells_[static_cast<size_t>(index(r, c))]);
                emphasis[static_cast<size_t>(r * cols + c)] =
                    emphasis_[static_cast<size_t>(index(r, c))];
            }
        cells_ = std::move(cells);
        emphasis_ = std::move(emphasis);
        widths_.resize(static_cast<size_t>(cols), kDefaultWidth);
        aligns_.resize(static_cast<size_t>(cols), CellAlign::Left);
        cols_ = cols;
    }
    // Clamping runs even when the count did not change.
    col_ = std::clamp(col_, 0, std::max(cols_ - 1, 0));
    colSel_ = std::clamp(colSel_, 0, std::max(cols_ - 1, 0));
    touch();
}

const QString& GridModel::text(int row, int col) const {
    if (!inside(row, col))
        return kEmpty;
    return cells_[static_cast<size_t>(index(row, col))];
}

void GridModel::setText(int row, int col, const QString& text) {
    if (!inside(row, col))
        return;
    cells_[static_cast<size_t>(index(row, col))] = text;
    touch();
}

void GridModel::setText(int row, int col, QString&& text) {
    if (!inside(row, col))
        return;
    cells_[static_cast<size_t>(index(row, col))] = std::move(text);
    touch();
}

// The size, column widths, alignment and current cell stay as they are.
void GridModel::clear() {
    for (QString& cell : cells_)
        cell.clear();
    std::fill(emphasis_.begin(), emphasis_.end(), 0);
    touch();
}

bool GridModel::emphasized(int row, int col) const {
    return inside(row, col) && emphasis_[static_cast<size_t>(index(row, col))] != 0;
}

void GridModel::setEmphasized(int row, int col, bool emphasized) {
    if (!inside(row, col))
        return;
    emphasis_[static_cast<size_t>(index(row, col))] = emphasized ? 1 : 0;
    touch();
}

int GridModel::colWidth(int col) const {
    return col >= 0 && col < cols_ ? widths_[static_cast<size_t>(col)] : 0;
}

void GridModel::setColWidth(int col, int twips) {
    if (col >= 0 && col < cols_) {
        widths_[static_cast<size_t>(col)] = twips;
        touch();
    }
}

CellAlign GridModel::colAlignment(int col) const {
    return col >= 0 && col < cols_ ? aligns_[static_cast<size_t>(col)] : CellAlign::Left;
}

void GridModel::setColAlignment(int col, CellAlign align) {
    if (col >= 0 && col < cols_) {
        aligns_[static_cast<size_t>(col)] = align;
        touch();
    }
}

// Collapses the selection onto the new current cell: the selection corner's row and column both
// follow it.
void GridModel::setRow(int row) {
    row_ = rowSel_ = std::clamp(row, 0, std::max(rows_ - 1, 0));
    colSel_ = col_;
    touch();
}

void GridModel::setCol(int col) {
    col_ = colSel_ = std::clamp(col, 0, std::max(cols_ - 1, 0));
    rowSel_ = row_;
    touch();
}

// Moves only the other corner of the selection. So `setRow` followed by `setRowSel` selects a
// range, while the reverse order leaves a single cell.
void GridModel::setRowSel(int row) {
    rowSel_ = std::clamp(row, 0, std::max(rows_ - 1, 0));
    touch();
}

void GridModel::setColSel(int col) {
    colSel_ = std::clamp(col, 0, std::max(cols_ - 1, 0));
    touch();
}

QString GridModel::clip() const {
    // Sized first: a large selection is copied once, not grown copy by copy.
    qsizetype size = 0;
    forEachSelected([&size](const QString& text, int, int) { size += text.size() + 1; });
    QString out;
    out.reserve(size);
    int lastRow = -1;
    // A separator goes before every cell except the first: CR when the row changes, TAB otherwise,
    // with none at the end. A 2×2 selection gives "a\tb\rc\td". The size counted above reserves
    // one extra character per cell, which covers these separators.
    forEachSelected([&](const QString& text, int row, int) {
        if (lastRow >= 0)
            out += row != lastRow ? u'\r' : u'\t';
        lastRow = row;
        out += text;
    });
    return out;
}

void GridModel::sortAscending() {
    // With fewer than two non-fixed rows there is nothing to order, and the revision is left
    // unchanged.
    if (rows_ - fixedRows_ < 2)
        return;
    std::vector<int> order(static_cast<size_t>(rows_ - fixedRows_));
    // `order` holds the non-fixed row numbers. The stable sort on the current column's text keeps
    // rows with equal texts in their earlier order.
    std::iota(order.begin(), order.end(), fixedRows_);
    const int key = col_;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(text(a, key), text(b, key), Qt::CaseSensitive) < 0;
    });
    // Rows are moved into new vectors rather than swapped in place, because `order` names the
    // source row for each destination. Fixed rows are copied to their own places first.
    std::vector<QString> sorted(cells_.size());
    std::vector<char> emphasis(cells_.size(), 0);
    for (int r = 0; r < fixedRows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            sorted[static_cast<size_t>(index(r, c))] =
                std::move(cells_[static_cast<size_t>(index(r, c))]);
            emphasis[static_cast<size_t>(index(r, c))] =
                emphasis_[static_cast<size_t>(index(r, c))];
        }
    // The row at position i of `order` lands on row fixedRows_ + i, carrying its emphasis with it.
    // Keys "B","A","C" on rows 1..3 give the order 2,1,3.
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        for (int c = 0; c < cols_; ++c) {
            const auto from = static_cast<size_t>(index(order[static_cast<size_t>(i)], c));
            const auto to = static_cast<size_t>(index(fixedRows_ + i, c));
            sorted[to] = std::move(cells_[from]);
            emphasis[to] = emphasis_[from];
        }
    cells_ = std::move(sorted);
    emphasis_ = std::move(emphasis);
    touch();
}

} // namespace sorabako
