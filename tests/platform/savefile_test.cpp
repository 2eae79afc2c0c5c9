/*
 * Checks that saving a file replaces it whole: a temporary file is written, flushed, renamed over
 * the target, and then the folder is flushed, and a failure leaves the old file or none, with no
 * temporary file behind. While a SaveFault lives, it makes a chosen step fail with a chosen error
 * code. A SaveInterlude runs a callback at a step, and SaveTrace and the Linux SystemCallTrace
 * record, in order, the steps taken and the real system calls made. Most tests run twice: once
 * with the default temporary, and once with a fault on UnnamedFile that forces a named one. Other
 * tests cover permissions and owners, links, read-only files and drives, files changed since they
 * were read, bytes appended during the rename, leftover sweeps and the Japanese error texts.
 */
#include "platform/fileerror.h"
#include "platform/savefile.h"
#include "systemcalls.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <random>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace sorabako;

namespace {

// Every name in the folder, hidden ones included.
QStringList entries(const test::TempFolder& dir) {
    // Hidden is needed because temporaries and leftovers have names that begin with a dot. The
    // list is sorted by name, case-sensitively, so upper case comes before lower case and
    // "Sorabako.ini" comes before "list.txt"; the expected lists below are written in that order.
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

#ifndef Q_OS_WIN
// lstat reports a link itself rather than its target. On failure the test is marked failed with
// the path, and the returned info stays all zero.
struct stat statOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}
#endif

} // namespace

// Runs every mix of temporary kind (default or forced named), old file (present or absent) and
// failing step. The error code and the text for the expected action must both come back, and the
// folder must hold only what should remain.
TEST(SaveFile, AFailureAtAnyStepLeavesTheOldFileOrNoneAndNoTemporaryFile) {
    struct Case {
        const char* name;
        SaveStep step;
        int code;
        FileAction action;
        bool replaced; // the new bytes are in place all the same
    };
    // The folder flush comes after the rename, so in that case the new bytes are already in place
    // and the error is reported as a Flush rather than a Save.
    const Case cases[] = {
        {"write: disk full", SaveStep::Write, ENOSPC, FileAction::Save, false},
#ifdef EDQUOT
        {"write: quota", SaveStep::Write, EDQUOT, FileAction::Save, false},
#endif
        {"flush: input/output error", SaveStep::Flush, EIO, FileAction::Save, false},
        {"rename: busy", SaveStep::Rename, EBUSY, FileAction::Save, false},
        {"folder flush: input/output error", SaveStep::FolderFlush, EIO, FileAction::Flush, true},
    };
    for (const bool named : {false, true}) {
        for (const bool oldFile : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (named ? ", named temporary" : "") +
                             (oldFile ? ", over an old file" : ", a new file"));
                test::TempFolder dir;
                const QString path = dir.file(QStringLiteral("list.txt"));
                if (oldFile)
                    dir.write(QStringLiteral("list.txt"), "old\r\n");
                // The optional keeps the UnnamedFile fault alive for the whole iteration when a
                // named temporary is wanted, and leaves no fault at all otherwise.
                std::optional<SaveFault> noUnnamed;
                if (named)
                    noUnnamed.emplace(SaveStep::UnnamedFile, EOPNOTSUPP);
                SaveResult result;
                {
                    // Scoped so that the injected fault covers only this one save.
                    const SaveFault fault(c.step, c.code);
                    result = saveFile(path, "new\r\n");
                }
                EXPECT_EQ(result.code, c.code);
                EXPECT_EQ(result.error, fileErrorText(c.action, path, c.code));
                if (c.replaced) {
                    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("new\r\n"));
                } else if (oldFile) {
                    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("old\r\n"));
                }
                // With no old file and a failure before the rename, the folder must end up empty,
                // with no temporary left. The folder-flush case keeps the new file.
                const QStringList expected =
                    oldFile || c.replaced ? QStringList{QStringLiteral("list.txt")} : QStringList{};
                EXPECT_EQ(entries(dir), expected);
            }
        }
    }
}

