#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorabako {

namespace {

StartChoice refuse(const QString& japanese, const QString& english, const QString& what) {
    return {StartChoice::Action::Refuse,
            {},
            QStringLiteral("sorabako: %1 / %2: %3").arg(japanese, english, shownArgument(what)),
            {},
            {}};
}

// Whether Qt names the file these bytes name: it reads names as UTF-8.
bool decodesExactly(const QByteArray& bytes) {
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QString absoluteFolder(const QByteArray& value, const char* below) {
    // An absolute path starts at the root; "" and "data" are not one, whatever the current
    // folder happens to be. A name Qt cannot give back would make another folder.
    if (!value.startsWith('/') || !decodesExactly(value))
        return {};
    return QDir::cleanPath(QFile::decodeName(value) + QLatin1String(below));
}

StartChoice useFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰがありません"), QStringLiteral("no such folder"), path);
    if (!info.isDir())
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰではありません"), QStringLiteral("not a folder"), path);
    return {StartChoice::Action::Run, QDir::cleanPath(info.absoluteFilePath()), {}, {}, {}};
}

StartChoice useUserFolder(const QString& userFolder) {
    // Without a name for it the files would land in whatever folder the desktop started us in.
    if (userFolder.isEmpty())
        return refuse(QStringLiteral("ﾃﾞｰﾀ用のﾌｫﾙﾀﾞｰが決まりません"),
                      QStringLiteral("no per-user data folder"),
                      QStringLiteral("HOME, XDG_DATA_HOME (sorabako FOLDER)"));
    if (!QFileInfo::exists(userFolder) && !QDir().mkpath(userFolder))
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰを作れません"),
                      QStringLiteral("cannot make the folder"), userFolder);
    return useFolder(userFolder);
}

#ifdef Q_OS_LINUX
// A folder whose name is not UTF-8 cannot be named through Qt, which would decode its bytes to
// U+FFFD and look for another folder. It is opened by its bytes instead, and the program reaches
// it through the system's name for the open folder, /proc/self/fd/N, which stays valid while the
// program runs (the descriptor is never closed). Messages show the name as its bytes read.
StartChoice useFolderByBytes(const QByteArray& name) {
    QByteArray absolute = name;
    if (!absolute.startsWith('/')) {
        char here[PATH_MAX];
        if (!::getcwd(here, sizeof here))
            return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰがありません"), QStringLiteral("no such folder"),
                          shownBytes(name));
        absolute = QByteArray(here) + '/' + name;
    }
    const QString shown = shownBytes(absolute);
    struct stat info {};
    if (::stat(absolute.constData(), &info) != 0)
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰがありません"), QStringLiteral("no such folder"),
                      shown);
    if (!S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰではありません"), QStringLiteral("not a folder"),
                      shown);
    const int fd = ::open(absolute.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰがありません"), QStringLiteral("no such folder"),
                      shown);
    return {StartChoice::Action::Run, QStringLiteral("/proc/self/fd/%1").arg(fd), {}, shown, {}};
}
#endif

} // namespace

