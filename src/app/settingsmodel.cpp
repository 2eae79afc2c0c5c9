#include "app/settingsmodel.h"

#include "app/settingsfile.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <filesystem>

namespace sorabako {

namespace {

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QStringList mountPoints() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        roots.append(volume.rootPath());
    roots.sort();
    roots.removeDuplicates();
    return roots;
}

QString* targetBox(SettingsDialogModel& dialog) {
    switch (dialog.Option1Index) {
    case 0:
        return &dialog.Text1;
    case 1:
        return &dialog.Text2;
    case 2:
        return &dialog.Text3;
    case 3:
        return &dialog.Text4;
    default:
        return nullptr;
    }
}

// The dialog's messages are its own: their answers do not go into the main window's `msg`.
void report(Form1& form, const QString& text) {
    form.platform().messageBox(text);
}

} // namespace

void openSettingsDialog(Form1& form) {
    if (!form.Dialog.loaded)
        settingsDialogLoad(form);
    form.Dialog.visible = true;
}

void settingsDialogLoad(Form1& form) {
    SettingsDialogModel& dialog = form.Dialog;
    dialog = SettingsDialogModel{};
    dialog.loaded = true;
    dialog.Label11 = QUrl(kHomePageUrl).toString(QUrl::RemoveScheme).mid(2); // after "//"
    dialog.driveList = mountPoints();
    dialog.Dir1 = form.startdir;
    dialog.Drive1 = QStorageInfo(form.startdir).rootPath();

    const TextReadResult read = readTextLines(settingsPath(form.startdir));
    if (!read.ok) {
        report(form, read.error);
        return;
    }
    const Settings settings = settingsFromSlots(settingsSlots(read.lines));
    dialog.Text1 = settings.editdir;
    dialog.Text2 = settings.datadir;
    dialog.Text3 = settings.calcdir;
    dialog.Text4 = settings.browsdir;
}

void settingsOptionClick(Form1& form, int index) {
    form.Dialog.Option1Index = index >= 0 && index <= 3 ? index : -1;
}

void settingsDriveChange(Form1& form, const QString& drive) {
    // Here a drive's current folder is its mount point; reading it tells whether it is ready.
    std::error_code error;
    std::filesystem::directory_iterator probe(fsPath(drive), error);
    if (error) {
        report(form, fileErrorText(FileAction::Read, drive, error.value()));
        return;
    }
    form.Dialog.Drive1 = drive;
    settingsDirChange(form, drive);
}

void settingsDirChange(Form1& form, const QString& folder) {
    form.Dialog.Dir1 = folder;
    if (QString* box = targetBox(form.Dialog))
        *box = folder;
}

void settingsOk(Form1& form) {
    SettingsDialogModel& dialog = form.Dialog;
    const Settings settings{dialog.Text1, dialog.Text2, dialog.Text3, dialog.Text4};
    const QString path = settingsPath(form.startdir);

    // A failure other than a missing old file is said twice and hides the dialog, which keeps
    // its values for the next opening.
    auto fail = [&form](const QString& text) {
        report(form, text);
        report(form, text);
        form.Dialog.visible = false;
    };
    // A line of the settings file cannot hold a line break (a folder may be named with one).
    for (const QString* value :
         {&settings.editdir, &settings.datadir, &settings.calcdir, &settings.browsdir}) {
        if (value->contains(u'\r') || value->contains(u'\n')) {
            report(form, kLineBreakInSettingMessage);
            return;
        }
    }
    // The old file gives way to the new one in one step, so a failed write loses nothing; what is
    // not a file (a folder, say) is never removed to make room.
    std::error_code statusError;
    const auto status = std::filesystem::symlink_status(fsPath(path), statusError);
    if (status.type() == std::filesystem::file_type::not_found) {
        report(form, fileErrorText(FileAction::Read, path, ENOENT));
    } else if (status.type() != std::filesystem::file_type::regular &&
               status.type() != std::filesystem::file_type::symlink) {
        fail(fileErrorText(FileAction::Save, path, kNotRegularFileText));
        return;
    }
    // The program's own file: a link in its place is replaced, never followed, and a read-only
    // mark does not stop the user's own choice of settings.
    SaveOptions options;
    options.replaceLink = true;
    options.keepReadOnly = false;
    if (const QString error = writeTextLines(path, settingsLines(settings), options);
        !error.isEmpty()) {
        fail(error);
        return;
    }
    dialog = SettingsDialogModel{};
}

void settingsCancel(Form1& form) {
    form.Dialog = SettingsDialogModel{};
}

void settingsHomePageClick(Form1& form) {
    const QString error = form.browsdir.isEmpty()
                              ? form.platform().openWithDesktop(kHomePageUrl)
                              : form.platform().launch(form.browsdir, kHomePageUrl);
    if (!error.isEmpty())
        report(form, error);
}

} // namespace sorabako
