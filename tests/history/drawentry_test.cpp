/*
 * Tests how a draw the player enters becomes a history line and how that line is added to the
 * history file. Table-driven cases check validation with drawProblem and isCompleteDraw, parsing
 * with parseDrawText, and the fixed-width text forms. appendedHistory is checked on bytes alone,
 * while the AppendHistoryTest fixture writes real files in a temporary folder and calls
 * appendHistoryLine or appendHistoryLines on them. Shared byte constants build code page 932
 * lines, so expected file contents are compared byte for byte.
 */
#include "history/drawentry.h"
#include "history/historystore.h"
#include "history/loader.h"
#include "platform/savefile.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// Builds a draw from main numbers and an optional bonus; cases that omit the bonus leave it unset,
// which drawProblem reports apart from a short main list.
DrawEntry entry(std::vector<int> main, std::optional<int> bonus = std::nullopt) {
    return DrawEntry{std::move(main), bonus};
}

// "第" and "回" in code page 932.
const QByteArray kDai = QByteArrayLiteral("\x91\xE6");
const QByteArray kKai = QByteArrayLiteral("\x89\xF1");

// Reads a test fixture from the folder named by SORABAKO_FIXTURES; a file that cannot be opened
// yields an empty array, which callers assert against before use.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each case pairs a draw with the one message drawProblem gives for it, and an empty message must
// also make isCompleteDraw true, so the two functions cannot disagree.
TEST(DrawEntry, EveryRuleOfAValidDraw) {
    struct Case {
        const char* name;
        DrawEntry entry;
        QString problem; // empty: a draw to write
    };
    // One message per draw means the order of checks shows: "four numbers" also lacks a bonus yet
    // is reported as one number short, so the main count comes before the bonus. Range errors put
    // the offending value in parentheses, whether it is a main number or the bonus.
    const Case cases[] = {
        {"valid", entry({3, 7, 13, 22, 30}, 15), {}},
        {"valid in any order", entry({30, 3, 22, 7, 13}, 15), {}},
        {"edges 1 and 31", entry({1, 2, 3, 4, 31}, 30), {}},
        {"four numbers", entry({3, 7, 13, 22}), QStringLiteral("本数字をあと1個選んで下さい")},
        {"none yet", entry({}), QStringLiteral("本数字をあと5個選んで下さい")},
        {"no bonus", entry({3, 7, 13, 22, 30}), QStringLiteral("ボーナス数字を選んで下さい")},
        {"number 0", entry({0, 7, 13, 22, 30}, 15), QStringLiteral("1～31でない数字があります(0)")},
        {"number 32", entry({3, 7, 13, 22, 32}, 15),
         QStringLiteral("1～31でない数字があります(32)")},
        {"bonus 32", entry({3, 7, 13, 22, 30}, 32),
         QStringLiteral("1～31でない数字があります(32)")},
        {"bonus 0", entry({3, 7, 13, 22, 30}, 0), QStringLiteral("1～31でない数字があります(0)")},
        {"repeated number", entry({3, 7, 7, 22, 30}, 15),
         QStringLiteral("同じ数字が2度あります(7)")},
        {"bonus among the five", entry({3, 7, 13, 22, 30}, 13),
         QStringLiteral("ボーナス数字が本数字と同じです(13)")},
    };
    for (const Case& c : cases) {
        // All cases share one pair of expectations, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawProblem(c.entry), c.problem);
        EXPECT_EQ(isCompleteDraw(c.entry), c.problem.isEmpty());
    }
}

