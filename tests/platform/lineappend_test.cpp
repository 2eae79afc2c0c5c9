// Appending lines to a file that another program keeps writing: the lines wait for it to stand
// still, for as long as the caller allows, and nothing of the other program's is lost.

#include "platform/fileerror.h"
#include "platform/lineappend.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

void appendTo(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

} // namespace

TEST(LineAppend, AFileThatNeverStandsStillIsGivenUpOnWithTheWaitNamed) {
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("kounyu.txt"));
    const QByteArray read = "hdr\r\n";
    dir.write(QStringLiteral("kounyu.txt"), read);
    QByteArray theirs;
    const SaveInterlude busy(
        SaveStep::Write,
        [&] {
            theirs += "theirs\r\n";
            appendTo(path, "theirs\r\n");
        },
        -1);
    LineAppendOptions options;
    options.header = QStringLiteral("hdr");
    options.retryWhenChanged = true;
    options.patienceMs = 100;
    int waits = 0;
    options.waiting = [&] { ++waits; };
    const LineAppend appended = appendLinesToFile(path, {QStringLiteral("ours")}, read, options);
    EXPECT_EQ(appended.error,
              fileErrorText(FileAction::Save, path,
                            QStringLiteral("ほかのプログラムがファイルを書き換え続けているため、"
                                           "0.1秒待っても書き込めませんでした。")));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(dir.read(QStringLiteral("kounyu.txt")), read + theirs);
}

TEST(LineAppend, WithoutRetryAChangedFileIsLeftForTheCallerToNumberAgain) {
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("atarimgrp.txt"));
    dir.write(QStringLiteral("atarimgrp.txt"), "hdr\r\ntheirs\r\n");
    LineAppendOptions options;
    options.header = QStringLiteral("hdr");
    const LineAppend appended =
        appendLinesToFile(path, {QStringLiteral("ours")}, "hdr\r\n", options);
    EXPECT_TRUE(appended.changed);
    EXPECT_EQ(dir.read(QStringLiteral("atarimgrp.txt")), QByteArray("hdr\r\ntheirs\r\n"));
}