// The pieces are written in order as one file. The expected field holds the bytes read earlier,
// and it matches the old file, so the changed-since-read check lets each save through.
TEST(SaveFile, PiecesAreSavedOneAfterTheOther) {
    struct Case {
        const char* name;
        std::vector<QByteArrayView> pieces;
        QByteArray saved;
    };
    const QByteArray kept(100'000, 'k');
    // The empty list gives an empty file, and empty pieces add nothing. The last case is 100,000
    // 'k' bytes followed by 7 added bytes, which makes 100,007 in all.
    const Case cases[] = {
        {"none: an empty file", {}, ""},
        {"empty pieces among them", {"", "new\r\n", ""}, "new\r\n"},
        {"a large kept part and the added lines", {kept, "added\r\n"}, kept + "added\r\n"},
    };
    for (const bool named : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named temporary" : ""));
            test::TempFolder dir;
            const QString path = dir.file(QStringLiteral("list.txt"));
            dir.write(QStringLiteral("list.txt"), "old\r\n");
            std::optional<SaveFault> noUnnamed;
            if (named)
                noUnnamed.emplace(SaveStep::UnnamedFile, EOPNOTSUPP);
            SaveOptions options;
            options.expected = QByteArray("old\r\n");
            EXPECT_TRUE(saveFilePieces(path, c.pieces, options).ok());
            EXPECT_TRUE(dir.read(QStringLiteral("list.txt")) == c.saved);
            EXPECT_EQ(entries(dir), QStringList{QStringLiteral("list.txt")});
        }
    }
}

// The old file is set to 0640, and, when running as root, to owner 1234 and group 5678. A new
// inode afterwards shows it was replaced by a rename, yet its mode, owner and group must carry
// over.
TEST(SaveFile, KeepsTheOldFilesPermissionsOwnerAndGroupAndGivesANewFileTheUsualOnes) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no mode bits, owner ids or umask; ReplaceFileW keeps the old "
                    "file's access list";
#else
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("atarimgrp.txt"));
    dir.write(QStringLiteral("atarimgrp.txt"), "old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) { // a player's file saved by a program running as root stays the player's
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 1234, 5678), 0);
    }
    const struct stat before = statOf(path);

    ASSERT_TRUE(saveFile(path, "new\r\n").ok());
    const struct stat after = statOf(path);
    EXPECT_NE(after.st_ino, before.st_ino); // replaced, not written into
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (root) {
        EXPECT_EQ(after.st_uid, 1234u);
        EXPECT_EQ(after.st_gid, 5678u);
    }

    // umask can only be read by setting it, so it is set and then restored at once. A new file
    // must get 0666 less the mask; with a mask of 022 that gives 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const QString fresh = dir.file(QStringLiteral("new.txt"));
    ASSERT_TRUE(saveFile(fresh, "x").ok());
    EXPECT_EQ(statOf(fresh).st_mode & 07777, 0666u & ~mask);
#endif
}

// The first traced step shows which kind of temporary was used. Only the unnamed kind needs a Link
// step to give it a name before the rename.
TEST(SaveFile, TheFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "unnamed where the system allows");
        test::TempFolder dir;
        const QString path = dir.file(QStringLiteral("list.txt"));
        dir.write(QStringLiteral("list.txt"), "old\r\n");
        std::optional<SaveFault> noUnnamed;
        if (named)
            noUnnamed.emplace(SaveStep::UnnamedFile, EOPNOTSUPP);
        const SaveTrace trace;
        ASSERT_TRUE(saveFile(path, "new\r\n").ok());
        std::vector<SaveStep> expected;
        const bool unnamed =
            !trace.steps().empty() && trace.steps().front() == SaveStep::UnnamedFile;
        // With UnnamedFile forced to fail, the trace must not begin with an unnamed file.
        EXPECT_TRUE(!named || !unnamed);
        expected.push_back(unnamed ? SaveStep::UnnamedFile : SaveStep::NamedFile);
        expected.push_back(SaveStep::Write);
        expected.push_back(SaveStep::Flush);
        if (unnamed)
            expected.push_back(SaveStep::Link);
        expected.push_back(SaveStep::Rename);
        expected.push_back(SaveStep::FolderFlush);
        EXPECT_EQ(trace.steps(), expected);
    }
}

