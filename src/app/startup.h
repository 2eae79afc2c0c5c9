#pragma once

#include <QString>

namespace sorabako {

class Form1;

// The window's load step: seeds the random generator, takes `startdir` (the given folder),
// reads the settings file, writing a fresh one on a first run, and shows the start view. A
// settings file that is there but cannot be read is reported and left alone.
void startup(Form1& form, const QString& startFolder);

// "終　了": asks first; OK ends the program.
void exitCommand(Form1& form);

} // namespace sorabako
