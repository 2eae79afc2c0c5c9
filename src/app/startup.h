#pragma once

#include <QString>

namespace sorabako {

class Form1;

// The window's load step: seeds the random generator, takes `startdir` (the given folder),
// reads the settings file, writing a fresh one on a first run, and shows the start view. A
// settings file that is there but cannot be read is reported and left alone.
// A first run says once where the new settings file is and, while the folder holds no draws,
// how to get them; it puts nothing into the error mode, so every command works at once.
void startup(Form1& form, const QString& startFolder);

// The first run's message: the settings file made, its folder on a line of its own, and the
// way to the draws unless the history already holds lines.
QString firstRunMessage(const QString& startdir, bool historyHasLines);

// "終　了": asks first; OK ends the program.
void exitCommand(Form1& form);

} // namespace sorabako
