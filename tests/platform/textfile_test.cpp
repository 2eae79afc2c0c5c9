#include "platform/textfile.h"
#include "platform/textfile_system.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <vector>

#include <optional>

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
    EXPECT_EQ(read.lines, QStringList({QStringLiteral("第1回= 3, 7"), QStringLiteral("第2回=11")}));
}

TEST(TextFile, MissingFileGivesTheSystemText) {
    test::TempFolder dir;
    const TextReadResult read = readTextLines(dir.file(QStringLiteral("none.txt")));
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_FALSE(writeTextLines(dir.file(QStringLiteral("no/such/folder.txt")), {}).isEmpty());
}

TEST(TextFile, EveryTextReadsBackIdenticalInTheFormThatCarriesIt) {
    struct Case {
        QString line;
        bool cp932; // false: UTF-8 with a byte order mark
    };
    const Case cases[] = {
        {QStringLiteral(" 3, 7,13,22,30"), true},
        {QStringLiteral(" 3, 7,13,22,30 ﾏｲ"), true}, // CF B2 is also valid UTF-8
        {QStringLiteral("ﾃｽﾄ"), true},               // C3 BD C4
        {QStringLiteral("[ Sorabako の環境ﾌｧｲﾙ ]"), true},
        {QStringLiteral("Your data dirctory=/srv/当選"), true},
        {QStringLiteral("～"), true},    // U+FF5E, CP932's own wave dash
        {QStringLiteral("3〜7"), false}, // U+301C: CP932 has only a look-alike
        {QStringLiteral("/home/user/Données"), false},
        {QStringLiteral("/srv/데이터"), false},
        {QStringLiteral("🎯"), false},
        {QString(QChar(0xFEFF)) + QStringLiteral("x"), false}, // a text that starts with a BOM
        {QStringLiteral("ｱ\x00ｲ"), true},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QStringList lines{c.line, QString(), c.line};
        ASSERT_EQ(writeTextLines(dir.file(QStringLiteral("a.txt")), lines), QString());
        const QByteArray bytes = dir.read(QStringLiteral("a.txt"));
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), !c.cp932);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        const TextReadResult read = readTextLines(dir.file(QStringLiteral("a.txt")));
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.lines, lines);
    }
}

TEST(TextFile, ReadingTellsCp932FromUtf8AndRefusesWhatIsNeither) {
    struct Case {
        QByteArray bytes;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {QByteArray("\xC3\xBD"), QStringLiteral("ﾃｽ")},       // two-byte UTF-8 only: CP932
        {QByteArray("caf\xC3\xA9"), QStringLiteral("cafﾃｩ")}, // the price of that rule
        {QByteArray("\xEF\xBB\xBF"
                    "caf\xC3\xA9"),
         QStringLiteral("café")},
        {QStringLiteral("第1回= 3").toUtf8(), QStringLiteral("第1回= 3")}, // three-byte: UTF-8
        {QStringLiteral("é本").toUtf8(), QStringLiteral("é本")},
        {QByteArray("\x91\xE6\x31\x89\xF1"), QStringLiteral("第1回")}, // not UTF-8: CP932
        {QByteArray("\xC3\x81"), QStringLiteral("Á")},  // UTF-8, and CP932 would end mid-character
        {QByteArray("\xE5\xBD"), QStringLiteral("蠖")}, // a UTF-8 start cut off: CP932
        {QByteArray("\x87\x90\xED\x40"), QStringLiteral("≒纊")},    // NEC and IBM codes
        {QByteArray("\xE5\xBD\x93\xE9\x81\xB8\xE7"), std::nullopt}, // cut off in both
        {QByteArray("a\x80"), std::nullopt},                        // neither
        {QByteArray("\xA0"), std::nullopt}, // single bytes only Windows reads
        {QByteArray("\xFD\xFE\xFF"), std::nullopt},
        {QByteArray("\x81\x80\x81\xA0"), QStringLiteral("÷□")}, // the same bytes as trail bytes
        {QByteArray("\xEF\xBB\xBF\xFF"), std::nullopt},         // a BOM, then not UTF-8
        {QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decodeText(c.bytes), c.text);
    }
    test::TempFolder dir;
    dir.write(QStringLiteral("x.txt"), QByteArray("13,22\r\n\x80\r\n"));
    const TextReadResult read = readTextLines(dir.file(QStringLiteral("x.txt")));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error,
              fileErrorText(FileAction::Read, dir.file(QStringLiteral("x.txt")), kUndecodableText));
}

