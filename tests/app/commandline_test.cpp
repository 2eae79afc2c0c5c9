/*
 * Tests how chooseStart turns the program's arguments into one choice: run in a folder, print the
 * version or help, or refuse with a single line starting "sorabako: ". The fixture's temporary
 * folder holds a file, a folder whose name has a space and non-ASCII text, and a folder whose name
 * starts with a dash, and the per-user folder it names does not exist until a start makes it.
 * Other tests cover relative folders, control characters escaped in refusals, folder names given
 * as bytes that are not UTF-8, the Windows choice between the program's folder and the per-user
 * one, the XDG rule for the per-user folder, and the help line.
 */
#include "app/commandline.h"
#include "platform/fileerror.h"
#include "platform/savefile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace sorabako;

namespace {

using Action = StartChoice::Action;

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        // The file is there for the cases that must refuse a file named as a folder.
        dir.write(QStringLiteral("a file"), "x");
        EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sora bako/当選")));
        // A name starting with a dash can be taken as a folder only after "--", otherwise it reads
        // as an option.
        EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("-dash")));
    }
    // The per-user folder as the desktop names it; not there before the first start.
    QString userFolder() const { return dir.file(QStringLiteral("home/.local/share/Sorabako")); }

    test::TempFolder dir;
};

} // namespace

// Each case passes the fixture's per-user folder, which is what a start with no folder argument
// must choose.
TEST_F(CommandLineTest, ChoosesTheFolderOrRefusesWithOneLine) {
    const QString sub = dir.file(QStringLiteral("Sora bako/当選"));
    struct Case {
        const char* name;
        QStringList arguments;
        Action action;
        QString folder;        // Run: the folder chosen
        QString errorContains; // Refuse: what the line must name
    };
    // Note that --version is taken even when a folder that does not exist comes first, and that a
    // Qt option like -platform is refused like any other unknown option.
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
        // For a Run the folder must equal the expected one exactly, so a trailing slash has to be
        // removed; for any other action the folder stays empty.
        const StartChoice choice = chooseStart(c.arguments, userFolder());
        EXPECT_EQ(choice.action, c.action);
        EXPECT_EQ(choice.folder, c.folder);
        if (c.action == Action::Refuse) {
            // Every refusal starts with the program's name and stays on one line, so it can be
            // printed as a single line of standard error.
            EXPECT_TRUE(choice.error.startsWith(QStringLiteral("sorabako: ")))
                << choice.error.toStdString();
            EXPECT_TRUE(choice.error.contains(c.errorContains)) << choice.error.toStdString();
            EXPECT_FALSE(choice.error.contains(u'\n'));
        } else {
            // A choice that is not a refusal carries no error text at all.
            EXPECT_EQ(choice.error, QString());
        }
    }
}

TEST_F(CommandLineTest, ARelativeFolderIsTakenFromTheCurrentFolderAndMadeAbsolute) {
    // These folders test that "-" is a name and that a second "--" is a name, not another
    // separator.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("-")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("--")));
    struct Case {
        const char* name;
        QStringList arguments;
        QString folder;
    };
    const Case cases[] = {
        {"a relative path",
         {QStringLiteral("Sora bako/../Sora bako/当選")},
         dir.file(QStringLiteral("Sora bako/当選"))},
        {"a folder named -", {QStringLiteral("-")}, dir.file(QStringLiteral("-"))},
        {"a second -- is a folder",
         {QStringLiteral("--"), QStringLiteral("--")},
         dir.file(QStringLiteral("--"))},
        {"- after --", {QStringLiteral("--"), QStringLiteral("-")}, dir.file(QStringLiteral("-"))},
    };
    // The current folder is process-wide, so it is saved here and restored after the cases.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty per-user folder is enough here, since every case names a folder.
        const StartChoice choice = chooseStart(c.arguments, {});
        EXPECT_EQ(choice.action, Action::Run) << choice.error.toStdString();
        EXPECT_EQ(choice.folder, c.folder);
    }
    // The current folder is restored so later tests do not resolve paths against the temporary
    // one.
    QDir::setCurrent(previous);
}

