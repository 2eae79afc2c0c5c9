#pragma once
// `Dialog`, the settings dialog ("環境設定"): its handlers. Its state, `SettingsDialogModel`, sits
// with the model (model/settings.h); the Qt dialog shows `Form1::Dialog` and turns its events
// into these calls; it is open while `visible` is set.
//
// The dialog edits the four paths of the settings file and writes the file on OK; the main
// window's paths keep their start-up values until the next start. After a failed OK the dialog
// stays loaded but hidden, and opening it again shows what was typed, without reading the file.

#include "model/settings.h"

#include <QString>

namespace sorabako {

class Form1;

// The program's home page. No real one exists yet, so this is a reserved example address.
inline const QString kHomePageUrl = QStringLiteral("https://sorabako.example/");

inline const QString kLineBreakInSettingMessage =
    QStringLiteral("改行を含む名前は登録できません。");

// "設定登録": loads the dialog unless a failed OK left it loaded, and shows it.
void openSettingsDialog(Form1& form);

// The load: fresh state, the four paths from the settings file (all empty, after the system's
// text, when the file cannot be read), the drive and folder lists at the start folder.
void settingsDialogLoad(Form1& form);

// `Option1(index)` picked: its text box becomes the target of the folder list.
void settingsOptionClick(Form1& form, int index);

// `Drive1` changed: the folder list opens the drive. A drive that cannot be read is reported with
// the system's text and the dialog stays as it was.
void settingsDriveChange(Form1& form, const QString& drive);

// `Dir1` changed: the folder goes into the target text box, if an option button is picked.
void settingsDirChange(Form1& form, const QString& folder);

// `OKButton`: rewrites the settings file from the four text boxes and unloads the dialog. A value
// with a line break is refused with a message before anything is touched; the dialog stays. A
// missing old file is reported and the file written all the same; any other failure is reported
// twice and hides the dialog with its values kept.
void settingsOk(Form1& form);

// `CancelButton`, Esc or the close box: unloads the dialog without writing.
void settingsCancel(Form1& form);

// `Label11`: opens the home page in the browser from the settings, or in the desktop's default
// browser when none is set. A failed start is reported; the dialog stays open.
void settingsHomePageClick(Form1& form);

} // namespace sorabako
