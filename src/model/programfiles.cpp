/*
 * Keeps a table of the program's own start-folder files, each with what it is to the player, and
 * uses it to refuse a save target that is one of them. A path matches either by its name inside
 * the start folder or by resolving to the same existing file as one of them. `askSaveTarget` runs
 * the platform's file dialog with this test until an allowed path or a cancel comes back, and
 * `saveCsvLines` builds the CSV save on top of it.
 */
#include "model/programfiles.h"

#include "model/form1.h"
#include "model/historyfile.h"
#include "model/settings.h"
#include "platform/fileerror.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace sorabako {

namespace {

struct ProgramFile {
    QString name;
    QString what; // what the file is to the player
};

// A function-local static, built on first call. Its order is the order `programFileNames()`
// returns.
const std::vector<ProgramFile>& programFiles() {
    static const std::vector<ProgramFile> files = {
        {kHistoryFileName, QStringLiteral("当選番号の履歴ﾌｧｲﾙ")},
        {kSettingsFileName, QStringLiteral("環境設定ﾌｧｲﾙ")},
        {kPrintFileName, QStringLiteral("印刷(Excel等)用のﾌｧｲﾙ")},
        {kLedgerFileName, QStringLiteral("購入の記録ﾌｧｲﾙ")},
        {kPrizeFileName, QStringLiteral("当せん金の記録ﾌｧｲﾙ")},
    };
    return files;
}

// Goes through UTF-16 so that names outside ASCII reach the file system as they are.
std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Both name something that exists and it is one file (a link, a second name of it, or a name
// that a case-blind file system takes as the same).
bool sameExistingFile(const QString& a, const QString& b) {
    // The error_code overload does not throw; when a path does not exist the result is false.
    std::error_code error;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), error) && !error;
}

// Compares without regard to case on Windows and macOS, whose file systems are case-blind by
// default, and exactly elsewhere.
bool sameName(const QString& a, const QString& b) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

const QStringList& programFileNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const ProgramFile& file : programFiles())
            list.append(file.name);
        return list;
    }();
    return names;
}

QString programFileAt(const QString& path, const QString& startdir) {
    // With no start folder or no path, nothing can match.
    if (startdir.isEmpty() || path.isEmpty())
        return {};
    const QFileInfo chosen(path);
    // The folder is compared by file identity, so another spelling of the start folder still
    // counts. The name test then also catches a file that does not exist yet, such as "KOUNYU.TXT"
    // on Windows. The second test catches a link or another name for one of the files, from any
    // folder.
    const bool inStartFolder = sameExistingFile(chosen.absolutePath(), startdir);
    for (const ProgramFile& file : programFiles()) {
        const QString own = QDir(startdir).filePath(file.name);
        if ((inStartFolder && sameName(chosen.fileName(), file.name)) ||
            sameExistingFile(path, own))
            return file.name;
    }
    return {};
}

QString saveTargetRefusal(const QString& path, const QString& startdir) {
    const QString name = programFileAt(path, startdir);
    if (name.isEmpty())
        return {};
    QString what;
    // Each name stands in the table once, so this finds at most one description.
    for (const ProgramFile& file : programFiles())
        if (file.name == name)
            what = file.what;
    return QStringLiteral("「%1」は Sorabako の%2なので、ここには保存できません。\r"
                          "別の名前を付けて保存して下さい。")
        .arg(shownPath(QFileInfo(path).absoluteFilePath()), what);
}

std::optional<QString> askSaveTarget(Platform& platform, FileDialogSetup setup,
                                     const QString& startdir,
                                     const std::function<QString(const QString&)>& finish) {
    // `finish` is applied only when one was given; otherwise the dialog's answer is used as it is.
    const auto finished = [finish](const QString& chosen) {
        return finish ? finish(chosen) : chosen;
    };
    // The dialog itself turns such a name away before its own overwrite question, where it can.
    setup.refusal = [finished, startdir](const QString& chosen) {
        // The dialog judges the same finished path as the loop below does, so both give the same
        // refusal.
        return saveTargetRefusal(finished(chosen), startdir);
    };
    for (;;) {
        const std::optional<QString> chosen = platform.fileDialog(setup);
        // A cancel, an empty answer, or a path without a file name ends the question with no
        // result.
        if (!chosen || chosen->isEmpty() || QFileInfo(*chosen).fileName().isEmpty())
            return std::nullopt;
        const QString path = finished(*chosen);
        const QString refusal = saveTargetRefusal(path, startdir);
        if (refusal.isEmpty())
            return path;
        platform.messageBox(refusal, MsgButtons::Ok, MsgIcon::Error);
        // Opens again where the player was.
        setup.initialFolder = QFileInfo(path).absolutePath();
    }
}

void saveCsvLines(Platform& platform, const QString& title, const QStringList& lines,
                  const QString& startdir, const QString& datadir) {
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Mode::Save;
    setup.title = title;
    setup.initialFolder = fileDialogFolder(datadir, startdir);
    setup.defaultSuffix = QStringLiteral("csv");
    setup.filters = {QStringLiteral("csv(*.csv)"), QStringLiteral("全て (*)")};
    setup.confirmOverwrite = true;
    // No `finish` is passed, so the refusal is judged on the dialog's answer as returned, with any
    // suffix handling left to the dialog's `defaultSuffix`.
    const std::optional<QString> chosen = askSaveTarget(platform, setup, startdir);
    if (!chosen)
        return;
    // An empty result from `writeTextLines` means the lines were written; any other text is shown
    // to the player.
    if (const QString error = writeTextLines(*chosen, lines); !error.isEmpty())
        platform.messageBox(error, MsgButtons::Ok, MsgIcon::Error);
}

} // namespace sorabako
