#pragma once
// The program's grid: a table of texts with an optional fixed header row and column, a current
// cell, a selection end, column widths and alignment, and the grid's own ascending row sort.
// Plain state; the Qt views show it through an item model (app/qt/grid/gridtablemodel.h).

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sorabako {

enum class CellAlign { Left, Center, Right };
// Whether a text change goes to the current cell only or to the whole selection.
enum class FillStyle { Single, Repeat };

class GridModel {
public:
    GridModel(int rows, int cols, int fixedRows, int fixedCols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    // Changing the size keeps the texts that still fit and clamps the current cell.
    void setRows(int rows);
    void setCols(int cols);

    const QString& text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void setText(int row, int col, QString&& text);
    // Empties every cell, fixed cells included, and takes every emphasis away.
    void clear();

    // A cell that stands out from the others (shown in bold on a colour). The mark belongs to the
    // cell, not to its text: a new text keeps it; the row sort moves it with its row.
    bool emphasized(int row, int col) const;
    void setEmphasized(int row, int col, bool emphasized);

    int colWidth(int col) const; // twips
    void setColWidth(int col, int twips);
    CellAlign colAlignment(int col) const;
    void setColAlignment(int col, CellAlign align);

    // The current cell and the other corner of the selection.
    int row() const { return row_; }
    int col() const { return col_; }
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    // Either makes the current cell the whole selection, as the classic grid does.
    void setRow(int row);
    void setCol(int col);
    void setRowSel(int row);
    void setColSel(int col);
    // The text of the current cell.
    const QString& currentText() const { return text(row_, col_); }
    void setCurrentText(const QString& text) { setText(row_, col_, text); }

    // The selection as text: TAB between cells, CR between rows.
    QString clip() const;

    // Calls `cell(text, row, col)` for each cell of the selection, row by row.
    template <typename Cell> void forEachSelected(Cell&& cell) const {
        for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
            for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c)
                cell(text(r, c), r, c);
    }

    // Sorts the non-fixed rows ascending on the current column, moving whole rows (fixed column
    // included). Texts compare by plain character order, so empty rows come first and
    // combination texts order by their first number, then the second, and so on. Stable.
    void sortAscending();

    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle style) {
        fillStyle_ = style;
        touch();
    }
    double fontSize() const { return fontSize_; }
    void setFontSize(double points) {
        fontSize_ = points;
        touch();
    }
    bool visible() const { return visible_; }
    void setVisible(bool visible) {
        visible_ = visible;
        touch();
    }

    // Changes on every modification, so a view can tell when to show the model again.
    std::uint64_t revision() const { return revision_; }

private:
    int index(int row, int col) const { return row * cols_ + col; }
    bool inside(int row, int col) const;
    void touch() { ++revision_; }

    int rows_;
    int cols_;
    int fixedRows_;
    int fixedCols_;
    std::vector<QString> cells_;
    std::vector<char> emphasis_; // one per cell, as cells_
    std::vector<int> widths_;
    std::vector<CellAlign> aligns_;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    FillStyle fillStyle_ = FillStyle::Single;
    double fontSize_ = 12.0;
    bool visible_ = true;
    std::uint64_t revision_ = 0;
};

} // namespace sorabako
