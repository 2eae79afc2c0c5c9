#include "app/commandline.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

using Action = StartChoice::Action;

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        dir.write(QStringLiteral("a file"), "x");
        EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sora bako/当選")));
        EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("-dash")));
    }
    // The per-user folder as the desktop names it; not there before the first start.
    QString userFolder() const { return dir.file(QStringLiteral("home/.local/share/Sorabako")); }

    test::TempFolder dir;
};

} // namespace

TEST_F(CommandLineTest, ChoosesTheFolderOrRefusesWithOneLine) {
    const QString sub = dir.file(QStringLiteral("Sora bako/当選"));
    struct Case {
        const char* name;
        QStringList arguments;
        Action action;
        QString folder;        // Run: the folder chosen
        QString errorContains; // Refuse: what the line must name
    };
    const Case cases[] = {
        {"no argument: the per-user folder", {}, Action::Run, userFolder(), {}},
        {"a folder", {sub}, Action::Run, sub, {}},
        {"a folder with a trailing slash", {sub + u'/'}, Action::Run, sub, {}},
        {"a folder after --",
         {QStringLiteral("--"), dir.file(QStringLiteral("-dash"))},
         Action::Run,
         dir.file(QStringLiteral("-dash")),
         {}},
        {"--version", {QStringLiteral("--version")}, Action::PrintVersion, {}, {}},
        {"--help", {QStringLiteral("--help")}, Action::PrintHelp, {}, {}},
        {"-h", {QStringLiteral("-h")}, Action::PrintHelp, {}, {}},
        {"--version wins over a wrong folder",
         {dir.file(QStringLiteral("nowhere")), QStringLiteral("--version")},
         Action::PrintVersion,
         {},
         {}},
        {"a folder that does not exist",
         {dir.file(QStringLiteral("nowhere"))},
         Action::Refuse,
         {},
         QStringLiteral("ﾌｫﾙﾀﾞｰがありません / no such folder: ") +
             dir.file(QStringLiteral("nowhere"))},
        {"a file",
         {dir.file(QStringLiteral("a file"))},
         Action::Refuse,
         {},
         QStringLiteral("ﾌｫﾙﾀﾞｰではありません / not a folder: ") +
             dir.file(QStringLiteral("a file"))},
        {"an empty name", {QString()}, Action::Refuse, {}, QStringLiteral("no such folder")},
        {"two folders", {sub, dir.path()}, Action::Refuse, {}, QStringLiteral("one folder")},
        {"an unknown option",
         {QStringLiteral("--verbose")},
         Action::Refuse,
         {},
         QStringLiteral("unknown option: --verbose")},
        {"a Qt option is not taken",
         {QStringLiteral("-platform"), QStringLiteral("offscreen")},
         Action::Refuse,
         {},
         QStringLiteral("unknown option: -platform")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartChoice choice = chooseStart(c.arguments, userFolder());
        EXPECT_EQ(choice.action, c.action);
        EXPECT_EQ(choice.folder, c.folder);
        if (c.action == Action::Refuse) {
            EXPECT_TRUE(choice.error.startsWith(QStringLiteral("sorabako: ")))
                << choice.error.toStdString();
            EXPECT_TRUE(choice.error.contains(c.errorContains)) << choice.error.toStdString();
            EXPECT_FALSE(choice.error.contains(u'\n'));
        } else {
            EXPECT_EQ(choice.error, QString());
        }
    }
}

TEST_F(CommandLineTest, ARelativeFolderIsTakenFromTheCurrentFolderAndMadeAbsolute) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const StartChoice choice = chooseStart({QStringLiteral("Sora bako/../Sora bako/当選")}, {});
    QDir::setCurrent(previous);
    EXPECT_EQ(choice.action, Action::Run);
    EXPECT_EQ(choice.folder, dir.file(QStringLiteral("Sora bako/当選")));
}

TEST_F(CommandLineTest, ThePerUserFolderIsMadeOnFirstStartAndNeverReplacedByAnother) {
    ASSERT_FALSE(QFileInfo::exists(userFolder()));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const StartChoice choice = chooseStart({}, userFolder());
        EXPECT_EQ(choice.action, Action::Run);
        EXPECT_EQ(choice.folder, userFolder());
        EXPECT_TRUE(QFileInfo(userFolder()).isDir());
    }

    struct Case {
        const char* name;
        QString userFolder;
        QString errorContains;
    };
    const Case cases[] = {
        // Never the current folder (the home folder, from a menu) in its stead.
        {"no name for it", QString(), QStringLiteral("no per-user data folder")},
        {"a file in its place", dir.file(QStringLiteral("a file")),
         QStringLiteral("not a folder: ") + dir.file(QStringLiteral("a file"))},
        {"under a file", dir.file(QStringLiteral("a file/Sorabako")),
         QStringLiteral("cannot make the folder: ") + dir.file(QStringLiteral("a file/Sorabako"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartChoice choice = chooseStart({}, c.userFolder);
        EXPECT_EQ(choice.action, Action::Refuse);
        EXPECT_EQ(choice.folder, QString());
        EXPECT_TRUE(choice.error.contains(c.errorContains)) << choice.error.toStdString();
    }
}

TEST_F(CommandLineTest, HelpIsOneLineNamingThePerUserFolder) {
    const QString help = helpLine(userFolder());
    EXPECT_TRUE(help.startsWith(QStringLiteral("usage: sorabako [FOLDER]")));
    EXPECT_TRUE(help.contains(userFolder()));
    EXPECT_FALSE(help.contains(u'\n'));
}
