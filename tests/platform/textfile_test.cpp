#include "platform/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

TEST(SplitLines, EndsAtCrLfCrOrLf) {
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\n\r\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\n"), {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextFile, WritesCp932WithCrLfAndReadsItBack) {
    test::TempFolder dir;
    const QStringList lines{QStringLiteral("[ Sorabako の環境ﾌｧｲﾙ ]"), QStringLiteral("x=1")};
    ASSERT_EQ(writeTextLines(dir.file(QStringLiteral("a.txt")), lines), QString());
    // "の" is 82 CC and the half-width "ﾌ" a single byte CC in CP932.
    const QByteArray bytes = dir.read(QStringLiteral("a.txt"));
    EXPECT_TRUE(bytes.startsWith(QByteArray("[ Sorabako \x82\xcc")));
    EXPECT_TRUE(bytes.contains(QByteArray("\xcc\xa7\xb2\xd9 ]\r\nx=1\r\n")));
    const TextReadResult read = readTextLines(dir.file(QStringLiteral("a.txt")));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines, lines);
}

TEST(TextFile, ReadsUtf8WithLfAsEditorsHereSaveIt) {
    test::TempFolder dir;
    dir.write(QStringLiteral("u.txt"), QStringLiteral("第1回= 3, 7\n第2回=11\n").toUtf8());
    const TextReadResult read = readTextLines(dir.file(QStringLiteral("u.txt")));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines,
              QStringList({QStringLiteral("第1回= 3, 7"), QStringLiteral("第2回=11")}));
}

TEST(TextFile, MissingFileGivesTheSystemText) {
    test::TempFolder dir;
    const TextReadResult read = readTextLines(dir.file(QStringLiteral("none.txt")));
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_FALSE(writeTextLines(dir.file(QStringLiteral("no/such/folder.txt")), {}).isEmpty());
}
