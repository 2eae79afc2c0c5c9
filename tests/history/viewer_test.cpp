/*
 * Tests the history viewer and the edit-history command against a fake platform and a temporary
 * start folder. Each viewer test writes a history file through writeHistory and then drives the
 * scroll bar with moveTo, so every move reloads the file and derives the bar's range again before
 * a draw is picked. The tests check the range 1..maxn, the caption shown for the chosen draw, the
 * messages the fake recorded, and how the error mode held in form.msg changes loading. The editor
 * tests read the launches the fake recorded; no program is run.
 */
#include "fakeplatform.h"
#include "history/loader.h"
#include "history/viewer.h"
#include "model/form1.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// Distinct well-formed records for draws 1..count (count <= 54).
QStringList records(int count) {
    QStringList out;
    for (int m = 1; m <= count; ++m) {
        // first cycles through 1..27, so draws m and m+27 share their first four fields. The last
        // field, (m-1)/27+1, is 1 for draws 1..27 and 2 for 28..54, which keeps every record
        // distinct up to 54. Example: m=29 gives first 2 and last field 2, " 2, 3, 4, 5,31, 2".
        const int first = (m - 1) % 27 + 1;
        // Each number is padded to width 2 with spaces. m=1 yields " 1, 2, 3, 4,31, 1", the
        // caption the first test expects at the right end of the bar.
        out.append(QStringLiteral("%1,%2,%3,%4,31,%5")
                       .arg(first, 2)
                       .arg(first + 1, 2)
                       .arg(first + 2, 2)
                       .arg(first + 3, 2)
                       .arg((m - 1) / 27 + 1, 2));
    }
    return out;
}

class ViewerTest : public ::testing::Test {
protected:
    // The start folder is the temporary folder, so the file written by writeHistory is the one the
    // viewer loads, and the absence messages name dir.path().
    ViewerTest() { form.startdir = dir.path(); }
    void writeHistory(const QStringList& draws) {
        // test::historyBytes turns the list into file bytes. An empty list gives a file that loads
        // as zero draws, as the header-only test shows.
        dir.write(kHistoryFileName, test::historyBytes(draws));
    }
    // The value is set first and scrollChanged runs after, as a click on the bar would do.
    // scrollChanged may then clamp the value and rewrite min and max.
    void moveTo(int value) {
        form.HScroll1.value = value;
        scrollChanged(form);
    }

    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

// The untouched bar stands at 0, so moving to 1 plays the first click on the right arrow. The bar
// counts back from the newest draw: value v shows draw maxn - v + 1. With 50 draws, v=1 shows draw
// 50 and v=50 shows draw 1.
TEST_F(ViewerTest, FirstClickShowsTheNewestDrawAndTheRightEndTheFirst) {
    const QStringList draws = records(50);
    writeHistory(draws);
    moveTo(1); // the right arrow of the untouched bar: 0 -> 1
    EXPECT_EQ(form.HScroll1.min, 1);
    EXPECT_EQ(form.HScroll1.max, 50);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第50回:") + draws[49]);
    moveTo(50);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第1回: 1, 2, 3, 4,31, 1"));
    moveTo(32767); // beyond the new range: moves to its end
    EXPECT_EQ(form.HScroll1.value, 50);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第1回: 1, 2, 3, 4,31, 1"));
    // A normal load shows no message box.
    EXPECT_TRUE(platform.shown.empty());
}

// A header alone gives the range 1..0 with no draw to show, so the caption keeps its old text.
TEST_F(ViewerTest, HeaderOnlyHistoryLeavesTheLabelAlone) {
    writeHistory({});
    form.Label4.caption = QStringLiteral("before");
    moveTo(1);
    EXPECT_EQ(form.HScroll1.min, 1);
    EXPECT_EQ(form.HScroll1.max, 0);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("before"));
}

