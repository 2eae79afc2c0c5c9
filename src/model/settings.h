#pragma once
// The settings values the window's model holds: the four paths of "Sorabako.ini" and the
// settings dialog's state. Reading and writing the file, and the dialog's handlers, are app/'s.

#include <QString>
#include <QStringList>

namespace sorabako {

struct Settings {
    QString editdir;
    QString datadir;
    QString calcdir;
    QString browsdir;
};

inline const QString kSettingsFileName = QStringLiteral("Sorabako.ini");

// `Dialog`, the settings dialog ("環境設定"), as plain state; it is open while `visible` is set.
struct SettingsDialogModel {
    bool loaded = false;
    bool visible = false;
    QString Text1;         // the editor's path
    QString Text2;         // the data folder
    QString Text3;         // the spreadsheet program's path
    QString Text4;         // the browser's path
    int Option1Index = -1; // which of Text1..Text4 the folder list fills, -1 for none
    QStringList driveList; // `Drive1`'s entries: the system's mount points
    QString Drive1;        // the drive picked in `Drive1`
    QString Dir1;          // the folder open in the folder list `Dir1`
    QString Label11;       // the home-page link as shown, without its scheme
};

} // namespace sorabako
