#pragma once
// The mark sheet's layout, shared by the mark-sheet diagram, the mouse input panel and the sheet
// of 当選番号の追加: 1..31 running down columns of ten on a 10 x 5 sheet.

#include <QString>

namespace sorabako {

inline constexpr int kSheetRows = 10;
inline constexpr int kSheetCols = 5;
// Width of every column of a sheet, in twips.
inline constexpr int kSheetColumnWidth = 348;
// What a place of the sheet that holds no number shows.
inline const QString kNoNumber = QStringLiteral("×");

// The number at grid (row, col) of the sheet, or 0 where the sheet holds none.
inline int sheetNumber(int row, int col) {
    if (row < 0 || row >= kSheetRows || col < 0 || col >= kSheetCols)
        return 0;
    const int n = row + 10 * col + 1;
    return n <= 31 ? n : 0;
}

} // namespace sorabako