// Two EINTR failures of the write are retried and the save succeeds. A single EIO is reported as
// it is, and the file keeps its earlier bytes.
TEST(SaveFile, OnlyAnInterruptedWriteIsTriedAgain) {
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("list.txt"));
    dir.write(QStringLiteral("list.txt"), "old\r\n");
    {
        const SaveFault interrupted(SaveStep::Write, EINTR, 2);
        EXPECT_TRUE(saveFile(path, "new\r\n").ok());
    }
    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("new\r\n"));
    {
        // Once: a save that tried again would get through the second time.
        const SaveFault broken(SaveStep::Write, EIO, 1);
        const SaveResult result = saveFile(path, "newer\r\n");
        EXPECT_EQ(result.error, fileErrorText(FileAction::Save, path, EIO));
    }
    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("new\r\n"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("list.txt")});
}

// The Link step fails with ENOENT, so the unnamed temporary cannot be named. The save must then
// start over with NamedFile and still succeed, leaving only the target.
TEST(SaveFile, AnUnnamedFileThatCannotBeNamedIsWrittenAgainUnderAName) {
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("list.txt"));
    dir.write(QStringLiteral("list.txt"), "old\r\n");
    const SaveFault noProc(SaveStep::Link, ENOENT);
    const SaveTrace trace;
    const SaveResult result = saveFile(path, "new\r\n");
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("new\r\n"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("list.txt")});
    ASSERT_FALSE(trace.steps().empty());
    EXPECT_TRUE(std::find(trace.steps().begin(), trace.steps().end(), SaveStep::NamedFile) !=
                trace.steps().end());
}

// Each mode includes setuid, setgid or sticky bits. The saved file is compared with the mode read
// back after chmod, not with the one requested, so no bits the system declined to set are
// demanded.
TEST(SaveFile, KeepsTheSetIdAndStickyBits) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no mode bits";
#else
    for (const mode_t mode : {mode_t(04755), mode_t(02750), mode_t(01644), mode_t(06711)}) {
        SCOPED_TRACE(mode);
        test::TempFolder dir;
        const QString path = dir.file(QStringLiteral("tool"));
        dir.write(QStringLiteral("tool"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        const mode_t before = statOf(path).st_mode & 07777;
        ASSERT_TRUE(saveFile(path, "new").ok());
        EXPECT_EQ(statOf(path).st_mode & 07777, before);
    }
#endif
}

// At the Rename step the callback appends to the old file. The save still succeeds, and it returns
// the appended bytes as lateBytes, because the old file still begins with the expected content.
TEST(SaveFile, WhatAnotherProgramAppendsInTheMomentOfTheRenameIsHandedBack) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the old file is not held open through ReplaceFileW";
#else
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("atarimgrp.txt"));
    dir.write(QStringLiteral("atarimgrp.txt"), "hdr\r\n");
    SaveOptions options;
    options.expected = QByteArray("hdr\r\n");
    {
        const SaveInterlude theirs(SaveStep::Rename, [&] {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("theirs\r\n");
        });
        const SaveResult result = saveFile(path, "hdr\r\nours\r\n", options);
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(result.lateBytes, QByteArray("theirs\r\n"));
        EXPECT_FALSE(result.lateRewrite);
    }
    EXPECT_EQ(dir.read(QStringLiteral("atarimgrp.txt")), QByteArray("hdr\r\nours\r\n"));

    // Nothing came: nothing to hand back.
    options.expected = QByteArray("hdr\r\nours\r\n");
    // No interlude is alive here, since the first one was destroyed at the end of its block, so
    // nothing can arrive late.
    SaveResult quiet = saveFile(path, "hdr\r\nours\r\nmore\r\n", options);
    EXPECT_TRUE(quiet.ok());
    EXPECT_TRUE(quiet.lateBytes.isEmpty());
    EXPECT_FALSE(quiet.lateRewrite);

    // Written over rather than appended to: said as such.
    options.expected = QByteArray("hdr\r\nours\r\nmore\r\n");
    // Truncating and writing "x" leaves the old file no longer beginning with the expected bytes,
    // so this is reported as lateRewrite rather than as late bytes.
    const SaveInterlude rewrite(SaveStep::Rename, [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("x");
    });
    const SaveResult rewritten = saveFile(path, "new\r\n", options);
    EXPECT_TRUE(rewritten.ok());
    EXPECT_TRUE(rewritten.lateRewrite);