TEST_F(ViewerTest, RangeOfOneToZeroGrowsBackFromEitherValue) {
    // 1..0 leaves two values to stand on; a grown history moves either onto its newest draw.
    for (const int value : {1, 0}) {
        SCOPED_TRACE(value);
        writeHistory({});
        moveTo(1);
        moveTo(value);
        EXPECT_EQ(form.HScroll1.value, value);
        EXPECT_EQ(form.HScroll1.max, 0);
        // One record makes the range 1..1, so both starting values end on 1, the newest and only
        // draw.
        const QStringList grown = records(1);
        writeHistory(grown);
        moveTo(value);
        EXPECT_EQ(form.HScroll1.min, 1);
        EXPECT_EQ(form.HScroll1.max, 1);
        EXPECT_EQ(form.HScroll1.value, 1);
        EXPECT_EQ(form.Label4.caption, QStringLiteral("第1回:") + grown[0]);
        // Clearing the caption makes the next pass prove that the caption is written again, not
        // left over from this pass.
        form.Label4.caption.clear();
    }
}

// Each move rereads the file, so a record appended between two moves widens the range at once, and
// value 1 then shows the new draw 4.
TEST_F(ViewerTest, SeesADrawAddedBetweenTwoMoves) {
    writeHistory(records(3));
    moveTo(1);
    EXPECT_EQ(form.HScroll1.max, 3);
    const QStringList grown = records(4);
    writeHistory(grown);
    moveTo(1);
    EXPECT_EQ(form.HScroll1.max, 4);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第4回:") + grown[3]);
}

