#pragma once
// "Onebyone": the mark-sheet diagram `MSFlexGrid4`, one list row drawn as it is marked on a
// lottery mark sheet: 1..31 running down columns of ten, the picked row's numbers blacked out
// with "■", the places that hold no number shown as "×". `Frame2` picks the row.

#include "model/fields.h"
#include "model/sheetlayout.h"

#include <QString>

namespace sorabako {

class Form1;

inline const QString kMarkSheetTitle = QStringLiteral("マ-クシ-ト図");
inline const QString kMarked = QStringLiteral("■");

// Lays the bare diagram out again (removing any marks) and sets the title's font size.
void sheetinit(Form1& form);
// Blacks out the numbers whose field stands in the text of list row `row` (1..10).
void sheetmark(Form1& form, int row);

// The command: stops on an empty list or a malformed row (the list check says which), else
// shows the bare diagram with no row picked.
void markSheetCommand(Form1& form);
// Click of Option2(index): draws list row index + 1 and makes it the list's current row.
void pickMarkRow(Form1& form, int index);

} // namespace sorabako