TEST(TextFile, WhatCannotBeReadBackIsNotWritten) {
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("a.txt"));
    dir.write(QStringLiteral("a.txt"), QByteArray("old\r\n"));
    const QString lineBreak = fileErrorText(FileAction::Save, path, kLineBreakInLineError);
    EXPECT_EQ(writeTextLines(path, {QStringLiteral("one\r\ntwo")}), lineBreak);
    EXPECT_EQ(writeTextLines(path, {QStringLiteral("a\nb")}), lineBreak);
    EXPECT_EQ(writeTextLines(path, {QString(QChar(0xD800))}),
              fileErrorText(FileAction::Save, path, kUnwritableTextError));
    EXPECT_EQ(dir.read(QStringLiteral("a.txt")), QByteArray("old\r\n"));
}

TEST(TextFile, ToCrLfMakesEveryLineEndCrLf) {
    EXPECT_EQ(toCrLf(QStringLiteral("a\nb\rc\r\nd\n\r")),
              QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\n"));
    EXPECT_EQ(toCrLf(QString()), QString());
}

// A paste of many megabytes is written where the last one was, when that buffer is the string's
// alone and not far larger than the text; a buffer that someone else shares is never written.
TEST(TextFile, ToCrLfWritesIntoARoomyBufferOfItsOwnOnly) {
    const QString text = QStringLiteral("1,2\n3,4\r");
    const QString expected = QStringLiteral("1,2\r\n3,4\r\n");

    QString roomy(expected.size() + 5, u'x');
    const QChar* buffer = roomy.constData();
    toCrLf(text, roomy);
    EXPECT_EQ(roomy, expected);
    EXPECT_EQ(roomy.constData(), buffer);

    QString shared(expected.size(), u'x');
    const QString other = shared;
    toCrLf(text, shared);
    EXPECT_EQ(shared, expected);
    EXPECT_EQ(other, QString(expected.size(), u'x'));

    QString huge(1000, u'x');
    toCrLf(text, huge);
    EXPECT_EQ(huge, expected);
    EXPECT_LT(huge.capacity(), 1000);
}

#ifndef Q_OS_WIN
// Code page 932 read character by character through the program's table says what the codec
// says of the whole text: every lead byte with every second byte, every single byte, each
// between ASCII, and texts that end on a lead byte.
TEST(TextFile, Cp932ReadByCharacterAgreesWithTheCodec) {
    std::vector<QByteArray> texts;
    for (int b = 0; b < 256; ++b) {
        texts.push_back(QByteArray("ab") + char(b) + "cd");
        // Inside runs of printable bytes long enough to be read eight at a time.
        texts.push_back(QByteArray("0123456") + char(b) + "89abcdefghij");
        texts.push_back(char(b) + QByteArray("1234567abcdefghi"));
    }
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail < 256; ++trail)
            texts.push_back(QByteArray("x") + char(lead) + char(trail) + "y");
        texts.push_back(QByteArray("end") + char(lead));
    }
    texts.push_back(QByteArray("\x91\xE6"
                               "1\x89\xF1= 1, 2, 3\r\n\x1A"));
    for (const QByteArray& bytes : texts) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(textsystem::strictCp932(bytes), textsystem::codecCp932(bytes));
    }
}
#endif