#endif
}

// By default a save through a link writes the target's file and keeps the link. The target's
// folder must hold no temporary afterwards. With replaceLink the link itself becomes a regular
// file, and the target is left as it was.
TEST(SaveFile, ALinkIsFollowedUnlessTheLinkItselfIsToBeReplaced) {
    SORABAKO_SKIP_WITHOUT_SYMLINKS();
    test::TempFolder dir;
    test::TempFolder elsewhere;
    const QString target = elsewhere.file(QStringLiteral("theirs.txt"));
    const QString link = dir.file(QStringLiteral("list.txt"));
    elsewhere.write(QStringLiteral("theirs.txt"), "theirs");
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(saveFile(link, "followed").ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(elsewhere.read(QStringLiteral("theirs.txt")), QByteArray("followed"));
    EXPECT_EQ(entries(elsewhere), QStringList{QStringLiteral("theirs.txt")});

    SaveOptions own;
    own.replaceLink = true;
    ASSERT_TRUE(saveFile(link, "replaced", own).ok());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("replaced"));
    EXPECT_EQ(elsewhere.read(QStringLiteral("theirs.txt")), QByteArray("followed"));

    // A link to nothing, and a folder in the file's place: said, and nothing is left behind.
    ASSERT_TRUE(QFile::remove(link));
    // A dangling link gives ENOENT and a folder gives EISDIR. The entries check shows that neither
    // failed save left a temporary beside them.
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("gone")), link));
    EXPECT_EQ(saveFile(link, "x").error, fileErrorText(FileAction::Save, link, ENOENT));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    const QString folder = dir.file(QStringLiteral("folder.txt"));
    EXPECT_EQ(saveFile(folder, "x").error, fileErrorText(FileAction::Save, folder, EISDIR));
    EXPECT_EQ(entries(dir),
              (QStringList{QStringLiteral("folder.txt"), QStringLiteral("list.txt")}));
}

// With keepReadOnly at its default, a read-only file is refused with EACCES and kept as it was.
// When false, the save goes through and the new file keeps the read-only mode.
TEST(SaveFile, AReadOnlyFileIsKeptUnlessTheOwnerOfTheSettingsSaysOtherwise) {
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("list.txt"));
    dir.write(QStringLiteral("list.txt"), "old");
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    EXPECT_EQ(saveFile(path, "new").error, fileErrorText(FileAction::Save, path, EACCES));
    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("old"));

    SaveOptions settings;
    settings.keepReadOnly = false;
    ASSERT_TRUE(saveFile(path, "new", settings).ok());
    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("new"));
    // Owner, group and others (the "user" bits say what the running user may: root anything).
    const QFile::Permissions classes = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // Only the owner, group and other bits are compared, because the user bits depend on the
    // running user.
    EXPECT_EQ(QFileInfo(path).permissions() & classes, readOnly & classes);
}