StartChoice chooseStart(const QStringList& arguments, const QString& userFolder) {
    // 組合せ保証 needs no folder and no window: its options are read on their own.
    if (asksForWheel(arguments)) {
        const WheelArguments wheel = parseWheelArguments(arguments);
        if (!wheel.request)
            return {StartChoice::Action::Refuse, {}, wheel.error, {}, {}};
        return {StartChoice::Action::Wheel, {}, {}, {}, *wheel.request};
    }
    // 人気 reads the folder's files and prints, with no window either.
    if (asksForPopularity(arguments)) {
        const PopularityArguments popularity = parsePopularityArguments(arguments, userFolder);
        StartChoice choice;
        if (!popularity.request) {
            choice.action = StartChoice::Action::Refuse;
            choice.error = popularity.error;
        } else {
            choice.action = StartChoice::Action::Popularity;
            choice.popularity = *popularity.request;
        }
        return choice;
    }
    QStringList folders;
    bool optionsEnd = false;
    for (const QString& argument : arguments) {
        if (!optionsEnd && argument == QStringLiteral("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && argument == QStringLiteral("--version")) {
            return {StartChoice::Action::PrintVersion, {}, {}, {}, {}};
        } else if (!optionsEnd &&
                   (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
            return {StartChoice::Action::PrintHelp, {}, {}, {}, {}};
        } else if (!optionsEnd && argument.startsWith(u'-') && argument.size() > 1) {
            return refuse(QStringLiteral("知らないｵﾌﾟｼｮﾝです"), QStringLiteral("unknown option"),
                          argument + QStringLiteral(" (sorabako --help)"));
        } else {
            folders.append(argument);
        }
    }
    if (folders.size() > 1)
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰは1つだけ指定して下さい"),
                      QStringLiteral("give one folder only"), folders.join(u' '));
    if (folders.isEmpty())
        return useUserFolder(userFolder);
    return useFolder(folders.front());
}

QString portableOrUserFolder(const QString& programFolder, const QString& userFolder) {
    const QFileInfo settings(QDir(programFolder).filePath(QStringLiteral("Sorabako.ini")));
    if (!programFolder.isEmpty() && settings.isFile())
        return QDir::cleanPath(programFolder);
    return userFolder;
}

QString xdgUserFolder(const QByteArray& xdgDataHome, const QByteArray& home) {
    if (const QString data = absoluteFolder(xdgDataHome, "/Sorabako"); !data.isEmpty())
        return data;
    return absoluteFolder(home, "/.local/share/Sorabako");
}

StartChoice chooseStartFromBytes(const QByteArrayList& arguments, const QString& userFolder) {
    QStringList decoded;
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        const QByteArray& argument = arguments[k];
        if (decodesExactly(argument)) {
            decoded.append(QFile::decodeName(argument));
            continue;
        }
#ifdef Q_OS_LINUX
        // The folder alone, as "FOLDER" or "-- FOLDER": used by the bytes that name it.
        const bool folderAlone = (arguments.size() == 1 && !argument.startsWith('-')) ||
                                 (arguments.size() == 2 && k == 1 && arguments[0] == "--");
        if (folderAlone)
            return useFolderByBytes(argument);
#endif
        // In a wheel's arguments the bytes are no folder's name: the pool, or another value.
        QStringList lossy;
        for (const QByteArray& a : arguments)
            lossy.append(QString::fromUtf8(a));
        QString shown = shownBytes(argument);
        if (constexpr qsizetype kLongest = 60; shown.size() > kLongest)
            shown = shown.left(kLongest) + u'…';
        if (asksForWheel(lossy)) {
            const bool pool =
                argument.startsWith("--wheel=") || (k > 0 && arguments[k - 1] == "--wheel");
            return {StartChoice::Action::Refuse,
                    {},
                    pool ? QStringLiteral("sorabako: プールが UTF-8 ではありません / "
                                          "the pool is not UTF-8: %1")
                               .arg(shown)
                         : QStringLiteral("sorabako: 引数が UTF-8 ではありません / "
                                          "not a UTF-8 argument: %1")
                               .arg(shown),
                    {},
                    {}};
        }
        return {StartChoice::Action::Refuse,
                {},
                QStringLiteral("sorabako: ﾌｫﾙﾀﾞｰ名が UTF-8 ではありません / "
                               "not a UTF-8 name: %1")
                    .arg(shown),
                {},
                {}};
    }
    return chooseStart(decoded, userFolder);
}

QString helpLine(const QString& userFolder) {
    return QStringLiteral("usage: sorabako [FOLDER] | --version | --help | "
                          "--wheel POOL --match M --if T [--seconds S] | "
                          "--popularity [--folder FOLDER] LINE...  "
                          "(ﾌｫﾙﾀﾞｰを省略すると / without FOLDER: %1)")
        .arg(userFolder.isEmpty() ? QStringLiteral("ﾃﾞｰﾀ用のﾌｫﾙﾀﾞｰが決まりません / none")
                                  : shownArgument(userFolder));
}

} // namespace sorabako