// A large file is appended to from its last part alone: the same bytes as a small one gets, and
// a byte that no encoding reads anywhere in it still refuses the append.
TEST(LineAppend, ALargeFileGetsTheSameBytesAsASmallOne) {
    struct Case {
        const char* name;
        QByteArray start; // the file's first bytes
        QByteArray line;  // one line, repeated up to about 400 KB
        QByteArray end;   // what follows
        QByteArray added; // the new line in the file's encoding and line end
    };
    const QByteArray kaCp932 = "\x8D\x77\x93\xFC"; // 購入
    const QByteArray kaUtf8 = "\xE8\xB3\xBC\xE5\x85\xA5";
    const Case cases[] = {
        {"code page 932, blank lines and an end mark after", "", kaCp932 + ",1\r\n",
         "last\r\n\r\n  \r\n\x1A", kaCp932 + ",2\r\n"},
        {"code page 932, the last line without its end", "", kaCp932 + ",1\n", "last",
         "\n" + kaCp932 + ",2\n"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF", kaUtf8 + ",1\r\n", "last\r\n",
         kaUtf8 + ",2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray old = c.start;
        while (old.size() < 400'000)
            old += c.line;
        const QByteArray kept =
            old + (QByteArray(c.end).startsWith("last\r\n") ? "last\r\n" : "last");
        old += c.end;
        const AppendedLines appended =
            appendedLines(old, {QStringLiteral("購入,2")}, QStringLiteral("hdr"));
        EXPECT_EQ(appended.error, QString());
        EXPECT_TRUE(appended.bytes == kept + c.added) << appended.bytes.right(40).toStdString();
        // The same lines appended to a small file of the same form.
        const QByteArray small = c.start + c.line + c.end;
        const AppendedLines few =
            appendedLines(small, {QStringLiteral("購入,2")}, QStringLiteral("hdr"));
        EXPECT_TRUE(few.bytes.endsWith(c.added));

        QByteArray broken = old;
        broken[c.start.size() + 1000] = '\xFF';
        EXPECT_EQ(appendedLines(broken, {QStringLiteral("購入,2")}, QStringLiteral("hdr")).error,
                  kUndecodableText);
    }
}

// On disk, the kept part of a large file is written from the bytes the caller read and decoded,
// not decoded again; bytes read afresh once another program has changed the file are.
TEST(LineAppend, ALargeFileOnDiskIsDecodedAgainOnlyWhenReadAfresh) {
    const QByteArray line = "\x8D\x77\x93\xFC,1\r\n"; // 購入,1 in code page 932
    QByteArray read;
    while (read.size() < 400'000)
        read += line;
    QByteArray broken = read + line;
    broken[1000] = '\xFF';
    struct Case {
        const char* name;
        QByteArray onDisk;
        bool retry;
        QByteArray after; // the file afterwards
        QString error;
        bool changed;
    };
    const QByteArray ours =
        appendedLines(read, {QStringLiteral("購入,2")}, QStringLiteral("hdr")).bytes;
    const Case cases[] = {
        {"as read: the lines after it", read, false, ours, {}, false},
        {"changed, not retried: left alone", broken, false, broken, {}, true},
        {"changed to bytes that do not decode: refused", broken, true, broken, kUndecodableText,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const QString path = dir.file(QStringLiteral("kounyu.txt"));
        dir.write(QStringLiteral("kounyu.txt"), c.onDisk);
        LineAppendOptions options;
        options.header = QStringLiteral("hdr");
        options.retryWhenChanged = c.retry;
        const LineAppend appended =
            appendLinesToFile(path, {QStringLiteral("購入,2")}, read, options);
        EXPECT_EQ(appended.error,
                  c.error.isEmpty() ? QString() : fileErrorText(FileAction::Save, path, c.error));
        EXPECT_EQ(appended.changed, c.changed);
        EXPECT_TRUE(dir.read(QStringLiteral("kounyu.txt")) == c.after);
    }
}

// Another program that appends in the very moment of each replace, for one round, two, or every
// round: its lines go after ours once each, in order, and the notice quotes every line that was
// moved, or names the lines it gave up on after five rounds.
TEST(LineAppend, LateLinesOfEveryRoundAreBroughtInOnceAndNamed) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the old file is not held open through ReplaceFileW";
#else
    struct Case {
        const char* name;
        int rounds;     // saves the other program appends at; negative: every one
        int broughtIn;  // its lines in the file afterwards
        QString notice; // after 「"path"」
    };
    const QString moved = QStringLiteral("に追加する間に、ほかのプログラムが書き加えた行を、"
                                         "ファイルの最後に移しました:\r");
    const QString hint = QStringLiteral("点検して下さい");
    const Case cases[] = {
        {"one round", 1, 1, moved + QStringLiteral("theirs1\r") + hint},
        {"two rounds", 2, 2, moved + QStringLiteral("theirs1\r\ntheirs2\r") + hint},
        {"three rounds", 3, 3, moved + QStringLiteral("theirs1\r\ntheirs2\r\ntheirs3\r") + hint},
        {"every round: given up after five", -1, 5,
         QStringLiteral("に追加する間に、ほかのプログラムが書き加えた次の行は、ファイルに入って"
                        "いません。必要なら書き足して下さい:\rtheirs6")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const QString path = dir.file(QStringLiteral("kounyu.txt"));
        const QByteArray read = "hdr\r\n";
        dir.write(QStringLiteral("kounyu.txt"), read);
        int round = 0;
        const SaveInterlude theirs(
            SaveStep::Rename,
            [&] { appendTo(path, QByteArray("theirs") + QByteArray::number(++round) + "\r\n"); },
            c.rounds);
        LineAppendOptions options;
        options.header = QStringLiteral("hdr");
        options.checkHint = hint;
        const LineAppend appended =
            appendLinesToFile(path, {QStringLiteral("ours")}, read, options);
        EXPECT_TRUE(appended.ok()) << appended.error.toStdString();
        QByteArray expected = read + "ours\r\n";
        for (int k = 1; k <= c.broughtIn; ++k)
            expected += QByteArray("theirs") + QByteArray::number(k) + "\r\n";
        EXPECT_EQ(dir.read(QStringLiteral("kounyu.txt")), expected);
        EXPECT_EQ(appended.notice, QStringLiteral("「%1」").arg(shownPath(path)) + c.notice);
    }
#endif
}