// A small tmpfs is mounted over the temp folder, and the test is skipped when the user lacks the
// right. The Unmount guard detaches it when the test leaves scope. The folder is then remounted
// read-only.
TEST(SaveFile, AFileOnAReadOnlyDriveSaysSo) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "mounts a file system, as only root on Linux may";
#else
    test::TempFolder dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("none", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this user cannot mount a file system here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{mountPoint};
    const QString path = dir.file(QStringLiteral("list.txt"));
    dir.write(QStringLiteral("list.txt"), "old");
    ASSERT_EQ(::mount("none", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    // On a read-only drive, keepReadOnly makes no difference: both settings report EROFS, and so
    // does creating a new file there.
    for (const bool keepReadOnly : {true, false}) {
        SaveOptions options;
        options.keepReadOnly = keepReadOnly;
        EXPECT_EQ(saveFile(path, "new", options).error,
                  fileErrorText(FileAction::Save, path, EROFS));
    }
    EXPECT_EQ(saveFile(dir.file(QStringLiteral("new.txt")), "new").error,
              fileErrorText(FileAction::Save, dir.file(QStringLiteral("new.txt")), EROFS));
    EXPECT_EQ(dir.read(QStringLiteral("list.txt")), QByteArray("old"));
#endif
}

// The file holds a line beyond the expected bytes, so the save reports changed, is not ok, and
// leaves the file and folder exactly as they were.
TEST(SaveFile, AFileThatChangedSinceItWasReadIsNotReplaced) {
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("atarimgrp.txt"));
    dir.write(QStringLiteral("atarimgrp.txt"), "head\r\nline 1\r\nline 2 from another program\r\n");
    SaveOptions options;
    options.expected = QByteArray("head\r\nline 1\r\n");
    const SaveResult result = saveFile(path, "head\r\nline 1\r\nmine\r\n", options);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(dir.read(QStringLiteral("atarimgrp.txt")),
              QByteArray("head\r\nline 1\r\nline 2 from another program\r\n"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("atarimgrp.txt")});

    // A missing file is expected as no bytes.
    const QString fresh = dir.file(QStringLiteral("new.txt"));
    // An empty expected value matches a missing file. After "first" is saved, the same expectation
    // no longer holds, so the second save reports changed.
    options.expected = QByteArray();
    EXPECT_TRUE(saveFile(fresh, "first", options).ok());
    EXPECT_TRUE(saveFile(fresh, "second", options).changed);
}

// A leftover temporary is named with a dot, the file's name and ".sorabako-" plus a suffix.
// saveFile sweeps only its own file's leftovers, so the one for Sorabako.ini stays until
// removeSaveLeftovers is called on that file.
TEST(SaveFile, LeftoversOfAnInterruptedSaveGoWithTheNextOne) {
    test::TempFolder dir;
    dir.write(QStringLiteral("list.txt"), "old");
    dir.write(QStringLiteral(".list.txt.sorabako-k3j9a"), "half");
    dir.write(QStringLiteral("Sorabako.ini"), "x");
    dir.write(QStringLiteral(".Sorabako.ini.sorabako-zz"), "half");
    // What earlier versions left, and names that only look alike (the user's).
    for (const char* name :
         {"Sorabako.ini.AbC123", "Sorabako.ini.txt", "Sorabako.ini.AbC1234", "Sorabako.ini.ab-123"})
        dir.write(QString::fromLatin1(name), "?");

    ASSERT_TRUE(saveFile(dir.file(QStringLiteral("list.txt")), "new").ok());
    EXPECT_FALSE(dir.exists(QStringLiteral(".list.txt.sorabako-k3j9a")));
    EXPECT_TRUE(dir.exists(QStringLiteral(".Sorabako.ini.sorabako-zz")));

    removeSaveLeftovers(dir.file(QStringLiteral("Sorabako.ini")), true);
    // Of the look-alikes, only the name with exactly six letters or digits after the file name
    // goes. The seven-character suffix, the one with a hyphen and ".txt" stay.
    EXPECT_EQ(entries(dir),
              (QStringList{QStringLiteral("Sorabako.ini"), QStringLiteral("Sorabako.ini.AbC1234"),
                           QStringLiteral("Sorabako.ini.ab-123"),
                           QStringLiteral("Sorabako.ini.txt"), QStringLiteral("list.txt")}));
}

// At start the folder is listed once for all the program's files; an earlier version's file is
// known whatever the case of its name, as it was when a name filter found it.
TEST(SaveFile, LeftoversOfSeveralFilesGoInOneSweep) {
    // A single sweep over the folder covers both named files. The old-style name matches
    // regardless of case, as "SORABAKO.INI.AbC123" shows, while other.txt's names and the
    // five-character suffix are kept.
    test::TempFolder dir;
    for (const char* name :
         {".Sorabako.ini.sorabako-zz", ".list.txt.sorabako-k3j9a", "SORABAKO.INI.AbC123",
          "list.txt.x1y2z3", "list.txt.x1y2z", "other.txt.x1y2z3", ".other.txt.sorabako-a"})
        dir.write(QString::fromLatin1(name), "?");
    QStringList kept{QStringLiteral(".other.txt.sorabako-a"), QStringLiteral("list.txt.x1y2z"),
                     QStringLiteral("other.txt.x1y2z3")};
#ifndef Q_OS_WIN
    // A link by that name may point at anything of the user's: it stays.
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("other.txt.x1y2z3")),
                            dir.file(QStringLiteral("list.txt.linked"))));
    // Inserted at index 1 to keep sort order: the name sorts after ".other..." and before
    // "list.txt.x1y2z". Its six-letter suffix would match, but it is a link, so it stays.
    kept.insert(1, QStringLiteral("list.txt.linked"));
