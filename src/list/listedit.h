#pragma once
// Editing the combination list `MSFlexGrid2` by hand: typing into the current row and the list's
// pop-up menu `mnupopup1` ("ｺﾋﾟｰ", "貼付け", "削除"). Rows are free text here; the win check
// and the mark-sheet diagram validate them when they are used. None of these shows a message.

#include <QChar>

namespace sorabako {

class Form1;

// A typed character: Backspace (code 8) removes the current row's last character, Enter (CR or
// LF) makes the next row current (row J stays), any other control character (Escape, Delete,
// Tab, Ctrl+letter) changes nothing, and anything else is appended as it comes.
void listKeyPress(Form1& form, QChar key);

// A press of either button on the list. The window opens `mnupopup1` for the right button and
// runs the chosen item first; then this keeps the result grid, while shown, on the list's row.
void listMouseDown(Form1& form);

// "ｺﾋﾟｰ": the selected rows, each followed by CR LF, to the clipboard and `cbdata`.
void listCopy(Form1& form);

// "貼付け": the clipboard's lines into the rows from the current row down, at most to row J.
// Blank lines are closed up and each line is trimmed to start one field before its first comma.
void listPaste(Form1& form);

// "削除": empties the selected rows, whichever way the selection was dragged.
void listDelete(Form1& form);

} // namespace sorabako