TEST_F(CommandLineTest, ARefusalStaysOneLineAndShowsControlCharactersEscaped) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("no\nwhere"), QStringLiteral("no\\nwhere")},
        {QStringLiteral("no\r\nwhere"), QStringLiteral("no\\r\\nwhere")},
        {QStringLiteral("tab\there"), QStringLiteral("tab\\there")},
        {QStringLiteral("\x1b[31mred"), QStringLiteral("\\x1b[31mred")},
        {QStringLiteral("del\x7f"), QStringLiteral("del\\x7f")},
        {QStringLiteral("next\u0085line"), QStringLiteral("next\\x85line")},
        {QStringLiteral("line\u2028sep"), QStringLiteral("line\\u2028sep")},
        {QStringLiteral("データ"), QStringLiteral("データ")},
    };
    for (const auto& [argument, shown] : cases) {
        SCOPED_TRACE(shown.toStdString());
        EXPECT_EQ(shownArgument(argument), shown);
        // The name goes through dir.file, so the refusal shows the whole absolute path with only
        // the last part escaped.
        const StartChoice choice = chooseStart({dir.file(argument)}, {});
        EXPECT_EQ(choice.action, Action::Refuse);
        EXPECT_EQ(choice.error, QStringLiteral("sorabako: ﾌｫﾙﾀﾞｰがありません / no such folder: ") +
                                    dir.path() + u'/' + shown);
    }
    // Options too, and two folders at once.
    EXPECT_TRUE(chooseStart({QStringLiteral("--a\nb")}, {})
                    .error.endsWith(QStringLiteral("unknown option: --a\\nb (sorabako --help)")));
    // With two arguments, the refusal escapes the extra one it names.
    EXPECT_TRUE(chooseStart({dir.path(), QStringLiteral("x\ny")}, {})
                    .error.endsWith(QStringLiteral(" x\\ny")));
}

TEST_F(CommandLineTest, AFolderNamedInBytesThatAreNotUtf8IsUsedByThoseBytes) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows names files in UTF-16: a name cannot be bytes that are not text";
#else
    // "Données" as Latin-1 bytes: Qt would look for "Donn\uFFFDes", another folder.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/Donn\xE9"
                                                              "es";
    // The shown name writes the byte that is not UTF-8 as a lowercase \x escape.
    const QString shown = dir.path() + QStringLiteral("/Donn\\xe9es");
    // Valid UTF-8 such as "é" decodes, while a lone 0xFF and a truncated three-byte sequence are
    // each shown byte by byte.
    EXPECT_EQ(shownBytes("a\xC3\xA9\n\xFF\xE3\x81"), QStringLiteral("aé\\n\\xff\\xe3\\x81"));

    // Not there yet, or a file: refused by the name as its bytes read.
    const StartChoice missing = chooseStartFromBytes(QByteArrayList{latin1}, {});
    EXPECT_EQ(missing.action, Action::Refuse);
    EXPECT_EQ(missing.error,
              QStringLiteral("sorabako: ﾌｫﾙﾀﾞｰがありません / no such folder: ") + shown);

    // The folder is made through the POSIX call with the raw bytes, so it exists under exactly
    // that name.
    ASSERT_EQ(::mkdir(latin1.constData(), 0755), 0);
    // The name must be taken the same way alone and after "--".
    for (const QByteArrayList& arguments : {QByteArrayList{latin1}, QByteArrayList{"--", latin1}}) {
        const StartChoice chosen = chooseStartFromBytes(arguments, {});
        ASSERT_EQ(chosen.action, Action::Run) << chosen.error.toStdString();
        EXPECT_EQ(chosen.shownFolder, shown);
        // The program's files land in that very folder.
        const QString ini = chosen.folder + QStringLiteral("/Sorabako.ini");
        ASSERT_TRUE(saveFile(ini, "[ Sorabako ]\r\n").ok());
        struct stat info {};
        // stat on the raw byte path proves the file was written inside the folder with the byte
        // name.
        EXPECT_EQ(::stat((latin1 + "/Sorabako.ini").constData(), &info), 0);
        ASSERT_EQ(::unlink((latin1 + "/Sorabako.ini").constData()), 0);

        // showFolderAs makes file error texts name the folder in its shown form; the empty call
        // after the check resets it for the tests that follow.
        showFolderAs(chosen.folder, chosen.shownFolder);
        EXPECT_EQ(fileErrorText(FileAction::Read, chosen.folder + QStringLiteral("/atarimgrp.txt"),
                                ENOENT),
                  QStringLiteral("「") + shown +
                      QStringLiteral("/atarimgrp.txt」を読めませんでした。\r") +
                      errorReasonText(ENOENT));
        showFolderAs({}, {});
    }
    // With other arguments, or as an option, such bytes are refused.
    for (const QByteArrayList& arguments :
         {QByteArrayList{latin1, "x"}, QByteArrayList{"--x\xE9"}}) {
        const StartChoice refused = chooseStartFromBytes(arguments, {});
        EXPECT_EQ(refused.action, Action::Refuse);
        EXPECT_TRUE(refused.error.contains(QStringLiteral("not a UTF-8 name")))
            << refused.error.toStdString();
    }
    // UTF-8 names go on as before.
    const QByteArray utf8 = QFile::encodeName(dir.file(QStringLiteral("Sora bako/当選")));
    const StartChoice chosen = chooseStartFromBytes(QByteArrayList{utf8}, {});
    EXPECT_EQ(chosen.action, Action::Run);
    EXPECT_EQ(chosen.folder, dir.file(QStringLiteral("Sora bako/当選")));
    // A UTF-8 name needs no shown form, so shownFolder stays empty.
    EXPECT_EQ(chosen.shownFolder, QString());
