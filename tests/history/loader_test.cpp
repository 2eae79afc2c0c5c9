/*
 * Tests readtdata, which reads the history file kHistoryFileName from the folder in a Form1's
 * startdir into form.tdata and form.maxn, and reports trouble through the fake platform's message
 * boxes. Each test writes bytes into a temporary folder through the fixture, calls readtdata, then
 * checks the draw count, the stored records, the messages shown, the error mode held in form.msg
 * and whether a close was requested. Some tests also read the same file through loadHistoryTable
 * and the history check functions, so every reader must agree on what a draw is.
 */
#include "fakeplatform.h"
#include "history/historycheck.h"
#include "history/loader.h"
#include "model/form1.h"
#include "platform/fileerror.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// Gives each test its own fake platform, a Form1 bound to it and an empty temporary folder that
// serves as the start folder.
class LoaderTest : public ::testing::Test {
protected:
    // The body runs after every member is built, so dir already has a path when startdir is set to
    // it.
    LoaderTest() { form.startdir = dir.path(); }
    // Each call replaces the whole history file, so a test can load, rewrite and load again.
    void writeHistory(const QByteArray& bytes) { dir.write(kHistoryFileName, bytes); }

    // Declared before form so that it is built first, because form is constructed from it.
    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

// The header line keeps only the text after its '=' as record 0, and a file holding nothing else
// still loads with zero draws.
TEST_F(LoaderTest, HeaderOnlyGivesNoDraws) {
    writeHistory("No.=Header only\r\n");
    EXPECT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 0);
    EXPECT_EQ(form.tdata.rowCount(), 1);
    EXPECT_EQ(form.tdata.record(0), QStringLiteral("Header only"));
}

// The 0x1A byte after the last CR LF must not become a draw. The loader gives 2 draws,
// loadHistoryTable gives header plus two rows, and the check finds no faulty line.
TEST_F(LoaderTest, ACtrlZEndMarkIsNoDrawForTheLoaderTheCheckOrTheChart) {
    writeHistory(
        encodeText(QStringLiteral("No.\r\n第1回= 1, 2, 3, 4, 5, 6\r\n第2回= 3, 7,13,22,30,15\r\n"))
            .value() +
        "\x1A");
    EXPECT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 2);
    const std::optional<DrawTable> table = loadHistoryTable(dir.path());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(historyCheckCommand(form),
              historyCheckReport(readTextLines(historyPath(dir.path())).lines));
    EXPECT_TRUE(checkHistoryLines(readTextLines(historyPath(dir.path())).lines).empty());
}

// Builds 100 records after the header. For example, i = 1 gives " 1, 2, 3, 4, 6,31" because 1 % 26
// + 5 is 6, padded to width 2. The last record must land at index 100, and no box may be shown.
TEST_F(LoaderTest, HundredAndOneLinesGiveDrawsOneToHundred) {
    QStringList records;
    for (int i = 1; i <= 100; ++i)
        records.append(QStringLiteral(" 1, 2, 3, 4,%1,%2").arg(i % 26 + 5, 2).arg(31));
    writeHistory(test::historyBytes(records));
    ASSERT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 100);
    EXPECT_EQ(form.tdata.record(100), records.last());
    EXPECT_TRUE(platform.shown.empty());
}

// Only the part after the first '=' is kept. A line without '=' is kept whole, "a=b=c" gives "b=c"
// and a lone "=" gives an empty record, yet all four lines count as draws.
TEST_F(LoaderTest, KeepsTheTextAfterTheFirstEqualsOnly) {
    writeHistory("hdr\r\n第1回= 3, 7,13,22,30,15\r\nno prefix\r\na=b=c\r\n=\r\n");
    ASSERT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 4);
    EXPECT_EQ(form.tdata.record(1), QStringLiteral(" 3, 7,13,22,30,15"));
    EXPECT_EQ(form.tdata.record(2), QStringLiteral("no prefix"));
    EXPECT_EQ(form.tdata.record(3), QStringLiteral("b=c"));
    EXPECT_EQ(form.tdata.record(4), QString());
}

// The CR LF that ends the last line adds nothing, but a further empty line is a draw of its own,
// with an empty record that is not well formed.
TEST_F(LoaderTest, FinalLineBreakAddsNoDrawButAnEmptyLineDoes) {
    writeHistory("hdr\r\n1= 1, 2, 3, 4, 5, 6\r\n");
    ASSERT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 1);
    writeHistory("hdr\r\n1= 1, 2, 3, 4, 5, 6\r\n\r\n");
    ASSERT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 2);
    EXPECT_EQ(form.tdata.record(2), QString());
    EXPECT_FALSE(form.tdata.row(2).wellFormed);
}