#endif

    removeSaveLeftovers(dir.path(), {QStringLiteral("Sorabako.ini"), QStringLiteral("list.txt")},
                        true);
    EXPECT_EQ(entries(dir), kept);
}

// A process saving in a loop is killed at random moments: every time the file holds one whole
// version, and no temporary file is in sight; the next save leaves none at all.
TEST(SaveFile, AKillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "needs fork(), which Windows lacks";
#else
    // Each version has a different size, so a torn or mixed file cannot equal any of them. The
    // fixed seed makes the kill delays, from 0 to 60,000 microseconds, repeat on every run.
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("list.txt"));
    const QByteArray versions[] = {QByteArray(300000, 'a'), QByteArray(200000, 'b'),
                                   QByteArray(100000, 'c')};
    ASSERT_TRUE(saveFile(path, versions[0]).ok());
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delay(0, 60000);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        for (const bool named : {false, true}) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The child saves forever and never returns, so it ends only by SIGKILL. The parent
            // then reaps it with waitpid before looking at the file.
            if (child == 0) {
                std::optional<SaveFault> noUnnamed;
                if (named)
                    noUnnamed.emplace(SaveStep::UnnamedFile, EOPNOTSUPP);
                for (int i = 0;; ++i)
                    (void)saveFile(path, versions[i % 3]);
            }
            ::usleep(static_cast<useconds_t>(delay(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const QByteArray now = dir.read(QStringLiteral("list.txt"));
            EXPECT_TRUE(now == versions[0] || now == versions[1] || now == versions[2])
                << now.size() << " bytes";
            // QDir::Files without Hidden leaves out the dot-named temporaries a kill may leave
            // behind. The final save then sweeps them, and the full listing must hold only the
            // target.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                      QStringList{QStringLiteral("list.txt")});
        }
    }
    ASSERT_TRUE(saveFile(path, "last").ok());
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("list.txt")});
#endif
}

