#pragma once

#include "history/historystore.h"
#include "model/drawtable.h"
#include "model/historyfile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace sorabako {

class Form1;
struct TextReadResult;

inline const QString kHistoryMissingMessage =
    QStringLiteral("atarimgrp.txt ﾌｧｲﾙをSorabako と同じﾌｫﾙﾀﾞｰに置いて下さい");

// The table of the history's text: a row a line, its record the text after the line's first
// "=", a line without one whole. Row 0 is the header line.
DrawTable historyTable(const QString& text);

// Reads the history into a table of its own, leaving the form's `tdata` and the error mode
// alone (readtdata below fills the form's, for the commands): for a view that only looks at the
// draws and may stay open while the user edits the file. On a failure it returns nothing and puts
// the system's text (or the runtime's, for an empty file) in `error`.
std::optional<DrawTable> loadHistoryTable(const QString& startdir, QString* error = nullptr);

// The file message as shown: its text, then the folder in use on a line of its own, since the
// program's own folder is no longer where the file goes once it is installed.
QString historyMissingMessage(const QString& startdir);

// A history that is not there, or holds no line at all: the state an installed program starts
// in, not an error. Says so, names the folder and how to fill it (three lines).
QString historyAbsentMessage(const QString& startdir, bool emptyFile);

// Whether a read of the history found no file at all (not even a link), or a file without lines:
// the two cases that get historyAbsentMessage rather than the error mode.
enum class HistoryAbsence { None, Missing, Empty };
HistoryAbsence historyAbsence(const QString& path, const TextReadResult& read);
HistoryAbsence historyAbsence(const QString& path, bool readOk, bool noLines);

// Loads the draw history into `tdata` and `maxn`, replacing both; returns true when loaded.
// A missing or empty file shows historyAbsentMessage alone and leaves `msg` as it was: the
// player only has no draws yet. Any other failure reports as the error mode says: with `msg`
// not 1, the system's text and then the file message, with `msg` at 1 only the file message;
// the error mode it begins ends with the next load that succeeds. The program never ends for
// it: the command returns, the window, the list and the memo stay.
bool readtdata(Form1& form);

} // namespace sorabako
