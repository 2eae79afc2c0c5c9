#include "list/sorting.h"

#include "model/fields.h"
#include "model/form1.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace sorabako {

namespace {

constexpr int kRows = 10;

// The five two-character pieces of a row ordered by their field values; equal values keep
// their order, and commas or anything past the fifth field are replaced by the join.
QString sortedRow(const QString& text) {
    std::array<QString, 5> pieces;
    for (int k = 1; k <= 5; ++k)
        pieces[static_cast<size_t>(k - 1)] = field(text, k).toString();
    std::stable_sort(pieces.begin(), pieces.end(), [](const QString& a, const QString& b) {
        return fieldValue(a) < fieldValue(b);
    });
    QString out;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0)
            out += u',';
        out += pieces[k];
    }
    return out;
}

// The number of win entries of a result row: they stand from column 1 up to the first empty
// cell, or to the last column.
int entryCount(const GridModel& grid, int row) {
    int n = 1;
    while (n < grid.cols() && !grid.text(row, n).isEmpty())
        ++n;
    return n - 1;
}

} // namespace

void sortListCommand(Form1& form) {
    form.platform().setBusy(true);
    GridModel& list = form.MSFlexGrid2;
    for (int r = 1; r <= kRows; ++r) {
        const QString& text = list.text(r, 1);
        if (!text.isEmpty())
            list.setText(r, 1, sortedRow(text));
    }
    // Moving the current cell collapses the selection to it, as the grid does.
    list.setRow(list.row());
    list.setCol(1);
    list.sortAscending();
    form.listinit();
    form.platform().setBusy(false);
}

void toggleResultOrder(Form1& form) {
    form.platform().setBusy(true);
    GridModel& grid = form.MSFlexGrid1;
    // An entry keeps its emphasis (the newest draw's wins) on its way to the other end.
    struct Entry {
        QString text;
        bool emphasized = false;
    };
    std::array<std::vector<Entry>, kRows> reversed;
    int longest = 0;
    for (int r = 1; r <= kRows; ++r) {
        const int n = entryCount(grid, r);
        longest = std::max(longest, n);
        auto& entries = reversed[static_cast<size_t>(r - 1)];
        for (int c = n; c >= 1; --c)
            entries.push_back({grid.text(r, c), grid.emphasized(r, c)});
    }
    // Every row is rewritten as far as the longest one, so a row ends in empty cells as before.
    for (int r = 1; r <= kRows; ++r) {
        auto& entries = reversed[static_cast<size_t>(r - 1)];
        for (int c = 1; c <= longest; ++c) {
            Entry entry = c <= static_cast<int>(entries.size())
                              ? std::move(entries[static_cast<size_t>(c - 1)])
                              : Entry{};
            grid.setText(r, c, entry.text);
            grid.setEmphasized(r, c, entry.emphasized);
        }
    }
    form.platform().setBusy(false);
}

} // namespace sorabako
