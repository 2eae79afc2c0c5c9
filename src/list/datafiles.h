#pragma once
// "ﾃﾞｰﾀ 呼出し" and "ﾃﾞｰﾀ 保存": the ten list rows as a text file of exactly ten lines, line k
// holding row k as it stands (empty rows as empty lines), CP932 with CR LF. Loading takes up
// to ten lines unchanged, A first; rows without a line stay empty.
//
// The chosen file is used by its full path; the process's working folder never changes, so
// `startdir` and every path built from it stay right.

#include "platform/platform.h"

#include <QString>

namespace sorabako {

class Form1;

inline const QString kNoSuchFileMessage = QStringLiteral("存在しないﾌｧｲﾙです。");

// The dialog as both commands set it up: the data folder when one is set, ".txt" added to a
// bare name, "ﾃｷｽﾄ(*.txt)" preselected beside "全て", a question before replacing a file.
FileDialogSetup dataFileDialogSetup(const Form1& form, FileDialogSetup::Mode mode);

// Open: offers to clear a list that holds data (OK clears, Cancel ends), resets the view, asks
// for a file and loads it. A missing or hidden file says "存在しないﾌｧｲﾙです。"; a file that
// cannot be read shows the system's text; either leaves the list as the clear step left it.
void openDataCommand(Form1& form);
// Save: nothing to do for an empty list; otherwise resets the view, asks for a file and writes
// the ten rows. A failed write shows the system's text.
void saveDataCommand(Form1& form);

} // namespace sorabako