#endif
}

TEST_F(CommandLineTest, OnWindowsTheProgramsFolderServesWhenItHoldsASettingsFile) {
    const QString user = dir.file(QStringLiteral("AppData/Roaming/Sorabako"));
    // The program's folder without a settings file gives the per-user folder, and so does an empty
    // program folder.
    EXPECT_EQ(portableOrUserFolder(dir.path(), user), user);
    EXPECT_EQ(portableOrUserFolder(QString(), user), user);
    // A folder named Sorabako.ini is no settings file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Sorabako.ini")));
    EXPECT_EQ(portableOrUserFolder(dir.path(), user), user);
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("Sorabako.ini")));
    // A regular file named Sorabako.ini makes the program's folder the one used, with its trailing
    // slash removed.
    dir.write(QStringLiteral("Sorabako.ini"), "[ Sorabako の環境ﾌｧｲﾙ ]\r\n");
    EXPECT_EQ(portableOrUserFolder(dir.path() + u'/', user), dir.path());
}

// The per-user folder is XDG_DATA_HOME/Sorabako when that value is absolute, otherwise
// HOME/.local/share/Sorabako when HOME is absolute, and no folder at all when neither is usable.
TEST(XdgUserFolder, FollowsTheXdgRule) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the player's files in %APPDATA%, not in XDG folders";
#endif
    struct Case {
        const char* name;
        QByteArray xdgDataHome;
        QByteArray home;
        QString folder;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/srv/data", "/home/u", QStringLiteral("/srv/data/Sorabako")},
        {"XDG_DATA_HOME with slashes to clean", "/srv//data/", "/home/u",
         QStringLiteral("/srv/data/Sorabako")},
        {"XDG_DATA_HOME unset", "", "/home/u", QStringLiteral("/home/u/.local/share/Sorabako")},
        {"a relative XDG_DATA_HOME is ignored", "data", "/home/u",
         QStringLiteral("/home/u/.local/share/Sorabako")},
        {"a home of / ", "", "/", QStringLiteral("/.local/share/Sorabako")},
        {"no HOME", "", "", QString()},
        {"a relative HOME", "", "home/u", QString()},
        {"both relative", "data", "home/u", QString()},
        {"no HOME but XDG_DATA_HOME", "/srv/data", "", QStringLiteral("/srv/data/Sorabako")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(xdgUserFolder(c.xdgDataHome, c.home), c.folder);
    }
    // A home Qt cannot name is no folder to use: a folder of another name would be made.
    EXPECT_EQ(xdgUserFolder({}, "/home/Andr\xE9"), QString());
    EXPECT_EQ(xdgUserFolder("/srv/Donn\xE9"
                            "es",
                            "/home/u"),
              QStringLiteral("/home/u/.local/share/Sorabako"));
    // With no folder the refusal says which settings decide it.
    const StartChoice choice = chooseStart({}, xdgUserFolder({}, {}));
    EXPECT_EQ(choice.action, Action::Refuse);
    EXPECT_TRUE(
        choice.error.contains(QStringLiteral("no per-user data folder: HOME, XDG_DATA_HOME")))
        << choice.error.toStdString();
}

TEST_F(CommandLineTest, ThePerUserFolderIsMadeOnFirstStartAndNeverReplacedByAnother) {
    // The fixture never makes this folder, so the first start is the one that creates it.
    ASSERT_FALSE(QFileInfo::exists(userFolder()));
    // The second start must find and use the folder the first one made.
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
    // In each case the start refuses instead of falling back to another folder, and leaves the
    // folder empty.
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
    // The help names the per-user folder passed in, so it shows where files go when no folder is
    // given.
    const QString help = helpLine(userFolder());
    EXPECT_TRUE(help.startsWith(QStringLiteral("usage: sorabako [FOLDER]")));
    EXPECT_TRUE(help.contains(userFolder()));
    EXPECT_FALSE(help.contains(u'\n'));
}
