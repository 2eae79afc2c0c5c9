#pragma once
// "Sorabako.ini": a header line and four "key=value" lines, read by position.

#include "model/settings.h"

#include <QString>
#include <QStringList>

#include <array>

namespace sorabako {

QString settingsPath(const QString& startdir);

// The five lines as the program writes them; an empty value leaves the key alone.
QStringList settingsLines(const Settings& settings);

// Slots 0..5 from the file's lines: the text after each line's first "=", the whole line when it
// has none. Lines past the sixth are ignored; missing lines leave their values empty.
std::array<QString, 6> settingsSlots(const QStringList& lines);
Settings settingsFromSlots(const std::array<QString, 6>& values);

} // namespace sorabako
