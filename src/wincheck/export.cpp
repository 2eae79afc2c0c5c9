#include "wincheck/export.h"

#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace sorabako {

namespace {

constexpr int kRows = 10;

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Writes the export text and its final CR LF as the program's text files are written, through
// the save routine.
SaveResult writeExportFile(const QString& path, const QString& text, const SaveOptions& options) {
    SaveResult result;
    const std::optional<QByteArray> encoded = encodeText(text + QStringLiteral("\r\n"));
    if (!encoded) {
        result.code = EILSEQ;
        result.error = fileErrorText(FileAction::Save, path, kUnwritableTextError);
        return result;
    }
    return saveFile(path, *encoded, options);
}

// Removes a file left by an earlier print, even a read-only one; a missing file is no failure.
// A link is removed as a link: what it points to, maybe outside the start folder, is not touched.
SaveResult removeOldFile(const QString& path) {
    SaveResult result;
    const std::filesystem::path p = fsPath(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(p, error);
    if (!std::filesystem::exists(status))
        return result;
    if (status.type() != std::filesystem::file_type::symlink) {
        std::error_code ignored; // if the mode cannot change, the removal says why
        std::filesystem::permissions(
            p, std::filesystem::perms::owner_write,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
    }
    if (!std::filesystem::remove(p, error) && error) {
        result.code = error.value();
        result.error = fileErrorText(FileAction::Remove, path, result.code);
    }
    return result;
}

// The print file is kept out of the user's way between prints. This system hides files by a
// leading dot in the name and has no attribute to set, so there is nothing to do; the step stays
// here so that a system with such an attribute sets it in one place.
SaveResult setHiddenAttribute(const QString& /*path*/) {
    return {};
}

} // namespace

void resultClick(Form1& form) {
    GridModel& results = form.MSFlexGrid1;
    results.setCol(1); // the current cell becomes the selection, whatever a drag left
    results.setColSel(results.cols() - 1);
    GridModel& list = form.MSFlexGrid2;
    list.setCol(1);
    // Fixed cells never become current, so the row is one of A..J.
    list.setRow(std::clamp(results.row(), 1, kRows));
}

QString exportText(const Form1& form) {
    const GridModel& results = form.MSFlexGrid1;
    QString out;
    for (int r = 1; r <= kRows; ++r) {
        out += u'"' + form.MSFlexGrid2.text(r, 1) + QStringLiteral("\",");
        // The entries run to the first empty cell; a row full to the last column still ends
        // with the empty field.
        int c = 1;
        for (; c < results.cols() && !results.text(r, c).isEmpty(); ++c)
            out += u'"' + results.text(r, c) + QStringLiteral("\",");
        out += QStringLiteral("\"\"\n");
    }
    return out;
}

void saveCsvCommand(Form1& form) {
    const QString text = exportText(form);
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Mode::Save;
    setup.title = kSaveDialogTitle;
    setup.initialFolder = fileDialogFolder(form.datadir, form.startdir);
    setup.defaultSuffix = QStringLiteral("csv");
    setup.filters = {QStringLiteral("csv(*.csv)"), QStringLiteral("全て (*)")};
    setup.filterIndex = 0;
    setup.confirmOverwrite = true;
    const std::optional<QString> chosen = askSaveTarget(form.platform(), setup, form.startdir);
    if (!chosen)
        return;
    // Reported once and not stored in `msg`: a busy file must not put the program into error mode.
    if (const SaveResult saved = writeExportFile(*chosen, text, {}); !saved.ok())
        form.platform().messageBox(saved.error);
}

QString printFailureText(int code, const QString& text, bool folderWritable) {
    // Held open by another program (the spreadsheet that the last print started): a file in
    // use, or access refused to a file in a folder that may be written.
    const bool held =
        code == EBUSY || code == ETXTBSY || ((code == EACCES || code == EPERM) && folderWritable);
    return held ? kCloseFileMessage : text;
}

void printCommand(Form1& form) {
    const QString text = exportText(form);
    const QString path = QDir::toNativeSeparators(form.startdir + u'/' + kPrintFileName);
    auto report = [&form](const QString& prompt) {
        form.platform().messageBox(prompt);
        form.msg = 0;
    };
    const bool folderWritable = QFileInfo(form.startdir).isWritable();

    if (const SaveResult removed = removeOldFile(path); !removed.ok())
        report(printFailureText(removed.code, removed.error, folderWritable));
    // The program's own file: a link put in its place is replaced, never followed.
    SaveOptions options;
    options.replaceLink = true;
    if (const SaveResult saved = writeExportFile(path, text, options); !saved.ok()) {
        // The spreadsheet would open an old or half-written file as if it were this one.
        report(printFailureText(saved.code, saved.error, folderWritable));
        return;
    }
    // The program and the file go as two arguments, never through a shell.
    if (form.calcdir.isEmpty() || !form.platform().launch(form.calcdir, path).isEmpty())
        report(kResetPathMessage);
    if (const SaveResult hidden = setHiddenAttribute(path); !hidden.ok())
        report(printFailureText(hidden.code, hidden.error, folderWritable));
}

} // namespace sorabako