// No reason in the table may contain the numbered fallback wording, and each must end with '。' or
// ')'.
TEST(FileError, EveryReasonOfTheTableIsJapaneseAndNamesNoSystemText) {
    const int codes[] = {ENOENT, EACCES,  EPERM,        EROFS,  ENOSPC,
#ifdef EDQUOT
                         EDQUOT,
#endif
                         EISDIR, ENOTDIR, ENAMETOOLONG, ELOOP,  EMLINK,
                         EIO,    EBUSY,   ETXTBSY,      EEXIST, EFBIG};
    QStringList seen;
    for (const int code : codes) {
        const QString reason = errorReasonText(code);
        SCOPED_TRACE(code);
        EXPECT_FALSE(reason.contains(QStringLiteral("エラー番号"))) << reason.toStdString();
        EXPECT_TRUE(reason.endsWith(u'。') || reason.endsWith(u')')) << reason.toStdString();
        seen.append(reason);
    }
    EXPECT_EQ(errorReasonText(ENOSPC), QStringLiteral("ディスクの空き容量が足りません。"));
    EXPECT_EQ(errorReasonText(EACCES), QStringLiteral("アクセスする権限がありません。"));
    // A number the table lacks still says something in Japanese, never "Unknown error".
    EXPECT_EQ(errorReasonText(9999),
              QStringLiteral("予期しないエラーが起きました。(エラー番号 9999)"));
    // One the system has words for keeps them, so that the player can look it up (Windows'
    // C library has none for EPROTO: there it is the number alone).
    const QString words = QString::fromLocal8Bit(std::strerror(EPROTO));
    // When strerror has real words for EPROTO, they are appended after the number; if it only says
    // "Unknown error", the number stands alone.
    EXPECT_EQ(errorReasonText(EPROTO),
              words.startsWith(QLatin1String("Unknown error"))
                  ? QStringLiteral("予期しないエラーが起きました。(エラー番号 %1)").arg(EPROTO)
                  : QStringLiteral("予期しないエラーが起きました。(エラー番号 %1: %2)")
                        .arg(EPROTO)
                        .arg(words));
    // Paths as the system writes them: with \ on Windows.
    const QString list = QDir::toNativeSeparators(QStringLiteral("/home/u/list.txt"));
    // The path is shown with the system's separators inside 「」, and a "\r" separates the action
    // sentence from the reason.
    EXPECT_EQ(fileErrorText(FileAction::Save, QStringLiteral("/home/u/list.txt"), ENOSPC),
              QStringLiteral("「") + list +
                  QStringLiteral("」に保存できませんでした。\rディスクの空き容量が足りません。"));
    EXPECT_EQ(fileErrorText(FileAction::Read, QStringLiteral("/x/atarimgrp.txt"), EACCES),
              QStringLiteral("「") + QDir::toNativeSeparators(QStringLiteral("/x/atarimgrp.txt")) +
                  QStringLiteral("」を読めませんでした。\rアクセスする権限がありません。"));
}

#ifdef Q_OS_WIN
// Each Windows code maps to the errno whose reason it should show. Codes not in the mapping fall
// back to EIO, as ERROR_INVALID_FUNCTION shows.
TEST(FileError, WindowsErrorCodesGetTheTablesReasons) {
    struct Case {
        DWORD windows;
        int code;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {ERROR_SHARING_VIOLATION, EBUSY},
        {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_INVALID_NAME, EINVAL},
        {ERROR_INVALID_FUNCTION, EIO}, // any other: an input/output error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(errorCodeFromWindows(c.windows), c.code);
    }
}
#endif

// The calls the system really got, not the steps the code says it took: the new file's data is
// flushed before the rename puts it in the old one's place, and the folder after it.
TEST(SaveFile, TheSystemFlushesTheNewFileBeforeTheRenameAndTheFolderAfterIt) {
#ifndef __linux__
    GTEST_SKIP() << "the system calls are seen through the C library of Linux";
#else
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "unnamed where the system allows");
        test::TempFolder dir;
        const QString path = dir.file(QStringLiteral("list.txt"));
        dir.write(QStringLiteral("list.txt"), "old\r\n");
        std::optional<SaveFault> noUnnamed;
        if (named)
            noUnnamed.emplace(SaveStep::UnnamedFile, EOPNOTSUPP);
        std::vector<test::SystemCall> calls;
        {
            const test::SystemCallTrace trace;
            ASSERT_TRUE(saveFile(path, "new\r\n").ok());
            calls = trace.calls();
        }
        // The temporary is renamed into place and keeps its inode, so the saved file's device and
        // inode find both its fsync and its rename in the trace.
        const struct stat file = statOf(path);
        const struct stat folder = statOf(dir.path());
        // Returns the index of the first call of that kind made on that file, or the number of
        // calls when there is none, which the checks below treat as never made.
        auto at = [&](test::SystemCall::Kind kind, const struct stat& of) {
            const auto found =
                std::find_if(calls.begin(), calls.end(), [&](const test::SystemCall& c) {
                    return c.kind == kind && c.device == of.st_dev && c.inode == of.st_ino;
                });
            return found - calls.begin();
        };
        const auto end = static_cast<std::ptrdiff_t>(calls.size());
        const auto fileFlush = at(test::SystemCall::Kind::FsyncFile, file);
        const auto rename = at(test::SystemCall::Kind::Rename, file);
        const auto folderFlush = at(test::SystemCall::Kind::FsyncFolder, folder);
        EXPECT_LT(fileFlush, end) << "the new file was never flushed";
        EXPECT_LT(rename, end) << "the new file was never renamed";
        EXPECT_LT(folderFlush, end) << "the folder was never flushed";
        EXPECT_LT(fileFlush, rename);
        EXPECT_LT(rename, folderFlush);
        if (rename < end) {
            EXPECT_EQ(calls[static_cast<size_t>(rename)].to, QFile::encodeName(path).toStdString());
        }
    }
