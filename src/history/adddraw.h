#pragma once
// "当選番号の追加": a small modal dialog that adds the newest draw to the history file, so that a
// mistyped line never reaches the statistics, the makers and the win check. This is its state
// and rules; the Qt dialog shows it and turns clicks and typing into these calls.
//
// The five numbers and the bonus are picked on a sheet laid out like the mark sheet (five clicks
// for the numbers, then the bonus; a click on a picked number takes it back) or typed as
// "3,7,13,22,30,15". OK stays off until the draw is valid; it appends one line, and the window
// reloads the history, so the viewer shows the new draw and the statistics are built again.

#include "history/drawentry.h"
#include "history/historystore.h"
#include "model/gridmodel.h"

#include <QString>

#include <optional>

namespace sorabako {

class Form1;

inline const QString kAddDrawTitle = QStringLiteral("当選番号の追加");
// The sheet's marks: a picked main number is blacked out as on the mark sheet, the bonus ringed.
inline const QString kPickedMain = QStringLiteral("■");
inline const QString kPickedBonus = QStringLiteral("◎");
inline const QString kNewHistoryNote = QStringLiteral("atarimgrp.txt ﾌｧｲﾙを新しく作ります");

struct AddDrawModel {
    int drawNumber = 1;      // the draw to add: one more than the last in the file
    QByteArray historyBytes; // the file as it was numbered by: another writer meanwhile is noticed
    QString note;            // said above the sheet: a new history file, a changed draw number
    DrawEntry entry;
    QString typed;                // the text box; clicks on the sheet rewrite it
    QString typedProblem;         // what is wrong with the typed text, if anything
    GridModel sheet{10, 5, 0, 0}; // 1..31 down columns of ten, as on the mark sheet
    bool visible = true;          // false once OK has written the draw

    // What the dialog says under the sheet: what to do next, or what is wrong.
    QString status() const;
    // The line as it will be written, or the empty text while the draw is not complete.
    QString preview() const;
    bool okEnabled() const;
};

// Opens the dialog's state on the history as it is now. A history that cannot be read (a folder
// in its place, bytes that are neither UTF-8 nor CP932) is never written to: it is reported and
// nothing opens.
std::optional<AddDrawModel> openAddDraw(Form1& form);

// A click on the sheet at (row, col).
void addDrawSheetClick(AddDrawModel& dialog, int row, int col);
// The text box changed to `text`.
void addDrawTyped(AddDrawModel& dialog, const QString& text);

// OK: appends the draw's line and closes the dialog (`visible` false); the window then brings the
// viewer, the statistics and results on screen up to date (afterDrawsAdded). If the file changed
// since it was read (another program wrote it), nothing is written: the dialog shows the draw
// number anew and waits for OK again. A failed write is reported (what failed and why) and the
// dialog stays open.
void addDrawOk(Form1& form, AddDrawModel& dialog);

} // namespace sorabako
