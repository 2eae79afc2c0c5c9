#pragma once
// Shows a GridModel to a QTableView: cell texts, column alignment, the grey fixed cells and the
// highlighted selection of the classic grid. Read-only: every change goes through the GridModel.

#include "model/gridmodel.h"

#include <QAbstractTableModel>
#include <QColor>

#include <cstdint>

namespace sorabako {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        FixedRole = Qt::UserRole + 1, // bool: a cell of the fixed header row or column
        CurrentRole,                  // bool: the grid's current cell
        EmphasisRole,                 // bool: the cell stands out (bold, own colours)
    };

    // An emphasized cell's colours: dark red on pale yellow, and yellow in the highlighted
    // selection, where red on the highlight would not read.
    static const QColor kEmphasisText;
    static const QColor kEmphasisBackground;
    static const QColor kEmphasisSelectedText;

    explicit GridTableModel(const GridModel& grid, QObject* parent = nullptr);

    const GridModel& grid() const { return *grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows the grid again if it changed since the last call. Returns whether it did.
    bool refresh();

private:
    bool isFixed(int row, int col) const;
    bool isSelected(int row, int col) const;

    const GridModel* grid_;
    std::uint64_t shownRevision_;
    int shownRows_;
    int shownCols_;
};

} // namespace sorabako
