#pragma once
// What the user does with the result grid `MSFlexGrid1` after a win check: a click highlights a
// row and moves the list to it; its pop-up menu `mnupopup3` saves the results as CSV
// ("保存(csv形式)") or opens them in the spreadsheet program from the settings ("印刷(Excel等)");
// its "キャンセル" does nothing.
//
// The CSV text has one line per list row A..J: the row's current text and its win entries, each
// field in double quotes and nothing escaped, then an empty field and LF. A file holds that text
// and one CR LF, in CP932.

#include "model/programfiles.h"

#include <QString>

#include <system_error>

namespace sorabako {

class Form1;

inline const QString kResetPathMessage = QStringLiteral("環境設定でﾊﾟｽの再設定をして下さい｡");
inline const QString kCloseFileMessage =
    QStringLiteral("別名ﾌｧｲﾙで保存し、tmptxt.csvを一旦閉じて下さい｡");

// A click on the result grid: highlights the clicked row to its last column and makes the same
// row current in the list.
void resultClick(Form1& form);

// The export text of the list and the result grid as they stand now.
QString exportText(const Form1& form);

// "保存(csv形式)": asks for a file name, then writes the export file. A file that cannot be
// written is reported (what failed and why), once.
void saveCsvCommand(Form1& form);

// "印刷(Excel等)": replaces `tmptxt.csv` in the start folder and starts the spreadsheet program
// on it. Each failing step is reported and the command goes on; each report sets `msg` to 0.
void printCommand(Form1& form);

// The print command's report of a failed file step (`code` the system's error number, `text` what
// failed and why): the program's own advice when the file is held by another program (in use, or
// access denied although its folder may be written: the spreadsheet still holds the file), else
// `text`, which names the file and the reason.
QString printFailureText(int code, const QString& text, bool folderWritable);

} // namespace sorabako
