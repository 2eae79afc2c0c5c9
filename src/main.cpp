#include "app/commandline.h"
#include "app/qt/japanese.h"
#include "app/qt/look.h"
#include "app/qt/mainwindow.h"
#include "platform/fileerror.h"
#include "platform/platform.h"

#include <QApplication>
#include <QByteArrayList>
#include <QStandardPaths>

#include <cstdio>

#ifdef Q_OS_WIN
#include <QFileInfo>

#include <iterator>
#include <windows.h>
#endif

namespace {

void printLine(std::FILE* stream, const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stream);
}

// A command that prints without a window: its lines and exit 0, or its reason and exit 1.
template <typename Answer> int printAnswer(const Answer& answer) {
    if (!answer.error.isEmpty()) {
        printLine(stderr, answer.error);
        return 1;
    }
    for (const QString& line : answer.lines)
        printLine(stdout, line);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before any display is opened, so --version, --help and a wrong
    // folder work in a terminal without one. Qt's own options are not taken (its environment
    // variables are), so a folder name can never be mistaken for one.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));

    // No organization name: the per-user folder is ~/.local/share/Sorabako, not .../x/Sorabako.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(sorabako::kAppName);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The XDG rule read here rather than by Qt, which takes a relative XDG_DATA_HOME from the
    // current folder and an empty HOME as the root.
    const QString userFolder = sorabako::xdgUserFolder(qgetenv("XDG_DATA_HOME"), qgetenv("HOME"));
#elif defined(Q_OS_WIN)
    // Portable beside an existing Sorabako.ini, else %APPDATA%\Sorabako.
    wchar_t exe[32768];
    const DWORD length = GetModuleFileNameW(nullptr, exe, DWORD(std::size(exe)));
    const QString programFolder =
        QFileInfo(QString::fromWCharArray(exe, int(length))).absolutePath();
    const QString userFolder = sorabako::portableOrUserFolder(
        programFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
#else
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#endif

    const sorabako::StartChoice choice = sorabako::chooseStartFromBytes(arguments, userFolder);
    switch (choice.action) {
    case sorabako::StartChoice::Action::PrintVersion:
        printLine(stdout, QStringLiteral("Sorabako " SORABAKO_VERSION));
        return 0;
    case sorabako::StartChoice::Action::PrintHelp:
        printLine(stdout, sorabako::helpLine(userFolder));
        return 0;
    case sorabako::StartChoice::Action::Refuse:
        printLine(stderr, choice.error);
        return 2;
    case sorabako::StartChoice::Action::Wheel:
        // 組合せ保証 on the terminal: no window, no display needed.
        return printAnswer(sorabako::answerWheel(choice.wheel));
    case sorabako::StartChoice::Action::Popularity:
        return printAnswer(sorabako::answerPopularity(choice.popularity));
    case sorabako::StartChoice::Action::Run:
        break;
    }

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The installed desktop entry and icon, so that desktops show the menu's icon on the window;
    // the window carries the same pictures itself, installed or not.
    QGuiApplication::setDesktopFileName(QStringLiteral(SORABAKO_APP_ID));
    QApplication::setWindowIcon(sorabako::programIcon());
    sorabako::installJapanese(app);
    sorabako::registerFontSubstitutions();
    sorabako::applyClassicLook(app);

    if (!choice.shownFolder.isEmpty())
        sorabako::showFolderAs(choice.folder, choice.shownFolder);
    sorabako::MainWindow window(choice.folder);
    window.show();
    return app.exec();
}
