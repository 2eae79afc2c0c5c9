#pragma once
// What the user is told when a file cannot be read or written: what failed (the file and the
// action) and why, in Japanese whatever the desktop's language. The reasons come from one table
// of the errors a desktop program meets; every message about a file is made here.

#include <QString>

namespace sorabako {

// The program's own reasons, for what the system does not count as an error.
inline const QString kNotRegularFileText = QStringLiteral("通常のファイルではないため読めません。");

enum class FileAction {
    Read,   // reading a file
    Save,   // writing or replacing a file
    Remove, // removing a file
    Flush,  // the file was saved, but the folder's entry could not be made safe on the disk
    Start,  // starting a program
    Open,   // opening a file or an address in the desktop's application for it
};

// How a path is shown to the user: with native separators, and the start folder by the name
// registered for it when the program reaches it under another name (see showFolderAs).
QString shownPath(const QString& path);
// From now on, paths in `folder` are shown as if in `shown`.
void showFolderAs(const QString& folder, const QString& shown);

// The reason for a system error number (errno): a text of the table, or for a number it lacks,
// a Japanese sentence with the number and the system's own words. Never the empty text.
QString errorReasonText(int code);

#ifdef Q_OS_WIN
// A Windows error code (GetLastError) as the system error number of the table.
int errorCodeFromWindows(unsigned long error);
#endif

// "「/home/u/list.txt」に保存できませんでした。" and the reason on a line of its own (the
// program's multi-line prompts are joined with CR).
QString fileErrorText(FileAction action, const QString& path, const QString& reason);
QString fileErrorText(FileAction action, const QString& path, int code);

} // namespace sorabako
