/*
 * Draws the mark sheet: `markSheetCommand` shows the bare sheet only after the list passes its
 * check. Each row pick redraws from scratch with `sheetinit` and then marks with `sheetmark`, so
 * marks from an earlier row never remain.
 */
#include "makers/marksheet.h"

#include "model/form1.h"
#include "wincheck/wincheck.h"

namespace sorabako {

void sheetinit(Form1& form) {
    form.Label2.fontSize = 11;
    GridModel& sheet = form.MSFlexGrid4;
    for (int c = 0; c < kSheetCols; ++c) {
        sheet.setColWidth(c, kSheetColumnWidth);
        sheet.setColAlignment(c, CellAlign::Center);
        for (int r = 0; r < kSheetRows; ++r) {
            const int n = sheetNumber(r, c);
            // Places where `sheetNumber` gives no positive number show `kNoNumber`.
            sheet.setText(r, c, n > 0 ? numberField(n) : kNoNumber);
        }
    }
}

void sheetmark(Form1& form, int row) {
    const QString& s = form.MSFlexGrid2.text(row, 1);
    if (s.isEmpty())
        return;
    GridModel& sheet = form.MSFlexGrid4;
    // The same substring test as everywhere: exact for well-formed rows, which the command
    // checked when it opened the view (later edits are drawn as they stand).
    for (int c = 0; c < kSheetCols; ++c)
        for (int r = 0; r < kSheetRows; ++r)
            if (sheetNumber(r, c) > 0 && s.contains(sheet.text(r, c)))
                sheet.setText(r, c, kMarked);
}

void markSheetCommand(Form1& form) {
    // Either failure returns before the view is reset, so the previous view stays on screen.
    if (form.hasdata() == 0 || listcheck(form) != 0)
        return;
    form.viewreset();
    sheetinit(form);
    form.Label2.caption = kMarkSheetTitle;
    form.Label2.toolTip.clear();
    form.Label2.visible = true;
    form.Option2Index = -1;
    form.MSFlexGrid4.setVisible(true);
    form.Frame2Visible = true;
}

void pickMarkRow(Form1& form, int index) {
    if (index < 0 || index > 9)
        return;
    form.Option2Index = index;
    sheetinit(form);
    sheetmark(form, index + 1);
    form.MSFlexGrid2.setRow(index + 1);
    form.MSFlexGrid2.setCol(1);
}

} // namespace sorabako
