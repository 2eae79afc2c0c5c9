#pragma once
// The history file itself, atarimgrp.txt: its path and the header a new one starts with, read as
// it stands, its draws counted, and lines appended in one step in the file's own encoding and
// line ends (the old file stays whole until the new one takes its place).

#include "model/historyfile.h"
#include "platform/lineappend.h"
#include "platform/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sorabako {

// The first line of a history the program starts itself; the loader takes it as the header.
inline const QString kNewHistoryHeader = QStringLiteral("[ Sorabako の当選番号ﾌｧｲﾙ ]");

QString historyPath(const QString& startdir);

inline const QString kHistoryChangedText = kFileChangedText;
// Where the player looks at lines another program wrote into the history.
inline const QString kHistoryCheckHint =
    QStringLiteral("当選番号の点検 (Ctrl+E) で確かめて下さい。");

// The draws a history's lines hold, as the next draw added will count them: the lines after the
// header up to the last one that is not blank.
int historyDrawCount(const QStringList& lines);

// The history file as it stands, for adding to it: its bytes, which an append is checked
// against and keeps as they are, and its lines (a missing file is a new, empty history). The
// loaders give draws, not bytes. A Ctrl-Z end mark is not among its lines.
struct HistoryFile {
    bool ok = false; // read and decoded, or missing (a new history)
    bool exists = false;
    QByteArray bytes;
    QStringList lines;
    QString error; // what failed and why
    // The number the next draw gets: the position after the header of the line after the last
    // one that is not blank (blank lines at the end give way to it).
    int nextDraw() const;
    // How many blank lines at the end the next draw replaces.
    int droppedBlankLines() const;
};
HistoryFile readHistoryFile(const QString& path);

// The bytes of the history once `lines` are appended (see appendedLines); a new history starts
// with kNewHistoryHeader.
using AppendedHistory = AppendedLines;
AppendedHistory appendedHistory(const QByteArray& old, const QStringList& lines);
AppendedHistory appendedHistory(const QByteArray& old, const QString& line);

// Appends `line` to the history at `path` in one step, through the save routine. A folder in
// the file's place, a file marked read-only (the program keeps to that mark even when the system
// would let it write) or a failed write leave the old file as it was; the result says what
// failed and why, or is the empty text on success. A link in the file's place is followed: the
// file it names gets the line; its permissions, owner and group are kept.
QString appendHistoryLine(const QString& path, const QString& line);

// Appends `lines` (in order) to the history at `path` in one step, as appendHistoryLine does.
// `expected` is the file's bytes as the caller read them when it numbered the lines: when the
// file no longer holds exactly those bytes (read again just before it is replaced), nothing is
// written and `changed` is set, so the caller can number the lines again. A missing file is
// expected as empty bytes.
struct HistoryAppend {
    QString error;        // the failure's text, or empty
    bool changed = false; // the file changed since `expected` was read; nothing written
    // After a write: what the user must hear of lines another program wrote into the file in
    // the very moment it was replaced (brought in after the new lines, or, where that could
    // not be done, named here so that they are not lost in silence); empty when there were none.
    QString notice;
    bool ok() const { return error.isEmpty() && !changed; }
};
HistoryAppend appendHistoryLines(const QString& path, const QStringList& lines,
                                 const QByteArray& expected);

// After `written` was saved at `path`: lines another program appended to the old file in that
// moment (`saved.lateBytes`) are appended to the file as it is now; the text tells the user
// where they went, or which lines could not be brought in. Empty when nothing came late.
QString bringInLateLines(const QString& path, const QByteArray& written, const SaveResult& saved);

} // namespace sorabako
