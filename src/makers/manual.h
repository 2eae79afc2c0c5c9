#pragma once
// "手　動": the manual-entry view. `Frame1` (Option1 "Ａ".."Ｊ") picks a list row; clicks on the
// mouse input panel `MSFlexGrid3` append numbers to that row in click order, and its keys
// "BS", "LC" and "AC" delete the last character, clear the row, clear the list. The best-25
// reference (makers/best25.h) stands beside it as a guide.

#include <QString>

namespace sorabako {

class Form1;

inline const QString kPanelTitle = QStringLiteral("マウス入力盤");
inline const QString kPanelKeysTip = QStringLiteral("BS:ﾊﾞｯｸｽﾍﾟｰｽ/LC:行clear/AC:allclear");
inline const QString kBackSpaceKey = QStringLiteral("BS");
inline const QString kLineClearKey = QStringLiteral("LC");
inline const QString kAllClearKey = QStringLiteral("AC");

// Writes the panel's numbers and keys and sets the title label.
void panelinit(Form1& form);

// The command: offers to clear a list that holds data (Yes clears, No keeps, Cancel ends),
// then opens the view with fresh statistics for the reference and no row picked.
void manualEntryCommand(Form1& form);
// Click of Option1(index): picks list row index + 1 and makes it the list's current row.
void pickManualRow(Form1& form, int index);
// Click on panel cell (row, col): applies its number or key to the picked row.
void panelClick(Form1& form, int row, int col);

} // namespace sorabako
