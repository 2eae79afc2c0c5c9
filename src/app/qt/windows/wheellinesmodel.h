#pragma once
// 組合せ保証's list of lines as a model for its list view.

#include "wheels/wheel.h"

#include <QAbstractListModel>

#include <vector>

namespace sorabako {

// The lines of the set, one a row, made as they scroll into view: a set may hold thousands.
class WheelLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(const std::vector<NumberMask>& lines) {
        if (lines == lines_)
            return;
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return wheelLineText(lines_[static_cast<size_t>(index.row())]);
    }

private:
    std::vector<NumberMask> lines_;
};

} // namespace sorabako
