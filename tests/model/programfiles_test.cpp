/*
 * Checks how programFileAt recognises a path as one of the program's own files in the start
 * folder, the history, settings, print file, ledger or prize results, even before they exist,
 * through a ".." step or through symbolic links, and how saveTargetRefusal and askSaveTarget turn
 * such a path away. The last test drives askSaveTarget through a FakePlatform that replays a queue
 * of file dialog answers and records each dialog and message shown, in order.
 */
#include "fakeplatform.h"
#include "model/programfiles.h"
#include "testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

TEST(ProgramFiles, ASaveNeverTargetsTheProgramsOwnFiles) {
    test::TempFolder start;
    test::TempFolder elsewhere;
    // Only two of the five files are written; the other three must be recognised by name alone.
    start.write(QStringLiteral("atarimgrp.txt"), "hdr\r\n");
    start.write(QStringLiteral("Sorabako.ini"), "[ settings ]\r\n");
    const struct {
        const char* name;
        QString path;
        // Empty means programFileAt must return an empty name and saveTargetRefusal no refusal.
        QString own; // the program file it is, or empty
    } cases[] = {
        {"the history", start.file(QStringLiteral("atarimgrp.txt")),
         QStringLiteral("atarimgrp.txt")},
        {"the settings", start.file(QStringLiteral("Sorabako.ini")),
         QStringLiteral("Sorabako.ini")},
        {"the print file, not there yet", start.file(QStringLiteral("tmptxt.csv")),
         QStringLiteral("tmptxt.csv")},
        {"the ledger, not there yet", start.file(QStringLiteral("kounyu.txt")),
         QStringLiteral("kounyu.txt")},
        {"the prize results, not there yet", start.file(QStringLiteral("tousenkin.txt")),
         QStringLiteral("tousenkin.txt")},
        {"through a roundabout path", start.file(QStringLiteral("sub/../atarimgrp.txt")),
         QStringLiteral("atarimgrp.txt")},
        {"a list beside them", start.file(QStringLiteral("list.txt")), QString()},
        {"the same name in another folder", elsewhere.file(QStringLiteral("atarimgrp.txt")),
         QString()},
        {"a name that only looks alike", start.file(QStringLiteral("atarimgrp.txt.bak")),
         QString()},
    };
    // Creating "sub" lets the path "sub/../atarimgrp.txt" pass through a folder that exists on
    // disk.
    QDir(start.path()).mkdir(QStringLiteral("sub"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(programFileAt(c.path, start.path()), c.own);
        // A refusal text is given exactly for the paths that are the program's own files.
        EXPECT_EQ(saveTargetRefusal(c.path, start.path()).isEmpty(), c.own.isEmpty());
    }
    // Without a start folder nothing is the program's.
    EXPECT_EQ(programFileAt(start.file(QStringLiteral("atarimgrp.txt")), QString()), QString());
}

TEST(ProgramFiles, ALinkToTheHistoryOrAFolderLinkToTheStartFolderIsTheHistory) {
    // Skipped where the system cannot make symbolic links.
    SORABAKO_SKIP_WITHOUT_SYMLINKS();
    test::TempFolder start;
    test::TempFolder elsewhere;
    start.write(QStringLiteral("atarimgrp.txt"), "hdr\r\n");
    ASSERT_TRUE(QFile::link(start.file(QStringLiteral("atarimgrp.txt")),
                            elsewhere.file(QStringLiteral("mine.txt"))));
    // A folder link elsewhere/start reaches the start folder, so a file under it is inside the
    // start folder even though tmptxt.csv itself does not exist.
    ASSERT_TRUE(QFile::link(start.path(), elsewhere.file(QStringLiteral("start"))));
    EXPECT_EQ(programFileAt(elsewhere.file(QStringLiteral("mine.txt")), start.path()),
              QStringLiteral("atarimgrp.txt"));
    EXPECT_EQ(programFileAt(elsewhere.file(QStringLiteral("start/tmptxt.csv")), start.path()),
              QStringLiteral("tmptxt.csv"));
}

TEST(ProgramFiles, TheDialogAsksAgainInTheFolderOfTheRefusedNameUntilCancelled) {
    test::TempFolder start;
    test::FakePlatform platform;
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Mode::Save;
    setup.initialFolder = QStringLiteral("/somewhere");
    // The first dialog answers start/tmptxt, which the name callback turns into tmptxt.csv, the
    // print file, and so is refused; the second answer cancels.
    platform.files = {start.file(QStringLiteral("tmptxt")), std::nullopt};
    const auto chosen = askSaveTarget(platform, setup, start.path(), [](const QString& name) {
        return name + QStringLiteral(".csv");
    });
    EXPECT_FALSE(chosen.has_value());
    // Three things are shown: the first file dialog, the error message with the refusal, and a
    // second file dialog.
    ASSERT_EQ(platform.shown.size(), 3u);
    EXPECT_EQ(platform.shown[1].prompt,
              saveTargetRefusal(start.file(QStringLiteral("tmptxt.csv")), start.path()));
    EXPECT_EQ(platform.shown[1].icon, MsgIcon::Error);
    EXPECT_EQ(platform.shown[2].kind, test::Shown::Kind::FileDialog);
    // The second dialog opens in the folder of the refused name, not in the "/somewhere" the setup
    // asked for.
    EXPECT_EQ(platform.shown[2].fileSetup.initialFolder, QDir(start.path()).absolutePath());
    // The dialog is told which names to turn away before its own overwrite question.
    ASSERT_TRUE(platform.shown[0].fileSetup.refusal);
    EXPECT_FALSE(
        platform.shown[0].fileSetup.refusal(start.file(QStringLiteral("tmptxt"))).isEmpty());
    EXPECT_TRUE(platform.shown[0].fileSetup.refusal(start.file(QStringLiteral("list"))).isEmpty());
}
