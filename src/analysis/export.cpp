#include "analysis/export.h"

#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace sorabako {

namespace {

constexpr int kRows = 10;

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QString systemText(std::error_code error) {
    return QString::fromStdString(error.message());
}

// Writes the export text and its final CR LF as the program's text files are written, replacing
// the file. The streams report no reason, so the reason is the system's error number they leave
// behind.
std::error_code writeExportFile(const QString& path, const QString& text) {
    const std::optional<QByteArray> encoded = encodeText(text + QStringLiteral("\r\n"));
    if (!encoded)
        return std::make_error_code(std::errc::illegal_byte_sequence);
    const QByteArray& bytes = *encoded;
    errno = 0;
    std::ofstream out(fsPath(path), std::ios::binary | std::ios::trunc);
    if (out)
        out.write(bytes.constData(), bytes.size());
    if (out)
        out.close();
    if (out)
        return {};
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// Removes a file left by an earlier print, even a read-only one; a missing file is no failure.
// A link is removed as a link: what it points to, maybe outside the start folder, is not touched.
std::error_code removeOldFile(const QString& path) {
    const std::filesystem::path p = fsPath(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(p, error);
    if (!std::filesystem::exists(status))
        return {};
    if (status.type() != std::filesystem::file_type::symlink) {
        std::error_code ignored; // if the mode cannot change, the removal says why
        std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add |
                                         std::filesystem::perm_options::nofollow,
                                     ignored);
    }
    std::filesystem::remove(p, error);
    return error;
}

// The print file is kept out of the user's way between prints. This system hides files by a
// leading dot in the name and has no attribute to set, so there is nothing to do; the step stays
// here so that a system with such an attribute sets it in one place.
std::error_code setHiddenAttribute(const QString& /*path*/) {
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
    const std::optional<QString> chosen = form.platform().fileDialog(setup);
    if (!chosen || QFileInfo(*chosen).fileName().isEmpty())
        return;
    // Reported once and not stored in `msg`: a busy file must not put the program into error mode.
    if (const std::error_code error = writeExportFile(*chosen, text))
        form.platform().messageBox(systemText(error));
}

QString printFailureText(std::error_code error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return kCloseFileMessage;
    return systemText(error);
}

void printCommand(Form1& form) {
    const QString text = exportText(form);
    const QString path = QDir::toNativeSeparators(form.startdir + u'/' + kPrintFileName);
    auto report = [&form](const QString& prompt) {
        form.platform().messageBox(prompt);
        form.msg = 0;
    };

    if (const std::error_code error = removeOldFile(path))
        report(printFailureText(error));
    if (const std::error_code error = writeExportFile(path, text)) {
        // The spreadsheet would open an old or half-written file as if it were this one.
        report(printFailureText(error));
        return;
    }
    // The program and the file go as two arguments, never through a shell.
    if (form.calcdir.isEmpty() || !form.platform().launch(form.calcdir, path).isEmpty())
        report(kResetPathMessage);
    if (const std::error_code error = setHiddenAttribute(path))
        report(printFailureText(error));
}

} // namespace sorabako