// The second load on the same form must read the rewritten file rather than keep the first table.
TEST_F(LoaderTest, SeesEditsMadeBetweenTwoLoads) {
    writeHistory(test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5, 6")}));
    ASSERT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 1);
    writeHistory(test::historyBytes(
        {QStringLiteral(" 1, 2, 3, 4, 5, 6"), QStringLiteral(" 3, 7,13,22,30,15")}));
    ASSERT_TRUE(readtdata(form));
    EXPECT_EQ(form.maxn, 2);
    EXPECT_EQ(form.tdata.record(2), QStringLiteral(" 3, 7,13,22,30,15"));
}

// An installed program starts with an empty folder: one box says what is missing, where and how
// to fill it; no error mode, and the program goes on.
TEST_F(LoaderTest, MissingFileIsSaidOnceWithTheFolderAndTheWayToFillItAndNeverEndsTheProgram) {
    // No file has been written. readtdata fails, and its single message breaks lines with '\r':
    // the absent-file text, then the folder as shownPath gives it, then how to fill the file. It
    // is shown with Ok only.
    EXPECT_FALSE(readtdata(form));
    EXPECT_EQ(platform.messages(),
              QStringList{QStringLiteral("当選番号の atarimgrp.txt ﾌｧｲﾙがありません。\r") +
                          shownPath(dir.path()) +
                          QStringLiteral(
                              "\r当選番号は「当選番号の取り込み」(Ctrl+R) で結果表から取り込むか、"
                              "「当選番号の追加」(Ctrl+N) で1回ずつ追加して下さい。")});
    EXPECT_EQ(platform.shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(form.msg.isEmpty());
    EXPECT_FALSE(form.closeRequested);
}

// The first load succeeds, then the file is removed and the form is put in error mode. The absent
// message is historyAbsentMessage with false, the mode stays one, and the table from the earlier
// load (1 draw, 2 rows) is left as it was.
TEST_F(LoaderTest, MissingFileInErrorModeIsSaidTheSameWayAndKeepsTheTable) {
    writeHistory(test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5, 6")}));
    ASSERT_TRUE(readtdata(form));
    QFile::remove(dir.file(kHistoryFileName));
    form.msg = 1;
    EXPECT_FALSE(readtdata(form));
    EXPECT_EQ(platform.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    EXPECT_TRUE(form.msg.isOne());
    EXPECT_FALSE(form.closeRequested);
    EXPECT_EQ(form.maxn, 1);
    EXPECT_EQ(form.tdata.rowCount(), 2);
}

// A history there but unreadable keeps its two messages and the error mode, but the program
// goes on, and the first good load ends the mode that failure began (and no other).
TEST_F(LoaderTest, AnUnreadableHistoryNoLongerEndsTheProgramAndAGoodLoadEndsItsErrorMode) {
    // These bytes do not decode as text. Two boxes follow, the read error naming kUndecodableText
    // and then the missing-history text, and the failure sets the error mode to one.
    writeHistory("hdr\r\n\x80\xFF\xFE\r\n");
    EXPECT_FALSE(readtdata(form));
    EXPECT_EQ(
        platform.messages(),
        (QStringList{fileErrorText(FileAction::Read, dir.file(kHistoryFileName), kUndecodableText),
                     historyMissingMessage(dir.path())}));
    EXPECT_TRUE(form.msg.isOne());
    EXPECT_FALSE(form.closeRequested);

    // A good load right after that failure brings the mode back to zero.
    writeHistory(test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5, 6")}));
    EXPECT_TRUE(readtdata(form));
    EXPECT_TRUE(form.msg.isNumber(0));

    form.msg = 1; // begun elsewhere: a good load leaves it
    EXPECT_TRUE(readtdata(form));
    EXPECT_TRUE(form.msg.isOne());
}

// The user must learn where the file goes: the folder in use stands on a line of its own, after
// the unchanged text, whatever characters its name holds.
TEST_F(LoaderTest, TheFileMessageNamesTheFolderInUseOnALineOfItsOwn) {
    // Expected text for a history path that exists but cannot be read, shown after a '\r' with the
    // folder.
    const QString text = QStringLiteral("atarimgrp.txt ﾌｧｲﾙをSorabako と同じﾌｫﾙﾀﾞｰに置いて下さい");
    // Folder names with a space and with non-ASCII characters must appear unchanged in the
    // message.
    const QString folders[] = {
        dir.path(),
        dir.file(QStringLiteral("Sora bako")),
        dir.file(QStringLiteral("当選 データ")),
    };
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir().mkpath(folder));
        // A directory named like the history file, so the path exists but is no regular file.
        ASSERT_TRUE(QDir(folder).mkdir(kHistoryFileName)); // there, but no file to read
        // A fresh platform and form for each folder, so messages from an earlier round do not mix
        // in.
        test::FakePlatform fake;
        Form1 f(fake);
        f.startdir = folder;
        // In error mode a single box is expected, whereas the same directory case with msg 0 shows
        // a read-error box first.
        f.msg = 1;
        EXPECT_FALSE(readtdata(f));
        EXPECT_EQ(fake.messages(), QStringList{text + u'\r' + shownPath(folder)});
    }
}

// An empty file gives the empty-file wording (historyAbsentMessage with true) in both modes. maxn
// becomes -1, and the error mode stays as the test set it.
TEST_F(LoaderTest, EmptyFileIsSaidOnceAsEmptyInEitherMode) {
    writeHistory("");
    for (const bool errorMode : {false, true}) {
        SCOPED_TRACE(errorMode);
        test::FakePlatform fake;
        Form1 f(fake);
        f.startdir = dir.path();
        if (errorMode)
            f.msg = 1;
        EXPECT_FALSE(readtdata(f));
        EXPECT_EQ(fake.messages(), QStringList{historyAbsentMessage(dir.path(), true)});
        EXPECT_TRUE(fake.messages()[0].startsWith(
            QStringLiteral("当選番号の atarimgrp.txt ﾌｧｲﾙが空です。\r")));
        EXPECT_EQ(f.maxn, -1);
        EXPECT_EQ(f.msg.isOne(), errorMode);
        EXPECT_FALSE(f.closeRequested);
    }
}

// The fixture is stored as CP932 with CR LF. A copy decoded and re-encoded as UTF-8 with LF
// endings must load with the same 1400 draws, first record and header, and show no box.
TEST_F(LoaderTest, TheRealCp932HistoryAndItsUtf8LfCopyLoadAlike) {
    QFile real(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray cp932 = real.readAll();
    QByteArray utf8 = decodeText(cp932).value().toUtf8();
    utf8.replace("\r\n", "\n");
    for (const QByteArray& bytes : {cp932, utf8}) {
        writeHistory(bytes);
        ASSERT_TRUE(readtdata(form));
        EXPECT_EQ(form.maxn, 1400);
        EXPECT_EQ(form.tdata.record(1), QStringLiteral(" 1, 3,17,20,25,26"));
        EXPECT_EQ(form.tdata.record(0), QStringLiteral("当選番号の記録（実際の抽選 1,400 回）"));
        EXPECT_TRUE(platform.shown.empty());
    }
}

// On systems other than Windows the test tries a named pipe and then a directory; on Windows only
// the directory. Each round removes whatever the last one made, resets the mode to 0 and clears
// the shown boxes first.
TEST_F(LoaderTest, OnlyARegularFileIsReadAPipeOrAFolderFailsAtOnce) {
    const QString path = dir.file(kHistoryFileName);
#ifdef Q_OS_WIN
    const bool kinds[] = {false}; // no named pipes in a Windows folder
#else
    const bool kinds[] = {true, false};
#endif
    for (const bool pipe : kinds) {
        form.msg = 0;
        QFile::remove(path);
        QDir(dir.path()).rmdir(kHistoryFileName);
        if (pipe) {
#ifndef Q_OS_WIN
            // 0600 gives read and write to the owner only; the call returns 0 on success.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        } else {
            ASSERT_TRUE(QDir(dir.path()).mkdir(kHistoryFileName));
        }
        platform.shown.clear();
        EXPECT_FALSE(readtdata(form)); // a pipe nobody writes to would block here for ever
        // A pipe must be refused for not being a regular file, and a directory with the system's
        // EISDIR reason.
        const QString why = pipe ? kNotRegularFileText : errorReasonText(EISDIR);
        EXPECT_EQ(platform.messages(), (QStringList{fileErrorText(FileAction::Read, path, why),
                                                    historyMissingMessage(dir.path())}));
    }
}
