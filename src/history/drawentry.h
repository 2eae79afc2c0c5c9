#pragma once
// One new draw as the user enters it, and the line it becomes at the end of the history file.
// The line takes the form the file's own lines have ("第1401回= 3, 7,13,22,30,15": the prefix,
// "=" and six two-character fields), since the loader, the statistics and the win check read
// records by character position. The file is appended to in its own encoding and line ends, and
// in one step: the old file stays whole until the new one takes its place.

#include "platform/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sorabako {

// The draw as picked or typed: the main numbers in the order they came, then the bonus.
struct DrawEntry {
    std::vector<int> main;
    std::optional<int> bonus;
};

// What the user typed ("3,7,13,22,30,15"; blanks, "、" and full-width digits are taken too):
// the first five numbers are the main ones, a sixth the bonus. A text that is not numbers and
// separators gives `problem`.
struct ParsedDraw {
    DrawEntry entry;
    QString problem;
};
ParsedDraw parseDrawText(const QString& text);

// Why the entry is not yet a draw to write, or the empty text when it is: five different numbers
// 1..31 and a bonus 1..31 that is not one of them. An entry still being picked gets what to do
// next ("本数字をあと3個…").
QString drawProblem(const DrawEntry& entry);
bool isCompleteDraw(const DrawEntry& entry);

// The entry as typed text, main numbers ascending: "3,7,13,22,30,15"; the bonus only once the
// five are there, so that the text reads back as the same draw.
QString drawEntryText(const DrawEntry& entry);
// The record: " 3, 7,13,22,30,15"; the main numbers ascending. For a complete entry.
QString drawRecordText(const DrawEntry& entry);
// The whole line: "第1401回= 3, 7,13,22,30,15".
QString drawLineText(int drawNumber, const DrawEntry& entry);

inline const QString kHistoryChangedText =
    QStringLiteral("読み込んだ後で、ほかのプログラムがファイルを書き換えました。");

// The draws a history's lines hold, as the next draw added will count them: the lines after the
// header up to the last one that is not blank.
int historyDrawCount(const QStringList& lines);

// The history file as it stands, for adding to it. A Ctrl-Z end mark is not among its lines.
struct HistoryFile {
    bool ok = false;       // read and decoded, or missing (a new history)
    bool exists = false;
    QByteArray bytes;
    QStringList lines;
    QString error;         // what failed and why
    // The number the next draw gets: the position after the header of the line after the last
    // one that is not blank (blank lines at the end give way to it).
    int nextDraw() const;
    // How many blank lines at the end the next draw replaces.
    int droppedBlankLines() const;
};
HistoryFile readHistoryFile(const QString& path);

// The bytes of the file once `lines` are appended: right after its last line that is not blank
// (blank lines and a Ctrl-Z end mark after it go), in the file's encoding, each ending as its
// last line ends (a last line without an end gets the end of the line before it, a file without
// any line end CR LF). An empty or missing file gets the header line first. Empty when the
// bytes cannot be read, or the result would not read back as the kept text plus the lines;
// `error` says why.
struct AppendedHistory {
    QByteArray bytes;
    QString error;
};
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
