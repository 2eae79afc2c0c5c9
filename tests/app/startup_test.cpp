/*
 * Checks startup(form, folder), which reads the settings file in the given folder, or writes a
 * fresh one there, and fills the form's four paths. It also draws the empty start view and reports
 * each outcome through the fake platform. Further tests cover an unreadable or unwritable file,
 * and the removal of interrupted save files left beside the program's files. Others cover
 * hasdata(), the exit prompt, and a maker command run after a first start. Each test's form starts
 * with no start folder; startup sets it.
 */
#include "app/settingsfile.h"
#include "app/startup.h"
#include "fakeplatform.h"
#include "history/loader.h"
#include "makers/weak.h"
#include "model/form1.h"
#include "platform/fileerror.h"
#include "platform/savefile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using namespace sorabako;

namespace {

class StartupTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

// The expected bytes of a freshly written settings file: a header line, then four keys with empty
// values, each ended by CR LF.
QByteArray cp932Settings() {
    return QByteArray("[ Sorabako \x82\xcc\x8a\xc2\x8b\xab\xcc\xa7\xb2\xd9 ]\r\n"
                      "Your editor=\r\n"
                      "Your data dirctory=\r\n"
                      "Your calcsoft=\r\n"
                      "Your browser=\r\n");
}

} // namespace

// A first start is no error: one welcome that says where the settings file now is and how the
// draws get there, and every command works in the same run.
TEST_F(StartupTest, FirstRunWritesFiveLinesSaysWhereAndHowToGetTheDrawsAndLeavesNoErrorMode) {
    // A first start shows one OK box titled with the program's name, writes the file and leaves no
    // error mode.
    startup(form, dir.path());
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(platform.shown[0].title, QStringLiteral("Sorabako"));
    // The prompt separates its lines with bare CR and names the folder through shownPath.
    EXPECT_EQ(platform.shown[0].prompt,
              QStringLiteral("設定ﾌｧｲﾙ Sorabako.ini を作りました。ﾌｫﾙﾀﾞｰ:\r") +
                  shownPath(dir.path()) +
                  QStringLiteral("\r\r当選番号の atarimgrp.txt ﾌｧｲﾙも、このﾌｫﾙﾀﾞｰに置きます。\r"
                                 "当選番号は「当選番号の取り込み」(Ctrl+R) で結果表から取り込むか、"
                                 "「当選番号の追加」(Ctrl+N) で1回ずつ追加して下さい。"));
    EXPECT_EQ(dir.read(kSettingsFileName), cp932Settings());
    EXPECT_TRUE(form.msg.isEmpty());
    EXPECT_EQ(form.editdir, QString());
    EXPECT_EQ(form.startdir, dir.path());
    // The fake platform records one seeding during startup.
    EXPECT_EQ(platform.seeds, 1);
}

