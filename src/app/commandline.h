#pragma once

#include "app/shownargument.h"
#include "app/wheelcommand.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace sorabako {

// What `sorabako [FOLDER]`, `sorabako --version`, `sorabako --help` and `sorabako --wheel …` ask
// for.
struct StartChoice {
    enum class Action { Run, PrintVersion, PrintHelp, Refuse, Wheel };
    Action action = Action::Run;
    QString folder; // Run: the start folder, absolute and clean
    QString error;  // Refuse: one line for the terminal, Japanese and English
    // Run with a folder whose name is not UTF-8: `folder` is the system's name for the open
    // folder, and messages show this instead (the name with its odd bytes as \xE9).
    QString shownFolder;
    WheelRequest wheel; // Wheel: the case and the seconds the search may take
};

// Chooses the start folder from the arguments after the program's name, before any window
// exists. Without a folder it is `userFolder`, the per-user data folder, made here when missing;
// a FOLDER given must already be a folder (a relative one is taken from the current folder). The
// current folder is not the start folder: started from a desktop menu it is the home folder.
StartChoice chooseStart(const QStringList& arguments, const QString& userFolder);

// The same from the arguments as the system passes them. A folder whose name is not valid UTF-8
// (a Latin-1 "Donn\xE9es" from an old disk) cannot be named through Qt, which decodes such bytes
// to U+FFFD; given alone, it is used by its bytes (see StartChoice::shownFolder). Anything else
// that is not UTF-8 is refused by name, its bytes shown as \xE9 and the like.
StartChoice chooseStartFromBytes(const QByteArrayList& arguments, const QString& userFolder);

// The one line `--help` prints.
QString helpLine(const QString& userFolder);

// The per-user data folder by the XDG rule, from the values of XDG_DATA_HOME and HOME as the
// system holds them (bytes; a name that is not valid UTF-8 still names its folder):
// $XDG_DATA_HOME/Sorabako when that is an absolute path, else $HOME/.local/share/Sorabako. A
// relative value counts as unset, as the rule says. Empty when neither names an absolute folder:
// the program then refuses to start rather than guess.
QString xdgUserFolder(const QByteArray& xdgDataHome, const QByteArray& home);

// The start folder on Windows when none is given: the folder of sorabako.exe when it holds a
// Sorabako.ini, as the program always ran (a player unzips it beside an existing atarimgrp.txt),
// else the per-user application-data folder `userFolder` (%APPDATA%\Sorabako).
QString portableOrUserFolder(const QString& programFolder, const QString& userFolder);

} // namespace sorabako
