#include "app/commandline.h"

#include <QDir>
#include <QFileInfo>

namespace sorabako {

namespace {

StartChoice refuse(const QString& japanese, const QString& english, const QString& what) {
    return {StartChoice::Action::Refuse,
            {},
            QStringLiteral("sorabako: %1 / %2: %3").arg(japanese, english, what)};
}

StartChoice useFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰがありません"), QStringLiteral("no such folder"), path);
    if (!info.isDir())
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰではありません"), QStringLiteral("not a folder"), path);
    return {StartChoice::Action::Run, QDir::cleanPath(info.absoluteFilePath()), {}};
}

StartChoice useUserFolder(const QString& userFolder) {
    // Without a name for it the files would land in whatever folder the desktop started us in.
    if (userFolder.isEmpty())
        return refuse(QStringLiteral("ﾃﾞｰﾀ用のﾌｫﾙﾀﾞｰが決まりません"),
                      QStringLiteral("no per-user data folder"), QStringLiteral("-"));
    if (!QFileInfo::exists(userFolder) && !QDir().mkpath(userFolder))
        return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰを作れません"),
                      QStringLiteral("cannot make the folder"), userFolder);
    return useFolder(userFolder);
}

} // namespace

StartChoice chooseStart(const QStringList& arguments, const QString& userFolder) {
    QStringList folders;
    bool optionsEnd = false;
    for (const QString& argument : arguments) {
        if (!optionsEnd && argument == QStringLiteral("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && argument == QStringLiteral("--version")) {
            return {StartChoice::Action::PrintVersion, {}, {}};
        } else if (!optionsEnd &&
                   (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
            return {StartChoice::Action::PrintHelp, {}, {}};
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

QString helpLine(const QString& userFolder) {
    return QStringLiteral("usage: sorabako [FOLDER] | --version | --help  "
                          "(ﾌｫﾙﾀﾞｰを省略すると / without FOLDER: %1)")
        .arg(userFolder);
}

} // namespace sorabako
