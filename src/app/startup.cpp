#include "app/startup.h"

#include "app/settingsfile.h"
#include "model/form1.h"
#include "model/historyfile.h"
#include "model/programfiles.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace sorabako {

namespace {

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

QString firstRunMessage(const QString& startdir, bool historyHasLines) {
    QString text =
        QStringLiteral("設定ﾌｧｲﾙ Sorabako.ini を作りました。ﾌｫﾙﾀﾞｰ:\r") + shownPath(startdir);
    if (!historyHasLines)
        text += QStringLiteral("\r\r当選番号の atarimgrp.txt ﾌｧｲﾙも、このﾌｫﾙﾀﾞｰに置きます。\r") +
                kFillHistoryAdvice;
    return text;
}

void startup(Form1& form, const QString& startFolder) {
    form.platform().seedFromClock();
    form.startdir = startFolder;
    const QString path = settingsPath(form.startdir);
    // A save cut short by a crash may have left its temporary file beside the program's files.
    removeSaveLeftovers(form.startdir, programFileNames(), true);

    TextReadResult read = readTextLines(path);
    if (!read.ok && !isMissing(path)) {
        // There but unreadable: the user's settings stay as they are; this run has empty paths.
        form.notify(read.error);
        read.lines.clear();
    } else if (!read.ok) {
        // First run: write a fresh file and read it again.
        const QString writeError = writeTextLines(path, settingsLines(currentSettings(form)));
        if (writeError.isEmpty())
            read = readTextLines(path);
        if (read.ok) {
            // One welcome, not stored in `msg`: a first start is no error, and every command
            // works in this same run.
            const QFileInfo history(QDir(form.startdir).filePath(kHistoryFileName));
            form.platform().messageBox(firstRunMessage(form.startdir, history.size() > 0));
        } else {
            // Could not be made: say what failed (a missing file is no failure on a first start)
            // and carry on with empty paths.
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
