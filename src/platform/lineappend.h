#pragma once
// The one way the program adds lines to a line file of its own (the draw history, the ledger):
// the old bytes kept as they are, the new lines in the file's own encoding and line ends, written
// in one step through the save routine, checked against the bytes the caller read, and lines
// another program appends in the very moment of the save brought in after ours.

#include "platform/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace sorabako {

inline const QString kFileChangedText =
    QStringLiteral("読み込んだ後で、ほかのプログラムがファイルを書き換えました。");

// A line of blanks alone (spaces, tabs, ideographic spaces, or nothing): an append goes after
// the last line that is not one.
bool isBlankLine(QStringView line);

// The bytes of the file once `lines` are appended: right after its last line that is not blank
// (blank lines and a Ctrl-Z end mark after it go), in the file's encoding, each ending as its
// last line ends (a last line without an end gets the end of the line before it, a file without
// any line end CR LF). An empty or missing file gets `header` first. Empty when the bytes cannot
// be read, or the result would not read back as the kept text plus the lines; `error` says why.
struct AppendedLines {
    QByteArray bytes;
    QString error;
};
AppendedLines appendedLines(const QByteArray& old, const QStringList& lines, const QString& header);

struct LineAppendOptions {
    QString header;    // starts a missing or empty file
    QString checkHint; // closes a note about another program's lines: where to look at them
    // What to do when the file no longer holds `expected`: by default nothing is written and
    // `changed` is set (lines numbered by their place must be numbered again). With this set,
    // the lines do not depend on what comes before them: once the file has stood still for a
    // moment, they go after what it holds then, for as long as `patienceMs` allows.
    bool retryWhenChanged = false;
    int patienceMs = 10'000;
    // Called once as the wait for another program begins (the caller shows that it waits).
    std::function<void()> waiting;
};

struct LineAppend {
    QString error;        // what failed and why, or empty
    bool changed = false; // see retryWhenChanged; nothing written
    // After a write: lines another program wrote into the file in the moment it was replaced,
    // where they went (after ours) or, where that could not be done, the lines themselves, so
    // that they are not lost in silence; empty when there were none.
    QString notice;
    bool ok() const { return error.isEmpty() && !changed; }
};

// Appends `lines` (in order) to the file at `path`, read by the caller as `expected` (a missing
// file as no bytes), which the caller found to decode as a whole: a large file's first part is
// then not decoded again, since it is written only where the file still holds those bytes. A
// folder in the file's place, a file marked read-only or a failed write leave the old file as
// it was.
LineAppend appendLinesToFile(const QString& path, const QStringList& lines,
                             const QByteArray& expected, const LineAppendOptions& options);

// After `written` was saved at `path`: lines another program appended to the old file in that
// moment (`saved.lateBytes`) are appended to the file as it is now; the text tells the user where
// they went (ending with `checkHint`), or which lines could not be brought in. Empty when nothing
// came late.
QString bringInLateLines(const QString& path, const QByteArray& written, const SaveResult& saved,
                         const QString& checkHint);

} // namespace sorabako
