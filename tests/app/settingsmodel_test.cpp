/*
 * Checks the settings dialog functions against a Form1 backed by a FakePlatform, using a temporary
 * folder as the form's start folder. The dialog's state lives in form.Dialog. Opening it loads the
 * four paths from the settings file beside the start folder. OK writes them back, while cancel
 * unloads without writing. Folder, drive and home-page picks act on the dialog while it stays
 * open. Messages and launches are read back from the fake platform, and the file itself is
 * compared byte for byte or line by line.
 */
#include "app/settingsfile.h"
#include "app/settingsmodel.h"
#include "fakeplatform.h"
#include "model/form1.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// The four fields map in order to editdir, datadir, calcdir and browsdir, as the comparison in the
// first test shows. The data path holds non-ASCII text, and the browser path is empty.
const Settings kSaved{QStringLiteral("/usr/bin/mousepad"), QStringLiteral("/home/u/ロト"),
                      QStringLiteral("/usr/bin/localc"), QString()};

class SettingsDialogTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so dir.path() already exists here. Pointing
    // startdir at it makes settingsPath(dir.path()) the file the dialog reads and writes.
    SettingsDialogTest() { form.startdir = dir.path(); }
    void writeSettings(const Settings& settings) {
        // An empty error text from writeTextLines means the lines were written.
        ASSERT_EQ(writeTextLines(settingsPath(dir.path()), settingsLines(settings)), QString());
    }
    // Raw bytes let a test prove a file was left exactly as it was, line endings included.
    QByteArray settingsBytes() const { return dir.read(kSettingsFileName); }
    QString missingFileText() const {
        // This is the text a read of the settings file gives when it does not exist (ENOENT).
        return fileErrorText(FileAction::Read, settingsPath(dir.path()), ENOENT);
    }

    // Declaration order matters: form holds the platform, so platform must be built first.
    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

TEST_F(SettingsDialogTest, LoadFillsTheFourBoxesFromTheFile) {
    writeSettings(kSaved);
    openSettingsDialog(form);
    const SettingsDialogModel& d = form.Dialog;
    EXPECT_TRUE(d.loaded && d.visible);
    EXPECT_EQ((QStringList{d.Text1, d.Text2, d.Text3, d.Text4}),
              (QStringList{kSaved.editdir, kSaved.datadir, kSaved.calcdir, kSaved.browsdir}));
    // -1 means no option button is picked yet, so drive and folder picks fill no box.
    EXPECT_EQ(d.Option1Index, -1);
    EXPECT_EQ(d.Dir1, dir.path());
    EXPECT_TRUE(d.driveList.contains(d.Drive1));
    EXPECT_EQ(d.Label11, QStringLiteral("sorabako.example/"));
    // A good load shows nothing.
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SettingsDialogTest, WithoutAFileLoadSaysWhyAndOkWritesItAfterOneMoreMessage) {
    openSettingsDialog(form);
    // Only the load's own explanation is shown; its wording is not pinned here.
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_FALSE(platform.messages()[0].isEmpty());
    EXPECT_TRUE(form.Dialog.visible);
    EXPECT_EQ(form.Dialog.Text1 + form.Dialog.Text2 + form.Dialog.Text3 + form.Dialog.Text4,
              QString());

    form.Dialog.Text3 = kSaved.calcdir;
    settingsOk(form);
    // OK repeats the missing-file text as a second message before it writes.
    EXPECT_EQ(platform.messages().back(), missingFileText());
    EXPECT_EQ(platform.messages().size(), 2);
    // Only the box typed into carries a value; the other three lines keep their keys with empty
    // values.
    EXPECT_EQ(readTextLines(settingsPath(dir.path())).lines,
              settingsLines(Settings{{}, {}, kSaved.calcdir, {}}));
    EXPECT_FALSE(form.Dialog.loaded || form.Dialog.visible);
    // An empty msg means the main window was left in no error mode.
    EXPECT_TRUE(form.msg.isEmpty());
}

TEST_F(SettingsDialogTest, OkRewritesTheSameLinesAndKeepsAValueHoldingEquals) {
    writeSettings(kSaved);
    const QByteArray before = settingsBytes();
    openSettingsDialog(form);
    settingsOk(form);
    // Loading and saving unchanged values gives the same bytes back.
    EXPECT_EQ(settingsBytes(), before);

    openSettingsDialog(form);
    form.Dialog.Text2 = QStringLiteral("/data/a=b");
    settingsOk(form);
    openSettingsDialog(form);
    // Values are read after the first '=', so an '=' inside a path survives the round trip.
    EXPECT_EQ(form.Dialog.Text2, QStringLiteral("/data/a=b"));
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(form.datadir, QString()); // the main window's paths wait for the next start
}

