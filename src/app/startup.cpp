#include "app/startup.h"

#include "app/settingsfile.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <filesystem>

namespace sorabako {

namespace {

// The files the program keeps in its folder: the settings, the draw history and the print file.
const QString kProgramFileNames[] = {kSettingsFileName, QStringLiteral("atarimgrp.txt"),
                                     QStringLiteral("tmptxt.csv")};

void applySettings(Form1& form, const Settings& settings) {
    form.editdir = settings.editdir;
    form.datadir = settings.datadir;
    form.calcdir = settings.calcdir;
    form.browsdir = settings.browsdir;
}

// Nothing at all in the file's place, not even a dangling link that a write would follow.
bool isMissing(const QString& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path.toStdU16String(), error);
    return status.type() == std::filesystem::file_type::not_found;
}

Settings currentSettings(const Form1& form) {
    return {form.editdir, form.datadir, form.calcdir, form.browsdir};
}

} // namespace

void startup(Form1& form, const QString& startFolder) {
    form.platform().seedFromClock();
    form.startdir = startFolder;
    const QString path = settingsPath(form.startdir);
    // A save cut short by a crash may have left its temporary file beside the program's files.
    for (const QString& name : kProgramFileNames)
        removeSaveLeftovers(form.startdir + u'/' + name, true);

    TextReadResult read = readTextLines(path);
    if (!read.ok && !isMissing(path)) {
        // There but unreadable: the user's settings stay as they are; this run has empty paths.
        form.notify(read.error);
        read.lines.clear();
    } else if (!read.ok) {
        // First run: say why, write a fresh file and read it again.
        form.notify(read.error);
        const QString writeError = writeTextLines(path, settingsLines(currentSettings(form)));
        if (writeError.isEmpty())
            read = readTextLines(path);
        if (!read.ok) {
            // Neither readable nor writable: carry on with empty paths rather than loop.
            form.notify(writeError.isEmpty() ? read.error : writeError);
            read.lines.clear();
        }
    }
    applySettings(form, settingsFromSlots(settingsSlots(read.lines)));

    form.viewreset();
    form.listinit();
}

void exitCommand(Form1& form) {
    const MsgAnswer answer = form.platform().messageBox(
        QStringLiteral(" 終了します。 よろしいですか？"), MsgButtons::OkCancel);
    if (answer == MsgAnswer::Ok)
        form.closeRequested = true;
}

} // namespace sorabako