#endif
}

// Another program that opened the file just before the rename writes a moment later: the save
// waits for the old file to stand still before it says what came late.
TEST(SaveFile, WhatAnotherProgramAppendsWhileTheSaveWaitsIsHandedBack) {
#ifndef __linux__
    GTEST_SKIP() << "the old file is held open through the rename on Linux alone";
#else
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("kounyu.txt"));
    dir.write(QStringLiteral("kounyu.txt"), "hdr\r\n");
    SaveOptions options;
    options.expected = QByteArray("hdr\r\n");
    test::SystemCallTrace trace;
    QFile theirs(path);
    int sinceRename = 0;
    const SaveInterlude rename(SaveStep::Rename,
                               [&] { ASSERT_TRUE(theirs.open(QIODevice::Append)); });
    // Counts sleeps only once the file is open. At the third, it appends and flushes, so the bytes
    // reach the file while the save is waiting.
    trace.beforeSleep = [&](int) {
        if (!theirs.isOpen() || ++sinceRename != 3)
            return;
        theirs.write("late\r\n");
        theirs.flush();
    };
    const SaveResult result = saveFile(path, "hdr\r\nours\r\n", options);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.lateBytes, QByteArray("late\r\n"));
#endif
}

// Two copies of the program in one folder: the sweep of leftovers that one of them makes (at
// its start, or before its own save) leaves the other's running save alone.
TEST(SaveFile, ASweepOfLeftoversLeavesARunningSaveAlone) {
    // During the rename, a sweep for the same file runs as if made by a second copy of the
    // program. It must leave this save's temporary alone, yet still remove the crashed leftover.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "unnamed where the system allows");
        test::TempFolder dir;
        const QString path = dir.file(QStringLiteral("kounyu.txt"));
        dir.write(QStringLiteral("kounyu.txt"), "old\r\n");
        dir.write(QStringLiteral(".kounyu.txt.sorabako-crashed"), "half");
        std::optional<SaveFault> noUnnamed;
        if (named)
            noUnnamed.emplace(SaveStep::UnnamedFile, EOPNOTSUPP);
        const SaveInterlude secondCopy(SaveStep::Rename, [&] {
            removeSaveLeftovers(dir.path(), {QStringLiteral("kounyu.txt")}, true);
        });
        const SaveResult result = saveFile(path, "new\r\n");
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("kounyu.txt")), QByteArray("new\r\n"));
        // What a crash left is still swept.
        EXPECT_EQ(entries(dir), QStringList{QStringLiteral("kounyu.txt")});
    }
}

// A temporary file someone else removes all the same is said as such, not as a missing file.
TEST(SaveFile, ATemporaryFileRemovedByAnotherProgramIsSaidSo) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the save holds its file open until the replace: no one can remove it";
#endif
    // At the rename, every dot-named entry is removed, which includes the save's own temporary.
    // The failure must use the removed-temporary text, and the old file must stay.
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("kounyu.txt"));
    dir.write(QStringLiteral("kounyu.txt"), "old\r\n");
    const SaveInterlude removal(SaveStep::Rename, [&] {
        for (const QString& name : entries(dir))
            if (name.startsWith(u'.'))
                QFile::remove(dir.file(name));
    });
    const SaveResult result = saveFile(path, "new\r\n");
    EXPECT_EQ(result.error, fileErrorText(FileAction::Save, path, kTempFileRemovedText));
    EXPECT_EQ(dir.read(QStringLiteral("kounyu.txt")), QByteArray("old\r\n"));
}
