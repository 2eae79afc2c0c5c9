/*
 * Presents a GridModel to a QTableView without ever changing it. The row and column counts and the
 * grid's revision are cached. rowCount and columnCount report the cached counts, so the view sees
 * a change only after refresh. refresh resets the model when the size changed, and otherwise marks
 * every cell changed. data derives each cell's text, alignment and colours from the fixed,
 * selected and emphasized state. The custom roles let a delegate draw the bold emphasis, the
 * raised fixed cells and the focus frame.
 */
#include "app/qt/grid/gridtablemodel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace sorabako {

const QColor GridTableModel::kEmphasisText{0xC0, 0x00, 0x00};
const QColor GridTableModel::kEmphasisBackground{0xFF, 0xF0, 0x80};
const QColor GridTableModel::kEmphasisSelectedText{0xFF, 0xFF, 0x00};

// Keeps the grid's address, so the grid must outlive this model; the counts and revision are those
// at construction.
GridTableModel::GridTableModel(const GridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(&grid), shownRevision_(grid.revision()),
      shownRows_(grid.rows()), shownCols_(grid.cols()) {}

// A flat table: a valid parent has no children.
int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCols_;
}

bool GridTableModel::isFixed(int row, int col) const {
    return row < grid_->fixedRows() || col < grid_->fixedCols();
}

// The classic grid highlights the selected block but leaves the current cell itself plain; a
// focus frame marks that one.
bool GridTableModel::isSelected(int row, int col) const {
    if (row == grid_->row() && col == grid_->col())
        return false;
    // The block between the current cell and the selection end, in either direction: row 5 with
    // rowSel 2 covers rows 2 to 5.
    const int r1 = std::min(grid_->row(), grid_->rowSel());
    const int r2 = std::max(grid_->row(), grid_->rowSel());
    const int c1 = std::min(grid_->col(), grid_->colSel());
    const int c2 = std::max(grid_->col(), grid_->colSel());
    return row >= r1 && row <= r2 && col >= c1 && col <= c2;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    // Checked against the cached counts, so an index from before a pending refresh still resolves.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int col = index.column();
    const bool fixed = isFixed(row, col);
    switch (role) {
    case Qt::DisplayRole:
        return grid_->text(row, col);
    case Qt::TextAlignmentRole: {
        Qt::Alignment align = Qt::AlignVCenter;
        switch (grid_->colAlignment(col)) {
        case CellAlign::Left:
            align |= Qt::AlignLeft;
            break;
        case CellAlign::Center:
            align |= Qt::AlignHCenter;
            break;
        case CellAlign::Right:
            align |= Qt::AlignRight;
            break;
        }
        return QVariant::fromValue(align);
    }
    case Qt::BackgroundRole: {
        // The application's palette, not the view's, so a view that changes its Base and Mid
        // colours does not change the cells.
        const QPalette palette = QGuiApplication::palette();
        // Precedence: fixed grey, then the selection highlight, then the emphasis background, then
        // white.
        if (fixed)
            return palette.button();
        if (isSelected(row, col))
            return palette.brush(QPalette::Active, QPalette::Highlight);
        if (grid_->emphasized(row, col))
            return QBrush(kEmphasisBackground);
        return QBrush(Qt::white);
    }
    case Qt::ForegroundRole: {
        const QPalette palette = QGuiApplication::palette();
        // Fixed cells are never emphasized, here or in EmphasisRole, so colour and boldness agree.
        const bool emphasized = !fixed && grid_->emphasized(row, col);
        if (!fixed && isSelected(row, col))
            return emphasized ? QBrush(kEmphasisSelectedText)
                              : palette.brush(QPalette::Active, QPalette::HighlightedText);
        return emphasized ? QBrush(kEmphasisText) : QBrush(Qt::black);
    }
    case EmphasisRole:
        return !fixed && grid_->emphasized(row, col);
    case FixedRole:
        return fixed;
    case CurrentRole:
        return row == grid_->row() && col == grid_->col();
    default:
        return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    // Enabled only: no editing and no selection of Qt's own; the grid keeps its selection.
    return Qt::ItemIsEnabled;
}

bool GridTableModel::refresh() {
    // An unchanged revision means nothing to show; the view is not disturbed.
    if (grid_->revision() == shownRevision_)
        return false;
    shownRevision_ = grid_->revision();
    // A size change cannot be told through dataChanged. The counts change between beginResetModel
    // and endResetModel, so the view reads the new ones.
    if (grid_->rows() != shownRows_ || grid_->cols() != shownCols_) {
        beginResetModel();
        shownRows_ = grid_->rows();
        shownCols_ = grid_->cols();
        endResetModel();
    } else if (shownRows_ > 0 && shownCols_ > 0) {
        emit dataChanged(index(0, 0), index(shownRows_ - 1, shownCols_ - 1));
    }
    return true;
}

} // namespace sorabako
