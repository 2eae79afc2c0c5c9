#include "list/datafiles.h"

#include "makers/frame.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/textfile.h"

#include <QFileInfo>

namespace sorabako {

namespace {

constexpr int kListRows = 10;
const QString kSuffix = QStringLiteral("txt");

// The name the dialog chose, with ".txt" added to a name typed without an extension. An
// existing file picked under "全て" is taken as it is.
QString withDefaultSuffix(const QString& path, FileDialogSetup::Mode mode) {
    const QFileInfo info(path);
    if (info.fileName().contains(u'.'))
        return path;
    if (mode == FileDialogSetup::Mode::Open && info.isFile())
        return path;
    return path + u'.' + kSuffix;
}

// Asks for a file; empty when the user cancelled or chose no name.
QString chooseFile(Form1& form, FileDialogSetup::Mode mode) {
    const std::optional<QString> chosen =
        form.platform().fileDialog(dataFileDialogSetup(form, mode));
    if (!chosen || chosen->isEmpty() || QFileInfo(*chosen).fileName().isEmpty())
        return {};
    return withDefaultSuffix(*chosen, mode);
}

// Only an ordinary file counts as found: not a folder, not a hidden file.
bool isVisibleFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

// The system's text, in an OK-only box; not stored in `msg`, since a file error is no reason
// to stop the makers.
void showSystemText(Form1& form, const QString& text) {
    form.platform().messageBox(text, MsgButtons::Ok, MsgIcon::None);
}

// Every cell emptied, then the header and the letters A..J; widths stay as they are.
void relabelList(Form1& form) {
    GridModel& list = form.MSFlexGrid2;
    list.clear();
    list.setColAlignment(0, CellAlign::Center);
    list.setColAlignment(1, CellAlign::Center);
    list.setText(0, 1, QStringLiteral("組合せデータ"));
    for (int i = 1; i <= kListRows; ++i)
        list.setText(i, 0, QString(QChar(64 + i)));
}

} // namespace

FileDialogSetup dataFileDialogSetup(const Form1& form, FileDialogSetup::Mode mode) {
    FileDialogSetup setup;
    setup.mode = mode;
    setup.title = mode == FileDialogSetup::Mode::Open ? kOpenDialogTitle : kSaveDialogTitle;
    setup.initialFolder = fileDialogFolder(form.datadir, form.startdir);
    setup.defaultSuffix = kSuffix;
    setup.filters = QStringList{QStringLiteral("ﾃｷｽﾄ(*.txt)"), QStringLiteral("全て (*)")};
    setup.filterIndex = 0;
    setup.confirmOverwrite = mode == FileDialogSetup::Mode::Save;
    // The command itself tells the user about a file that is not there.
    setup.fileMustExist = false;
    return setup;
}

void openDataCommand(Form1& form) {
    if (!offerToClear(form))
        return;
    form.viewreset();
    const QString path = chooseFile(form, FileDialogSetup::Mode::Open);
    if (path.isEmpty())
        return;
    if (!isVisibleFile(path)) {
        form.platform().messageBox(kNoSuchFileMessage, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    // Read before touching the list, so that a file that cannot be read leaves it as it was.
    const TextReadResult read = readTextLines(path);
    if (!read.ok) {
        showSystemText(form, read.error);
        return;
    }
    relabelList(form);
    for (int row = 1; row <= kListRows && row <= read.lines.size(); ++row)
        form.MSFlexGrid2.setText(row, 1, read.lines[row - 1]);
}

void saveDataCommand(Form1& form) {
    if (form.hasdata() == 0)
        return;
    form.viewreset();
    // The program's own files (the history above all) are turned away, and the dialog asks again.
    const std::optional<QString> path =
        askSaveTarget(form.platform(), dataFileDialogSetup(form, FileDialogSetup::Mode::Save),
                      form.startdir, [](const QString& chosen) {
                          return withDefaultSuffix(chosen, FileDialogSetup::Mode::Save);
                      });
    if (!path)
        return;
    QStringList lines;
    for (int row = 1; row <= kListRows; ++row)
        lines.append(form.MSFlexGrid2.text(row, 1));
    const QString error = writeTextLines(*path, lines);
    if (!error.isEmpty())
        showSystemText(form, error);
}

} // namespace sorabako
