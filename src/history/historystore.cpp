/*
 * Finds the history file, reads it as bytes and lines, counts its draws and appends lines to it. A
 * caller reads the file with readHistoryFile, numbers its lines from nextDraw, then passes the
 * bytes it read to appendHistoryLines, which reads the file once more and writes only when they
 * still match.
 */
#include "history/historystore.h"

#include "platform/textfile.h"

#include <QFileInfo>

namespace sorabako {

QString historyPath(const QString& startdir) {
    return startdir + u'/' + kHistoryFileName;
}

namespace {

// The lines up to the last one that is not blank (a line of blanks alone is no draw, though
// the loader would count it as one).
qsizetype linesBeforeBlankTail(const QStringList& lines) {
    qsizetype n = lines.size();
    while (n > 0 && isBlankLine(lines[n - 1]))
        --n;
    return n;
}

} // namespace

// For a header, two draws and two blank lines, kept is 3: historyDrawCount gives 2, nextDraw 3 and
// droppedBlankLines 2; an empty list gives 0 draws and next draw 1.
int historyDrawCount(const QStringList& lines) {
    const qsizetype kept = linesBeforeBlankTail(lines);
    return kept == 0 ? 0 : static_cast<int>(kept - 1);
}

int HistoryFile::nextDraw() const {
    return historyDrawCount(lines) + 1;
}

int HistoryFile::droppedBlankLines() const {
    const qsizetype kept = linesBeforeBlankTail(lines);
    // A file of blank lines alone is a new history; its blank lines go too.
    return static_cast<int>(lines.size() - kept);
}

HistoryFile readHistoryFile(const QString& path) {
    HistoryFile file;
    // A link whose target is missing is not taken as a new history; it is read like a file.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        file.ok = true; // a new history
        return file;
    }
    file.exists = true;
    TextReadResult read = readTextLines(path);
    // The bytes are kept even when decoding fails.
    file.bytes = std::move(read.bytes);
    if (!read.ok) {
        file.error = std::move(read.error);
        return file;
    }
    file.lines = std::move(read.lines);
    file.ok = true;
    return file;
}

QString bringInLateLines(const QString& path, const QByteArray& written, const SaveResult& saved) {
    return bringInLateLines(path, written, saved, kHistoryCheckHint);
}

AppendedHistory appendedHistory(const QByteArray& old, const QStringList& lines) {
    return appendedLines(old, lines, kNewHistoryHeader);
}

AppendedHistory appendedHistory(const QByteArray& old, const QString& line) {
    return appendedHistory(old, QStringList{line});
}

HistoryAppend appendHistoryLines(const QString& path, const QStringList& lines,
                                 const QByteArray& expected) {
    HistoryAppend result;
    const HistoryFile file = readHistoryFile(path);
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    // A missing file, read as empty bytes, matches an empty `expected`.
    if (file.bytes != expected) {
        result.changed = true;
        return result;
    }
    LineAppendOptions options;
    options.header = kNewHistoryHeader;
    options.checkHint = kHistoryCheckHint;
    const LineAppend appended = appendLinesToFile(path, lines, expected, options);
    result.error = appended.error;
    result.changed = appended.changed;
    result.notice = appended.notice;
    return result;
}

QString appendHistoryLine(const QString& path, const QString& line) {
    const HistoryFile file = readHistoryFile(path);
    if (!file.ok)
        return file.error;
    // The file's own bytes are the expectation, so only a change between the two reads turns into
    // the save error text.
    HistoryAppend appended = appendHistoryLines(path, {line}, file.bytes);
    if (appended.changed)
        return fileErrorText(FileAction::Save, path, kHistoryChangedText);
    return appended.error;
}

} // namespace sorabako
