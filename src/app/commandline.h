#pragma once

#include <QString>
#include <QStringList>

namespace sorabako {

// What `sorabako [FOLDER]`, `sorabako --version` and `sorabako --help` ask for.
struct StartChoice {
    enum class Action { Run, PrintVersion, PrintHelp, Refuse };
    Action action = Action::Run;
    QString folder; // Run: the start folder, absolute and clean
    QString error;  // Refuse: one line for the terminal, Japanese and English
};

// Chooses the start folder from the arguments after the program's name, before any window
// exists. Without a folder it is `userFolder`, the per-user data folder, made here when missing;
// a FOLDER given must already be a folder (a relative one is taken from the current folder). The
// current folder is not the start folder: started from a desktop menu it is the home folder.
StartChoice chooseStart(const QStringList& arguments, const QString& userFolder);

// The one line `--help` prints.
QString helpLine(const QString& userFolder);

} // namespace sorabako