TEST_F(StartupTest, FirstRunBesideAHistoryOnlySaysWhereTheSettingsAre) {
    dir.write(kHistoryFileName, test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5, 6")}));
    startup(form, dir.path());
    // With a history file already present, the draws hint is left out and only the folder is
    // named.
    EXPECT_EQ(platform.messages(),
              QStringList{QStringLiteral("設定ﾌｧｲﾙ Sorabako.ini を作りました。ﾌｫﾙﾀﾞｰ:\r") +
                          shownPath(dir.path())});
    EXPECT_TRUE(form.msg.isEmpty());
}

// Through the real start-up: an empty folder, a maker at once (the history is missing: said,
// nothing ends, the list and the memo stay), then the history arrives and the same maker works
// in the same run.
TEST_F(StartupTest, AfterAFirstStartAMakerSaysTheHistoryIsMissingThenWorksOnceItIsThere) {
    startup(form, dir.path());
    platform.shown.clear();
    // A memo and one list row are set so the test can show the failed maker leaves both untouched.
    form.Text1.text = QStringLiteral("簡易メモ\r\n買う日: 金曜");
    test::setListRows(form, {QStringLiteral(" 1, 2, 3, 4, 5")});
    weakRandom1Command(form);
    // The missing history is reported once, and the program is not asked to close.
    EXPECT_EQ(platform.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    EXPECT_FALSE(form.closeRequested);
    EXPECT_EQ(test::listRows(form)[0], QStringLiteral(" 1, 2, 3, 4, 5"));
    EXPECT_EQ(form.Text1.text, QStringLiteral("簡易メモ\r\n買う日: 金曜"));

    // A real 1400-draw history file is copied in while the same form stays running.
    QFile real(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    dir.write(kHistoryFileName, real.readAll());
    platform.shown.clear();
    platform.seeded = true;
    platform.answers.push_back(MsgAnswer::Ok); // clear the list
    weakRandom1Command(form);
    // The only message is the clear-list confirmation, answered OK from the queued answers.
    EXPECT_EQ(platform.messages(), QStringList{QStringLiteral("ﾃﾞｰﾀを消去しますか？")});
    EXPECT_EQ(form.maxn, 1400);
    for (const QString& row : test::listRows(form))
        EXPECT_EQ(row.size(), 14);
}

TEST_F(StartupTest, ReadsValuesByPositionAfterTheFirstEquals) {
    // Lines are taken by position after the header. "/data/a=b" keeps everything after its first
    // '='. The line with no '=' is taken whole as calcdir. The empty browser value stays empty,
    // and the sixth and seventh lines are ignored.
    dir.write(kSettingsFileName, "[ header ]\r\nYour editor=/usr/bin/ed\r\n"
                                 "Your data dirctory=/data/a=b\r\nno equals here\r\n"
                                 "Your browser=\r\nsixth=x\r\nseventh=ignored\r\n");
    startup(form, dir.path());
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_TRUE(form.msg.isEmpty());
    EXPECT_EQ(form.editdir, QStringLiteral("/usr/bin/ed"));
    EXPECT_EQ(form.datadir, QStringLiteral("/data/a=b"));
    EXPECT_EQ(form.calcdir, QStringLiteral("no equals here"));
    EXPECT_EQ(form.browsdir, QString());
}

TEST_F(StartupTest, FewerLinesLeaveTheMissingPathsEmpty) {
    // LF endings and a missing final newline are accepted, and the absent lines leave empty paths.
    dir.write(kSettingsFileName, "[ header ]\nYour editor=vi");
    startup(form, dir.path());
    EXPECT_EQ(form.editdir, QStringLiteral("vi"));
    EXPECT_EQ(form.datadir, QString());
    EXPECT_EQ(form.calcdir, QString());
    EXPECT_EQ(form.browsdir, QString());
}

TEST_F(StartupTest, ASettingsFileThatCannotBeMadeIsReportedOnceAndStartsWithEmptyPaths) {
    // Only the failure is told: on a first start the missing file is expected, not an error.
    const QString missing = dir.file(QStringLiteral("no-such-folder"));
    // A start folder that does not exist makes the save fail with ENOENT. msg.isOne() then shows
    // the form in its error mode, yet the start view is still drawn.
    startup(form, missing);
    EXPECT_EQ(platform.messages(),
              QStringList{fileErrorText(FileAction::Save, settingsPath(missing), ENOENT)});
    EXPECT_TRUE(form.msg.isOne());
    EXPECT_EQ(form.editdir, QString());
    EXPECT_EQ(form.MSFlexGrid2.text(0, 1), QStringLiteral("組合せデータ"));

    platform.shown.clear();
    {
        // The SaveFault object makes the write step fail with ENOSPC for as long as it exists, and
        // no settings file is left behind.
        const SaveFault full(SaveStep::Write, ENOSPC);
        startup(form, dir.path());
    }
    EXPECT_EQ(platform.messages(),
              QStringList{fileErrorText(FileAction::Save, settingsPath(dir.path()), ENOSPC)});
    EXPECT_FALSE(QFileInfo::exists(settingsPath(dir.path())));
}

TEST_F(StartupTest, StartViewShowsTheEmptyListAndHidesEveryPanel) {
    dir.write(kSettingsFileName, cp932Settings());
    startup(form, dir.path());
    EXPECT_EQ(form.MSFlexGrid2.text(0, 1), QStringLiteral("組合せデータ"));
    for (int i = 1; i <= 10; ++i) {
        // Rows 1 to 10 are labelled by letter: i = 1 gives "A", and i = 10 gives "J".
        EXPECT_EQ(form.MSFlexGrid2.text(i, 0), QString(QChar(u'A' + i - 1)));
        EXPECT_EQ(form.MSFlexGrid2.text(i, 1), QString());
    }
    EXPECT_EQ(form.MSFlexGrid2.colWidth(0), 340);
    EXPECT_EQ(form.MSFlexGrid2.colWidth(1), 2160);
    EXPECT_EQ(form.MSFlexGrid2.colAlignment(1), CellAlign::Center);
    EXPECT_TRUE(form.MSFlexGrid2.visible());
    EXPECT_TRUE(form.Command1Visible);
    EXPECT_EQ(form.Label4.caption, QString());
    for (const GridModel* g :
         {&form.MSFlexGrid1, &form.MSFlexGrid3, &form.MSFlexGrid4, &form.MSFlexGrid5})
        EXPECT_FALSE(g->visible());
    EXPECT_FALSE(form.Label1.visible);
    EXPECT_FALSE(form.Label2.visible);
    EXPECT_FALSE(form.Command2Visible || form.Frame1Visible || form.Frame2Visible ||
                 form.Frame4Visible);
    EXPECT_EQ(form.Text1.text, QStringLiteral("簡易メモ\r\n"));
    // Only the header row holds text, so hasdata() counts no data.
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.maxn.has_value());
}

TEST_F(StartupTest, HasdataSeesAnyFilledRowEvenBlanks) {
    // A single space in the last row counts as data.
    form.MSFlexGrid2.setText(10, 1, QStringLiteral(" "));
    EXPECT_EQ(form.hasdata(), 1);
    form.MSFlexGrid2.setText(10, 1, QString());
    form.MSFlexGrid2.setText(0, 1, QStringLiteral("組合せデータ"));
    // Text in the header row alone is not counted.
    EXPECT_EQ(form.hasdata(), 0);
}

TEST_F(StartupTest, ExitAsksAndOnlyOkEndsTheProgram) {
    // Answers are used in order: the first call gets Cancel and the second gets OK.
    platform.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    exitCommand(form);
    // One prompt is checked before the second call.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].prompt, QStringLiteral(" 終了します。 よろしいですか？"));
    EXPECT_EQ(platform.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::None);
    EXPECT_FALSE(form.closeRequested);
    EXPECT_TRUE(form.msg.isEmpty());
    exitCommand(form);
    EXPECT_TRUE(form.closeRequested);
}

TEST_F(StartupTest, AnUnreadableSettingsFileIsReportedAndLeftAsItIs) {
    // Run as any user: what cannot be read here is a folder, a dangling link or bytes in no
    // known code.
    enum class Kind { ForeignBytes, Folder, DanglingLink };
    const QByteArray foreign("Your editor=\x80\r\n");
#ifdef Q_OS_WIN
    const Kind kinds[] = {Kind::ForeignBytes, Kind::Folder}; // QFile::link makes a shortcut there
#else
    const Kind kinds[] = {Kind::ForeignBytes, Kind::Folder, Kind::DanglingLink};
#endif
    for (const Kind kind : kinds) {
        // Each kind runs in its own temporary folder with a cleared message list.
        SCOPED_TRACE(static_cast<int>(kind));
        test::TempFolder folder;
        const QString path = folder.file(kSettingsFileName);
        const QString elsewhere = folder.file(QStringLiteral("elsewhere.ini"));
        switch (kind) {
        case Kind::ForeignBytes:
            folder.write(kSettingsFileName, foreign);
            break;
        case Kind::Folder:
            QDir(folder.path()).mkdir(kSettingsFileName);
            break;
        case Kind::DanglingLink:
            // The link points at a name that does not exist, so the link dangles.
            QFile::link(elsewhere, path);
            break;
        }
        platform.shown.clear();
        startup(form, folder.path());
        // Each unreadable case is reported once, and the file, folder or link is left as found.
        EXPECT_EQ(platform.messages().size(), 1);
        switch (kind) {
        case Kind::ForeignBytes:
            EXPECT_EQ(folder.read(kSettingsFileName), foreign);
            break;
        case Kind::Folder:
            EXPECT_TRUE(QFileInfo(path).isDir());
            break;
        case Kind::DanglingLink:
            EXPECT_TRUE(QFileInfo(path).isSymLink());
            // Reading through the dangling link does not create its target.
            EXPECT_FALSE(QFileInfo::exists(elsewhere));
            break;
        }
        EXPECT_EQ(form.editdir, QString());
        // The start still goes on with empty paths and the start view drawn.
        EXPECT_EQ(form.MSFlexGrid2.text(0, 1), QStringLiteral("組合せデータ"));
    }
}

TEST_F(StartupTest, TheStartClearsWhatInterruptedSavesOfEveryVersionLeftBesideTheProgramsFiles) {
    dir.write(kSettingsFileName, cp932Settings());
    // A settings, history or data file name followed by a dot and six characters is removed, as is
    // a dot-prefixed name ending in ".sorabako-" and five characters.
    const char* gone[] = {"Sorabako.ini.AbC123", "atarimgrp.txt.x9Y8z7", "tmptxt.csv.qwerty",
                          ".atarimgrp.txt.sorabako-k3j9a"};
    // Kept are a ".bak" copy, a suffix of five characters ("Sorabako.ini.AbC12"), and suffixed
    // names of a file the program does not own ("list.txt").
    const char* kept[] = {"Sorabako.ini.bak", "Sorabako.ini.AbC12", "list.txt.AbC123",
                          ".list.txt.sorabako-k3j9a"};
    for (const char* name : gone)
        dir.write(QString::fromLatin1(name), "half");
    for (const char* name : kept)
        dir.write(QString::fromLatin1(name), "theirs");
    startup(form, dir.path());
    for (const char* name : gone)
        EXPECT_FALSE(dir.exists(QString::fromLatin1(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(dir.exists(QString::fromLatin1(name))) << name;
}