// With no history file, the viewer reports the absence once, closeRequested stays false, the range
// holds nothing and the caption is untouched.
TEST_F(ViewerTest, MissingHistoryIsSaidOnceAndTheProgramGoesOn) {
    form.Label4.caption = QStringLiteral("before");
    moveTo(1);
    EXPECT_FALSE(form.closeRequested);
    EXPECT_EQ(platform.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    EXPECT_EQ(form.HScroll1.max, 0); // nothing to walk
    EXPECT_EQ(form.Label4.caption, QStringLiteral("before"));
}

// Setting form.msg to 1 puts the viewer in error mode. The first move loads three draws. After the
// file is removed, the move to 2 still reports the absence but shows draw 2 from the table the
// earlier load left.
TEST_F(ViewerTest, ErrorModeShowsTheTableAnEarlierLoadLeft) {
    const QStringList draws = records(3);
    writeHistory(draws);
    moveTo(1);
    QFile::remove(dir.file(kHistoryFileName));
    form.msg = 1;
    moveTo(2);
    EXPECT_EQ(platform.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第2回:") + draws[1]);

    // An empty file in error mode leaves maxn at -1: nothing to show, nothing read.
    dir.write(kHistoryFileName, "");
    moveTo(2);
    // maxn -1 gives max 0, the same as zero draws. The caption still holds draw 2 because nothing
    // was read.
    EXPECT_EQ(form.HScroll1.max, 0);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第2回:") + draws[1]);
}

// In error mode with no earlier load there is no table to fall back on, so the caption stays
// empty.
TEST_F(ViewerTest, ErrorModeWithoutAnyTableShowsNothing) {
    form.msg = 1;
    moveTo(1);
    EXPECT_EQ(platform.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    EXPECT_EQ(form.HScroll1.max, 0);
    EXPECT_EQ(form.Label4.caption, QString());
}

// Only an editor path that names an existing file becomes the launched program. An unset path, a
// missing file or a folder falls back to an empty program, and then the history path is passed as
// written. The folder and file names hold blanks to show the path stays one argument.
TEST_F(ViewerTest, EditorIsUsedOnlyWhenItNamesAnExistingFile) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sora bako/editors")));
    dir.write(QStringLiteral("Sora bako/my editor"), "#!/bin/sh\n");
    const QString startdir = dir.file(QStringLiteral("Sora bako"));
    const QString history = startdir + QStringLiteral("/atarimgrp.txt");
    const QString editor = startdir + QStringLiteral("/my editor");
    dir.write(QStringLiteral("Sora bako/atarimgrp.txt"), "header\r\n");
    struct Case {
        const char* name;
        QString editdir;
        QString program; // empty: the desktop's default application
    };
    const Case cases[] = {
        {"no editor set", QString(), QString()},
        {"missing file", startdir + QStringLiteral("/no such editor"), QString()},
        {"a folder", startdir + QStringLiteral("/editors"), QString()},
        {"an existing file", editor, editor},
    };
    // A fresh fake and form for each case keep launches, messages and msg from carrying over
    // between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakePlatform fake;
        Form1 f(fake);
        f.startdir = startdir;
        f.editdir = c.editdir;
        editHistoryCommand(f);
        ASSERT_EQ(fake.launches.size(), 1u);
        EXPECT_EQ(fake.launches[0].program, c.program);
        // One argument, blanks and all; to an editor as the system writes paths (\ on Windows).
        EXPECT_EQ(fake.launches[0].argument,
                  c.program.isEmpty() ? history : QDir::toNativeSeparators(history));
        EXPECT_TRUE(fake.shown.empty());
        EXPECT_TRUE(f.msg.isEmpty());
    }
}

// A failed launch shows the platform's error text first and then the missing-history message, each
// with only OK. After that, form.msg is one, the error mode the viewer tests use.
TEST_F(ViewerTest, FailedLaunchReportsTwiceAndEntersErrorMode) {
    dir.write(QStringLiteral("editor"), "#!/bin/sh\n");
    form.editdir = dir.file(QStringLiteral("editor"));
    platform.launchError = QStringLiteral("No such program");
    editHistoryCommand(form);
    EXPECT_EQ(platform.messages(),
              (QStringList{QStringLiteral("No such program"), historyMissingMessage(dir.path())}));
    for (const test::Shown& s : platform.shown)
        EXPECT_EQ(s.buttons, MsgButtons::Ok);
    EXPECT_TRUE(form.msg.isOne());
}

// With no editor and no file, the command asks before it makes a new history. Cancel makes no file
// and launches nothing. OK writes the new header with CR LF in the program's text encoding and
// opens it. If the opener fails, its error is shown, joined by a CR to the advice to set an
// editor. In every case form.msg stays empty.
TEST_F(ViewerTest, WithoutAnEditorAMissingHistoryIsOfferedAndTheMakersStayOn) {
    const QString path = dir.file(kHistoryFileName);
    struct Case {
        const char* name;
        MsgAnswer answer;
        QString openError;
        QStringList messages;
    };
    const Case cases[] = {
        {"declined", MsgAnswer::Cancel, {}, {kNewHistoryQuestion}},
        {"made and opened", MsgAnswer::Ok, {}, {kNewHistoryQuestion}},
        {"nothing opens it",
         MsgAnswer::Ok,
         QStringLiteral("no opener"),
         {kNewHistoryQuestion, QStringLiteral("no opener\r") + kSetEditorAdvice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file and empty fake records. answers holds the single reply to
        // the question.
        QFile::remove(path);
        platform.shown.clear();
        platform.launches.clear();
        platform.answers = {c.answer};
        platform.launchError = c.openError;
        editHistoryCommand(form);
        EXPECT_EQ(platform.messages(), c.messages);
        EXPECT_EQ(platform.shown[0].buttons, MsgButtons::OkCancel);
        EXPECT_TRUE(form.msg.isEmpty());
        if (c.answer == MsgAnswer::Ok) {
            EXPECT_EQ(dir.read(kHistoryFileName), encodeText(kNewHistoryHeader + "\r\n"));
            ASSERT_EQ(platform.launches.size(), 1u);
            EXPECT_EQ(platform.launches[0].argument, path);
            // The new file loads as a history of no draws.
            EXPECT_TRUE(readtdata(form));
            EXPECT_EQ(form.maxn, 0);
        } else {
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(platform.launches.empty());
        }
    }
}
