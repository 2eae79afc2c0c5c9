#include "makers/manual.h"

#include "history/loader.h"
#include "history/statistics.h"
#include "makers/best25.h"
#include "makers/frame.h"
#include "makers/marksheet.h"
#include "model/form1.h"

namespace sorabako {

namespace {

constexpr int kPanelRows = 10;
constexpr int kPanelCols = 5;

// Yes clears, No keeps the rows; false on Cancel.
bool askToClear(Form1& form) {
    if (form.hasdata() == 0)
        return true;
    switch (
        form.platform().messageBox(kClearQuestion, MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgAnswer::Yes:
        clearList(form);
        return true;
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

} // namespace

void panelinit(Form1& form) {
    GridModel& panel = form.MSFlexGrid3;
    for (int c = 0; c < kPanelCols; ++c) {
        panel.setColWidth(c, kSheetColumnWidth);
        panel.setColAlignment(c, CellAlign::Center);
        for (int r = 0; r < kPanelRows; ++r) {
            const int n = sheetNumber(r, c);
            panel.setText(r, c, n > 0 ? numberField(n) : QString());
        }
    }
    panel.setText(7, 4, kBackSpaceKey);
    panel.setText(8, 4, kLineClearKey);
    panel.setText(9, 4, kAllClearKey);
    form.Label2.fontSize = 11;
    form.Label2.caption = kPanelTitle;
}

void manualEntryCommand(Form1& form) {
    if (!askToClear(form))
        return;
    form.viewreset();
    panelinit(form);
    best25init(form);
    // The reference reads these statistics; a failed load has already been reported, and the
    // counts then come from whatever the table holds.
    readtdata(form);
    toukeimake(form);
    form.Option1Index = -1;
    form.Label2.caption = kPanelTitle;
    form.Label2.toolTip = kPanelKeysTip;
    form.Frame1Visible = true;
    form.Label2.visible = true;
    form.Frame4Visible = true;
    form.MSFlexGrid5.setVisible(true);
    form.MSFlexGrid3.setVisible(true);
    form.MSFlexGrid2FocusRequested = true;
}

void pickManualRow(Form1& form, int index) {
    if (index < 0 || index > 9)
        return;
    form.Option1Index = index;
    form.MSFlexGrid2.setRow(index + 1);
    form.MSFlexGrid2.setCol(1);
}

void panelClick(Form1& form, int row, int col) {
    GridModel& panel = form.MSFlexGrid3;
    if (row < 0 || row >= panel.rows() || col < 0 || col >= panel.cols())
        return;
    panel.setRow(row);
    panel.setCol(col);
    if (form.Option1Index < 0 || form.Option1Index > 9)
        return;
    const int p = form.Option1Index + 1;
    const QString t = panel.text(row, col);
    if (t.isEmpty())
        return;

    GridModel& list = form.MSFlexGrid2;
    if (t == kBackSpaceKey) {
        QString s = list.text(p, 1);
        if (!s.isEmpty()) {
            s.chop(1);
            list.setText(p, 1, s);
        }
    } else if (t == kLineClearKey) {
        list.setText(p, 1, QString());
    } else if (t == kAllClearKey) {
        clearList(form);
    } else {
        // No sorting and no checks: numbers stand in click order, and the list check of the
        // win check or the mark-sheet diagram reports a malformed row later.
        const QString& s = list.text(p, 1);
        list.setText(p, 1, s.isEmpty() ? t : s + u',' + t);
    }
}

} // namespace sorabako
