// Appending lines to a file that another program keeps writing: the lines wait for it to stand
// still, for as long as the caller allows, and nothing of the other program's is lost.

#include "platform/fileerror.h"
#include "platform/lineappend.h"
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