// parseDrawText takes up to six numbers: the first five fill main in the order typed and a sixth
// becomes the bonus. Fewer numbers parse without a problem and leave completeness to drawProblem.
TEST(DrawEntry, TypedTextGivesFiveNumbersThenTheBonus) {
    struct Case {
        const char* typed;
        std::vector<int> main;
        std::optional<int> bonus;
        QString problem;
    };
    // Commas, the ideographic comma and spaces all separate, and full-width digits and commas read
    // as ordinary ones. Seven numbers, or any other character, give a problem. The last case shows
    // an overlong number does not fail or overflow: 99999999999 comes out as the bonus 999.
    const Case cases[] = {
        {"3,7,13,22,30,15", {3, 7, 13, 22, 30}, 15, {}},
        {" 30, 3 ,22,7 13、15 ", {30, 3, 22, 7, 13}, 15, {}},
        {"３，７，１３，２２，３０，１５", {3, 7, 13, 22, 30}, 15, {}},
        {"3,7,13", {3, 7, 13}, std::nullopt, {}},
        {"", {}, std::nullopt, {}},
        {"3,7,13,22,30,15,16", {}, std::nullopt, QStringLiteral("数字は6個までです")},
        {"3,7,x", {}, std::nullopt, QStringLiteral("数字と「,」で入力して下さい")},
        {"3;7", {}, std::nullopt, QStringLiteral("数字と「,」で入力して下さい")},
        {"3,7,13,22,30,99999999999", {3, 7, 13, 22, 30}, 999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The typed text is given as UTF-8 source, so the full-width characters reach the parser
        // intact.
        const ParsedDraw parsed = parseDrawText(QString::fromUtf8(c.typed));
        EXPECT_EQ(parsed.problem, c.problem);
        // On a failed parse the cases give no expected entry, so the entry is compared only on
        // success.
        if (c.problem.isEmpty()) {
            EXPECT_EQ(parsed.entry.main, c.main);
            EXPECT_EQ(parsed.entry.bonus, c.bonus);
        }
    }
}

// drawEntryText sorts and joins the numbers for entry, and leaves the bonus out until all five
// main numbers are there. drawRecordText pads every number to two characters with a leading space.
// drawLineText adds the draw number in front. Example: {30,3,22,7,13} with bonus 15 sorts to
// 3,7,13,22,30 and is written as " 3, 7,13,22,30,15".
TEST(DrawEntry, TheLineTakesTheFilesOwnForm) {
    const DrawEntry draw = entry({30, 3, 22, 7, 13}, 15);
    EXPECT_EQ(drawEntryText(draw), QStringLiteral("3,7,13,22,30,15"));
    EXPECT_EQ(drawEntryText(entry({13, 3}, 15)), QStringLiteral("3,13"));
    EXPECT_EQ(drawRecordText(draw), QStringLiteral(" 3, 7,13,22,30,15"));
    EXPECT_EQ(drawLineText(1401, draw), QStringLiteral("第1401回= 3, 7,13,22,30,15"));
    EXPECT_EQ(drawLineText(1, entry({10, 11, 12, 29, 31}, 9)),
              QStringLiteral("第1回=10,11,12,29,31, 9"));
}

// appendedHistory returns the whole new file for the old bytes and one line. The line is encoded
// the way the old file is (code page 932, or UTF-8 with or without a byte order mark) and ended
// with the old file's line break: CR LF, LF or a lone CR.
TEST(DrawEntry, AppendedBytesKeepTheFilesEncodingAndLineEnds) {
    const QString line = QStringLiteral("第2回= 3, 7,13,22,30,15");
    const QByteArray cp932Line = kDai + "2" + kKai + "= 3, 7,13,22,30,15";
    const QByteArray header = "\x93\x96\x91I\x94\xD4\x8D\x86"; // 当選番号 in code page 932
    const QByteArray utf8Line = line.toUtf8();
    const QByteArray draw1 = kDai + "1" + kKai + "= 1, 3,17,20,25,26";
    const QByteArray utf8Draw1 = QStringLiteral("第1回= 1, 3,17,20,25,26").toUtf8();
    const QByteArray bom = "\xEF\xBB\xBF";
    // The header a new history gets, in code page 932.
    const QByteArray newHeader = *encodeTextAs(kNewHistoryHeader, TextEncoding::Cp932);
    // The empty-file case below expects this header, so its start is asserted first.
    ASSERT_TRUE(newHeader.startsWith("[ Sorabako \x82\xCC"));

    struct Case {
        const char* name;
        QByteArray old;
        QByteArray expected;
    };
    // A missing final break is added before the new line. A file of one line without a break gets
    // CR LF. Plain ASCII is written as code page 932. An empty file first gets the new-history
    // header.
    const Case cases[] = {
        {"cp932 CR LF", header + "\r\n" + draw1 + "\r\n",
         header + "\r\n" + draw1 + "\r\n" + cp932Line + "\r\n"},
        {"cp932 without a final line break", header + "\r\n" + draw1,
         header + "\r\n" + draw1 + "\r\n" + cp932Line + "\r\n"},
        {"utf-8 LF", QStringLiteral("当選番号\n").toUtf8() + utf8Draw1 + "\n",
         QStringLiteral("当選番号\n").toUtf8() + utf8Draw1 + "\n" + utf8Line + "\n"},
        {"utf-8 LF without a final line break", QStringLiteral("当選番号\n").toUtf8() + utf8Draw1,
         QStringLiteral("当選番号\n").toUtf8() + utf8Draw1 + "\n" + utf8Line + "\n"},
        {"utf-8 with a byte order mark", bom + "No.\r\n" + utf8Draw1 + "\r\n",
         bom + "No.\r\n" + utf8Draw1 + "\r\n" + utf8Line + "\r\n"},
        {"CR alone", header + "\r" + draw1 + "\r", header + "\r" + draw1 + "\r" + cp932Line + "\r"},
        {"one line without a break: CR LF", header, header + "\r\n" + cp932Line + "\r\n"},
        {"ASCII is written as code page 932", "No.=Header\n", "No.=Header\n" + cp932Line + "\n"},
        {"empty: the header first", "", newHeader + "\r\n" + cp932Line + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppendedHistory appended = appendedHistory(c.old, line);
        EXPECT_EQ(appended.error, QString());
        // Comparing hex dumps makes a failure show the exact byte that differs.
        EXPECT_EQ(appended.bytes.toHex(' '), c.expected.toHex(' '));
    }
}

// These bytes do not decode, so appendedHistory returns kUndecodableText and no bytes rather than
// append to text it could not read back.
TEST(DrawEntry, UnreadableBytesAreNeverAppendedTo) {
    const AppendedHistory appended =
        appendedHistory(QByteArrayLiteral("head\r\n\x81\x20\xFF\r\n"), QStringLiteral("第2回=x"));
    EXPECT_EQ(appended.error, kUndecodableText);
    EXPECT_TRUE(appended.bytes.isEmpty());
}

// Gives each test a fresh temporary folder; path() is the history file's name inside it, whether
// or not the file exists yet.
class AppendHistoryTest : public ::testing::Test {
protected:
    QString path() const { return dir.file(kHistoryFileName); }
    test::TempFolder dir;
};

// Against the 1400-draw fixture, the file must grow by exactly the new line's code page 932 bytes
// and CR LF, and a reread must move nextDraw from 1401 to 1402 with the new line last.
TEST_F(AppendHistoryTest, TheRealHistoryGetsDraw1401AndNothingElseChanges) {
    const QByteArray real = fixture("real-history-1400.txt");
    ASSERT_FALSE(real.isEmpty());
    dir.write(kHistoryFileName, real);
    const HistoryFile before = readHistoryFile(path());
    ASSERT_TRUE(before.ok);
    EXPECT_EQ(before.nextDraw(), 1401);

    const QString line = drawLineText(1401, entry({3, 7, 13, 22, 30}, 15));
    EXPECT_EQ(appendHistoryLine(path(), line), QString());
    EXPECT_EQ(dir.read(kHistoryFileName), real + kDai + "1401" + kKai + "= 3, 7,13,22,30,15\r\n");
    const HistoryFile after = readHistoryFile(path());
    EXPECT_EQ(after.nextDraw(), 1402);
    EXPECT_EQ(after.lines.last(), line);
}

// A history that does not exist reads as ok but not existing, with next draw 1. Appending creates
// it with kNewHistoryHeader and then the line, in code page 932 with CR LF.
TEST_F(AppendHistoryTest, AMissingHistoryIsStartedWithTheHeader) {
    const HistoryFile missing = readHistoryFile(path());
    EXPECT_TRUE(missing.ok);
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing.nextDraw(), 1);
    EXPECT_EQ(appendHistoryLine(path(), QStringLiteral("第1回= 3, 7,13,22,30,15")), QString());
    const TextReadResult read = readTextLines(path());
    EXPECT_EQ(read.lines,
              QStringList({kNewHistoryHeader, QStringLiteral("第1回= 3, 7,13,22,30,15")}));
    EXPECT_TRUE(dir.read(kHistoryFileName).endsWith(kDai + "1" + kKai + "= 3, 7,13,22,30,15\r\n"));
}

// The history name is a symbolic link to kept.txt. The append must write into the target, leave
// the name a link, and keep the target's owner-read, owner-write and group-read bits, so the save
// must not put a new regular file in the link's place.
TEST_F(AppendHistoryTest, KeepsThePermissionsAndWritesThroughALink) {
    SORABAKO_SKIP_WITHOUT_SYMLINKS();
    const QByteArray old = "No.\r\n";
    const QString target = dir.file(QStringLiteral("kept.txt"));
    dir.write(QStringLiteral("kept.txt"), old);
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::link(target, path()));
    EXPECT_EQ(appendHistoryLine(path(), QStringLiteral("第1回= 3, 7,13,22,30,15")), QString());
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("kept.txt")),
              old + kDai + "1" + kKai + "= 3, 7,13,22,30,15\r\n");
    // Owner, group and others; the "user" bits say what the running user may, root all.
    const QFileDevice::Permissions classes(0x7077);
    // Only the owner, group and other bits are compared, so the result does not depend on who runs
    // the test.
    EXPECT_EQ(QFileInfo(target).permissions() & classes,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

// Three failures, each of which must leave the file as it was and return fileErrorText for its
// action and cause. A folder in the file's place fails on reading with EISDIR, a read-only file
// fails on saving with EACCES, and undecodable bytes fail on reading with kUndecodableText.
TEST_F(AppendHistoryTest, AFailedWriteLeavesTheFileAsItWas) {
    const QString line = QStringLiteral("第2回= 3, 7,13,22,30,15");
    const QByteArray old = "No.\r\n" + kDai + "1" + kKai + "= 1, 3,17,20,25,26\r\n";

    // A folder in the file's place.
    ASSERT_TRUE(QDir(dir.path()).mkdir(kHistoryFileName));
    EXPECT_EQ(appendHistoryLine(path(), line), fileErrorText(FileAction::Read, path(), EISDIR));
    // The failed call must leave the folder in place.
    EXPECT_TRUE(QFileInfo(path()).isDir());
    ASSERT_TRUE(QDir(dir.path()).rmdir(kHistoryFileName));

    // A file marked read-only: refused even for root, who could replace it.
    dir.write(kHistoryFileName, old);
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_EQ(appendHistoryLine(path(), line), fileErrorText(FileAction::Save, path(), EACCES));
    EXPECT_EQ(dir.read(kHistoryFileName), old);
    // Write permission is given back so the next step can overwrite the file and the folder can be
    // cleaned up.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // Bytes the program cannot read are never rewritten.
    const QByteArray unreadable = "No.\r\n\x81\x20\xFF\r\n";
    dir.write(kHistoryFileName, unreadable);
    EXPECT_EQ(appendHistoryLine(path(), line),
              fileErrorText(FileAction::Read, path(), kUndecodableText));
    EXPECT_EQ(dir.read(kHistoryFileName), unreadable);
}

// The history lies in a folder the user may read and enter but not write to. There, appending must
// return an error and leave the old bytes as they were.
TEST_F(AppendHistoryTest, AReadOnlyFolderRefusesTheNewFile) {
    const QString folder = dir.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString history = folder + QStringLiteral("/") + kHistoryFileName;
    const QByteArray old = "No.\r\n";
    {
        QFile file(history);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Root writes into any folder: the case says nothing there.
    const QString probe = folder + QStringLiteral("/probe");
    // Checks whether this user is really refused a new file in the folder; if not, the test is
    // skipped below instead of failing.
    const bool refused = !QFile(probe).open(QIODevice::WriteOnly);
    QFile::remove(probe);
    if (refused) {
        EXPECT_NE(appendHistoryLine(history, QStringLiteral("第1回= 3, 7,13,22,30,15")), QString());
        QFile file(history);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
    }
    // Permissions are restored before any skip, so the temporary folder can still be removed.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!refused)
        GTEST_SKIP() << "a folder without write permission does not stop this user's writes "
                        "(root; on Windows, the read-only mark of a folder)";
}

// Histories as editors and other programs leave them: the new draw goes right after the last
// draw, ends as the last line ends, and nothing before it changes.
TEST(DrawEntry, TheNewDrawFollowsTheLastDrawLineWhateverTheFileEndsWith) {
    const QString line = QStringLiteral("第2回= 3, 7,13,22,30,15");
    const QByteArray cp932Line = kDai + "2" + kKai + "= 3, 7,13,22,30,15";
    const QByteArray draw1 = "No.\r\n" + kDai + "1" + kKai + "= 1, 3,17,20,25,26";
    struct Case {
        const char* name;
        QByteArray old;
        QByteArray expected;
        int nextDraw;
        int dropped;
    };
    // A Ctrl-Z end mark and trailing lines that are empty or only spaces and tabs go before the
    // new line. The line ends like the last draw line, or like the line before when the last has
    // no break. Control codes elsewhere keep their bytes. droppedBlankLines counts only blank
    // lines: three give 3, and a Ctrl-Z adds none. A file of blank lines alone gets the header,
    // then the line as given.
    const Case cases[] = {
        {"a Ctrl-Z end mark after the last line", draw1 + "\r\n\x1A",
         draw1 + "\r\n" + cp932Line + "\r\n", 2, 0},
        {"a Ctrl-Z end mark right after the last draw", draw1 + "\x1A",
         draw1 + "\r\n" + cp932Line + "\r\n", 2, 0},
        {"blank lines after the last draw", draw1 + "\r\n\r\n  \r\n\t\r\n",
         draw1 + "\r\n" + cp932Line + "\r\n", 2, 3},
        {"blank lines, then the end mark", draw1 + "\r\n\r\n\x1A",
         draw1 + "\r\n" + cp932Line + "\r\n", 2, 1},
        {"the header ends with LF, the draws with CR LF", "No.\n" + draw1.mid(5) + "\r\n",
         "No.\n" + draw1.mid(5) + "\r\n" + cp932Line + "\r\n", 2, 0},
        {"the header ends with CR LF, the draws with LF", draw1 + "\n",
         draw1 + "\n" + cp932Line + "\n", 2, 0},
        {"the last line without an end takes the end of the line before", "No.\n" + draw1.mid(5),
         "No.\n" + draw1.mid(5) + "\n" + cp932Line + "\n", 2, 0},
        {"control codes stay themselves", "No.\x1C\x7F\r\n" + draw1.mid(5) + "\r\n",
         "No.\x1C\x7F\r\n" + draw1.mid(5) + "\r\n" + cp932Line + "\r\n", 2, 0},
        {"blank lines alone: a new history", "\r\n \r\n",
         encodeText(kNewHistoryHeader).value() + "\r\n" + kDai + "2" + kKai +
             "= 3, 7,13,22,30,15\r\n",
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppendedHistory appended = appendedHistory(c.old, line);
        EXPECT_EQ(appended.error, QString());
        EXPECT_EQ(appended.bytes.toHex(' '), c.expected.toHex(' '));

        // Each case gets its own folder, so readHistoryFile sees exactly the case's old bytes.
        test::TempFolder dir;
        dir.write(kHistoryFileName, c.old);
        const HistoryFile file = readHistoryFile(dir.file(kHistoryFileName));
        ASSERT_TRUE(file.ok);
        EXPECT_EQ(file.nextDraw(), c.nextDraw);
        EXPECT_EQ(file.droppedBlankLines(), c.dropped);
    }
}

TEST(DrawEntry, ControlCodesInACp932HistoryReadAndWriteAsThemselves) {
    // "当" in code page 932, then the three control codes Qt's codec would swap.
    const QByteArray old = QByteArray("\x93\x96\x1A\x1C\x7F\r\n", 7);
    // decodeText must give each of these bytes as the same code point, and encoding back, with
    // code page 932 named or with no encoding given, must give the original bytes. That lets an
    // append keep them unchanged.
    const std::optional<QString> text = decodeText(old);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QStringLiteral("当") + QChar(0x1A) + QChar(0x1C) + QChar(0x7F) +
                         QStringLiteral("\r\n"));
    EXPECT_EQ(encodeTextAs(*text, TextEncoding::Cp932), old);
    EXPECT_EQ(encodeText(*text), old);
    const AppendedHistory appended =
        appendedHistory(old, QStringLiteral("第1回= 3, 7,13,22,30,15"));
    EXPECT_EQ(appended.error, QString());
    EXPECT_TRUE(appended.bytes.startsWith(old));
}

TEST(DrawEntry, AFileThatWouldReadDifferentlyOnceAddedToIsRefused) {
    // UTF-8 only because of the ideographic space on the blank last line: without it, "ý" (C3 BD)
    // would read as the half-width katakana ﾃｽ, and the old line would change under the user.
    const QByteArray old = "No.\r\n1=\xC3\xBD\r\n\xE3\x80\x80\r\n";
    // The check covers the whole result, not only the new line: the new line here is plain ASCII,
    // yet the old line would read differently.
    const AppendedHistory appended = appendedHistory(old, QStringLiteral("2= 3, 7,13,22,30,15"));
    EXPECT_EQ(appended.error, kUnwritableTextError);
    EXPECT_TRUE(appended.bytes.isEmpty());
}

// appendHistoryLines is given the bytes the caller read earlier, but the file has since gained a
// draw 2 line from elsewhere. The call reports changed and leaves that newer content as it is
// instead of adding the caller's own draw 2.
TEST_F(AppendHistoryTest, LinesAnotherProgramWroteMeanwhileAreNeverLost) {
    const QByteArray read = "No.\r\n" + kDai + "1" + kKai + "= 1, 3,17,20,25,26\r\n";
    const QByteArray theirs = read + kDai + "2" + kKai + "= 2, 4, 6, 8,10,12\r\n";
    dir.write(kHistoryFileName, theirs);
    const HistoryAppend appended =
        appendHistoryLines(path(), {QStringLiteral("第2回= 3, 7,13,22,30,15")}, read);
    EXPECT_TRUE(appended.changed);
    EXPECT_EQ(dir.read(kHistoryFileName), theirs);
}

TEST_F(AppendHistoryTest, LinesAnotherProgramAppendsInTheMomentOfTheReplaceAreBroughtIn) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the old file is not held open through ReplaceFileW";
#else
    const QByteArray read = "No.\r\n" + kDai + "1" + kKai + "= 1, 3,17,20,25,26\r\n";
    dir.write(kHistoryFileName, read);
    const QByteArray theirs = kDai + "2" + kKai + "= 2, 4, 6, 8,10,12\r\n";
    // At the Rename step of the save, the lambda appends a line through an ordinary append, as
    // another program writing at that moment would.
    const SaveInterlude append(SaveStep::Rename, [&] {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(theirs);
    });
    const HistoryAppend appended =
        appendHistoryLines(path(), {QStringLiteral("第2回= 3, 7,13,22,30,15")}, read);
    // ok() must hold even though the file changed during the save; if it does not, the error text
    // is printed.
    EXPECT_TRUE(appended.ok()) << appended.error.toStdString();
    EXPECT_EQ(dir.read(kHistoryFileName),
              read + kDai + "2" + kKai + "= 3, 7,13,22,30,15\r\n" + theirs);
    // The player hears of it, with their line as it stands.
    EXPECT_TRUE(appended.notice.contains(QStringLiteral("第2回= 2, 4, 6, 8,10,12")))
        << appended.notice.toStdString();
    EXPECT_TRUE(appended.notice.contains(QStringLiteral("当選番号の点検")));
#endif
}