TEST_F(SettingsDialogTest, FailedOkSaysItTwiceAndHidesTheDialogWithItsValues) {
    const struct {
        const char* name;
        bool readOnlyFolder;
        QString inFolder; // a file made inside a folder in the settings file's place
    } cases[] = {{"write-protected folder", true, {}},
                 {"a folder in the file's place", false, QStringLiteral("/keep")},
                 {"an empty folder in the file's place", false, QString()}};
    // Each case gets a fresh folder, dialog and message list, so nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder start;
        form.startdir = start.path();
        form.Dialog = {};
        platform.shown.clear();
        if (c.readOnlyFolder) {
            // A file is present, so the load succeeds; only the write into the now read-only
            // folder can fail.
            start.write(kSettingsFileName, "[ header ]\r\n");
            QFile::setPermissions(start.path(), QFile::ReadOwner | QFile::ExeOwner);
            // If a probe file can still be created, this user can write anyway and the case cannot
            // fail, so permissions are restored and the case is skipped.
            if (QFile probe(start.file(QStringLiteral("probe")));
                probe.open(QIODevice::WriteOnly)) {
                probe.remove(); // permissions do not bind this user
                QFile::setPermissions(start.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                continue;
            }
        } else {
            // A folder takes the settings file's name, optionally with a subfolder inside. Writing
            // must fail, and the folder and its contents must remain.
            ASSERT_TRUE(QDir(start.path()).mkpath(kSettingsFileName + c.inFolder));
        }
        openSettingsDialog(form);
        // Messages from opening are dropped, so only what OK says is counted.
        platform.shown.clear();
        form.Dialog.Text1 = QStringLiteral("typed");
        settingsOk(form);
        const QStringList shown = platform.messages();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], shown[1]);
        // After a failed save the dialog is hidden but stays loaded, keeping what was typed.
        EXPECT_TRUE(form.Dialog.loaded);
        EXPECT_FALSE(form.Dialog.visible);
        if (!c.readOnlyFolder) {
            EXPECT_TRUE(QFileInfo(start.file(kSettingsFileName + c.inFolder)).exists());
        }

        // Because Dialog.loaded is still true, opening only shows it again: no reload and no new
        // message.
        openSettingsDialog(form); // not loaded again
        EXPECT_EQ(form.Dialog.Text1, QStringLiteral("typed"));
        EXPECT_EQ(platform.messages().size(), 2);
        // Write permission is restored so the temporary folder can be removed.
        QFile::setPermissions(start.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_F(SettingsDialogTest, FolderAndDrivePicksFillOnlyThePickedBox) {
    writeSettings(kSaved);
    openSettingsDialog(form);
    const QString folder = dir.path();
    settingsDirChange(form, folder);
    EXPECT_EQ(form.Dialog.Dir1, folder);
    // Text4 is empty in kSaved, so the three saved paths make up the whole join: a folder pick
    // changed no box.
    EXPECT_EQ(form.Dialog.Text1 + form.Dialog.Text2 + form.Dialog.Text3 + form.Dialog.Text4,
              kSaved.editdir + kSaved.datadir + kSaved.calcdir);

    // Option 1 picks the second box: the root drive lands in Text2, and Text1 keeps the editor
    // path.
    settingsOptionClick(form, 1);
    settingsDriveChange(form, QDir::rootPath());
    EXPECT_EQ(form.Dialog.Drive1, QDir::rootPath());
    EXPECT_EQ(form.Dialog.Text2, QDir::rootPath());
    EXPECT_EQ(form.Dialog.Text1, kSaved.editdir);

    const SettingsDialogModel before = form.Dialog;
    // A path that does not exist is refused with one ENOENT read message, and Drive1, Dir1 and
    // Text2 keep their earlier values.
    settingsDriveChange(form, dir.file(QStringLiteral("not-mounted")));
    EXPECT_EQ(platform.messages(),
              QStringList{fileErrorText(FileAction::Read, dir.file(QStringLiteral("not-mounted")),
                                        ENOENT)});
    EXPECT_EQ(form.Dialog.Drive1, before.Drive1);
    EXPECT_EQ(form.Dialog.Dir1, before.Dir1);
    EXPECT_EQ(form.Dialog.Text2, before.Text2);
}

TEST_F(SettingsDialogTest, CancelAndEscUnloadWithoutWriting) {
    writeSettings(kSaved);
    const QByteArray before = settingsBytes();
    openSettingsDialog(form);
    form.Dialog.Text1 = QStringLiteral("changed");
    settingsCancel(form);
    // Cancel unloads, so the next open reads the file again and drops the typed "changed".
    EXPECT_FALSE(form.Dialog.loaded || form.Dialog.visible);
    EXPECT_EQ(settingsBytes(), before);
    openSettingsDialog(form);
    EXPECT_EQ(form.Dialog.Text1, kSaved.editdir);
}

TEST_F(SettingsDialogTest, HomePageOpensInTheSetBrowserOrTheDesktopDefault) {
    openSettingsDialog(form);
    // The missing-file message from opening is dropped, so only a launch failure can appear.
    platform.shown.clear();
    settingsHomePageClick(form);
    form.browsdir = QStringLiteral("/opt/my browser/run");
    platform.launchError = QStringLiteral("Process failed to start");
    settingsHomePageClick(form);

    ASSERT_EQ(platform.launches.size(), 2u);
    // With browsdir empty, the URL is handed to the launcher with no program named.
    EXPECT_EQ(platform.launches[0].program, QString()); // the desktop's default
    EXPECT_EQ(platform.launches[0].argument, kHomePageUrl);
    EXPECT_EQ(platform.launches[1].program, form.browsdir);
    EXPECT_EQ(platform.launches[1].argument, kHomePageUrl);
    // The failed launch's error text is shown as given, and the dialog stays open.
    EXPECT_EQ(platform.messages(), QStringList{platform.launchError});
    EXPECT_TRUE(form.Dialog.visible);
}

TEST_F(SettingsDialogTest, EveryPathAFolderCanHaveComesBackAtTheNextStart) {
    const QString paths[] = {
        QStringLiteral("/home/user/Données"), QStringLiteral("/srv/데이터"),
        QStringLiteral("/srv/3〜7"),          QStringLiteral("/srv/🎯"),
        QStringLiteral("/srv/ﾃｽﾄ ﾏｲ"),        QStringLiteral("/srv/当選 番号")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Rewriting kSaved each time means every path starts from the same file. Cancel at the end
        // unloads, so the next open reads it again.
        writeSettings(kSaved);
        openSettingsDialog(form);
        form.Dialog.Text2 = path;
        settingsOk(form);
        // A successful OK unloads the dialog.
        EXPECT_FALSE(form.Dialog.loaded);
        openSettingsDialog(form);
        EXPECT_EQ(form.Dialog.Text2, path);
        // Only the edited box changed; the others are written back as loaded.
        EXPECT_EQ(form.Dialog.Text1, kSaved.editdir);
        settingsCancel(form);
    }
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SettingsDialogTest, APathWithALineBreakIsRefusedAndTheFileKept) {
    writeSettings(kSaved);
    const QByteArray before = settingsBytes();
    openSettingsDialog(form);
    form.Dialog.Text3 = QStringLiteral("/srv/two\nlines");
    settingsOk(form);
    // A path with a line break is refused with this one message before anything is written, and
    // the dialog stays open.
    EXPECT_EQ(platform.messages(), QStringList({kLineBreakInSettingMessage}));
    EXPECT_TRUE(form.Dialog.visible);
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(SettingsDialogTest, OkReplacesALinkInTheFilesPlaceAndLeavesItsTargetAlone) {
    SORABAKO_SKIP_WITHOUT_SYMLINKS();
    test::TempFolder elsewhere;
    elsewhere.write(QStringLiteral("shared.ini"), "[ theirs ]\r\n");
    // The settings file's place is taken by a symbolic link to a file in another folder.
    ASSERT_TRUE(
        QFile::link(elsewhere.file(QStringLiteral("shared.ini")), dir.file(kSettingsFileName)));
    openSettingsDialog(form);
    form.Dialog.Text1 = QStringLiteral("/usr/bin/vi");
    settingsOk(form);
    EXPECT_TRUE(platform.shown.empty());
    // The link's target keeps its bytes.
    EXPECT_EQ(elsewhere.read(QStringLiteral("shared.ini")), QByteArray("[ theirs ]\r\n"));
    // OK replaced the link itself with a regular file.
    EXPECT_FALSE(QFileInfo(dir.file(kSettingsFileName)).isSymLink());
    EXPECT_EQ(readTextLines(settingsPath(dir.path())).lines,
              settingsLines(Settings{QStringLiteral("/usr/bin/vi"), {}, {}, {}}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
}

TEST_F(SettingsDialogTest, OkReplacingALinkGivesTheFileItsOwnPermissionsNotTheTargets) {
    SORABAKO_SKIP_WITHOUT_SYMLINKS();
    // The link's target belongs to someone else's setup: its mode (here executable and group
    // writable) is not copied onto the settings file that takes the link's place.
    test::TempFolder elsewhere;
    const QString target = elsewhere.file(QStringLiteral("shared.ini"));
    elsewhere.write(QStringLiteral("shared.ini"), "[ theirs ]\r\n");
    const QFileDevice::Permissions theirs = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::WriteGroup | QFileDevice::ExeGroup;
    ASSERT_TRUE(QFile::setPermissions(target, theirs));
    ASSERT_TRUE(QFile::link(target, dir.file(kSettingsFileName)));
    openSettingsDialog(form);
    settingsOk(form);
    EXPECT_TRUE(platform.shown.empty());
    const QFileInfo written(dir.file(kSettingsFileName));
    ASSERT_FALSE(written.isSymLink());
    // Only owner, group and other bits are compared. Qt's permissions() also sets the current
    // user's flags, which would differ by account.
    constexpr QFileDevice::Permissions kModeBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The new file gets owner read-write and read-only for group and others, whatever the target
    // had.
    EXPECT_EQ(written.permissions() & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther);
    EXPECT_EQ(QFileInfo(target).permissions() & kModeBits, theirs);
}
