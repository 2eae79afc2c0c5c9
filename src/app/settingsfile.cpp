#include "app/settingsfile.h"

#include <algorithm>

namespace sorabako {

QString settingsPath(const QString& startdir) {
    return startdir + u'/' + kSettingsFileName;
}

QStringList settingsLines(const Settings& settings) {
    return {
        QStringLiteral("[ Sorabako の環境ﾌｧｲﾙ ]"),
        QStringLiteral("Your editor=") + settings.editdir,
        QStringLiteral("Your data dirctory=") + settings.datadir,
        QStringLiteral("Your calcsoft=") + settings.calcdir,
        QStringLiteral("Your browser=") + settings.browsdir,
    };
}

std::array<QString, 6> settingsSlots(const QStringList& lines) {
    std::array<QString, 6> values;
    const qsizetype count = std::min<qsizetype>(lines.size(), 6);
    for (qsizetype k = 0; k < count; ++k) {
        const QString& line = lines[k];
        const qsizetype eq = line.indexOf(u'=');
        // A line with no "=" is taken whole, so a file of bare paths still loads. Only the first
        // "=" splits the line, so a path that itself contains "=" is kept intact.
        values[static_cast<size_t>(k)] = eq < 0 ? line : line.mid(eq + 1);
    }
    return values;
}

Settings settingsFromSlots(const std::array<QString, 6>& values) {
    return {values[1], values[2], values[3], values[4]};
}

} // namespace sorabako
