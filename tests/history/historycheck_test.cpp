/*
 * Tests the history check, which reads history lines, reports each faulty line with its reasons,
 * and never writes. checkHistoryLines gives LineFault entries by file line, historyCheckReport
 * turns them into message text, and historyCheckCommand reads the file for a Form1. When the file
 * cannot be loaded, the command shows the loader's own messages instead. The last tests tie the
 * check to drawFaultText, impossibleDraws and unreadDrawItems on a DrawTable.
 */
#include "fakeplatform.h"
#include "history/historycheck.h"
#include "history/loader.h"
#include "model/form1.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits a decoded fixture into lines; a fixture that fails to decode gives no lines instead of
// failing here.
QStringList fixtureLines(const char* name) {
    return splitLines(decodeText(fixture(name)).value_or(QString()));
}

} // namespace

// The fixture has one fault of each kind, one reason per faulty line, listed in line order. Line
// numbers count from 1 and include the header.
TEST(HistoryCheck, FindsOneFaultOfEachKindByLine) {
    const std::vector<LineFault> faults = checkHistoryLines(fixtureLines("history-faults.txt"));
    const std::vector<std::pair<int, QString>> expected = {
        {3, QStringLiteral("数字が6個ではありません(5個)")},
        {4, QStringLiteral("2文字でない数字があります「3」")},
        {5, QStringLiteral("1～31でない数字があります(0)")},
        {6, QStringLiteral("同じ数字が2度あります(11)")},
        {7, QStringLiteral("本数字が小さい順ではありません")},
        {8, QStringLiteral("ボーナス数字が本数字と同じです(21)")},
        {9, QStringLiteral("回数が行の位置と合いません(第8回のはず)")},
        {11, QStringLiteral("1～31でない数字があります(32)")},
        {12, QStringLiteral("2文字の数字の形でない欄があります「04」")},
        {13, QStringLiteral("空の行です")},
        {15, QStringLiteral("先頭が「第N回=」ではありません")},
    };
    ASSERT_EQ(faults.size(), expected.size());
    for (size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(faults[i].line, expected[i].first);
        EXPECT_EQ(faults[i].reasons, QStringList{expected[i].second});
    }
    EXPECT_EQ(faults[6].text, QStringLiteral("第9回= 4,11,12,21,30,28"));
}

TEST(HistoryCheck, ADrawsNumberIsItsRow) {
    // Line i + 1 is draw i, as the loader, the viewer and the win check count; a "第N回" that is
    // not its row is flagged with the number the row gives, whatever stands before it.
    const QString record = QStringLiteral("= 4,11,12,21,30,28");
    // Every line shares one record, so only the number in the prefix varies between cases.
    auto draw = [&](int n) { return QStringLiteral("第%1回").arg(n) + record; };
    struct Case {
        const char* name;
        QStringList lines;                          // after the header
        std::vector<std::pair<int, QString>> wrong; // line number, the number it should have
    };
    const Case cases[] = {
        {"in order", {draw(1), draw(2), draw(3)}, {}},
        {"a history kept from draw 1201 on",
         {draw(1201), draw(1202), draw(3)},
         {{2, QStringLiteral("第1回のはず")}, {3, QStringLiteral("第2回のはず")}}},
        {"a skipped number does not move the rest",
         {draw(1), draw(3), draw(3)},
         {{3, QStringLiteral("第2回のはず")}}},
        {"an empty line is a draw", {draw(1), QString(), draw(3)}, {}},
        {"an empty line is a draw, so the old number is wrong",
         {draw(1), QString(), draw(2)},
         {{4, QStringLiteral("第3回のはず")}}},
        {"a line without a prefix is a draw", {draw(1), record.mid(1), draw(3)}, {}},
        {"blank and prefixless lines before draw 12",
         {draw(1), draw(2), draw(3), draw(4), draw(5), QStringLiteral("  "), draw(7), draw(8),
          draw(9), record.mid(1), draw(11), draw(12)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, QString>> wrong;
        // Only numbering reasons are kept, and the text inside their parentheses is taken as the
        // number the row should have.
        for (const LineFault& fault : checkHistoryLines(QStringList{QStringLiteral("h")} + c.lines))
            for (const QString& reason : fault.reasons)
                if (reason.startsWith(QStringLiteral("回数が")))
                    wrong.push_back({fault.line, reason.mid(reason.indexOf(u'(') + 1).chopped(1)});
        EXPECT_EQ(wrong, c.wrong);
    }
}

// Each record has one field too many or is out of order, and must give just that one reason.
TEST(HistoryCheck, RecordsOffByOneFieldOrOrderAreCaught) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("第1回= 1, 2, 3, 4, 5, 6, 7"),
         QStringLiteral("数字が6個ではありません(7個)")},
        {QStringLiteral("第1回= 1, 2, 3,30,29, 6"),
         QStringLiteral("本数字が小さい順ではありません")},
        {QStringLiteral("第1回= 2, 1, 3, 4, 5, 6"),
         QStringLiteral("本数字が小さい順ではありません")},
    };
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line.toStdString());
        const std::vector<LineFault> faults = checkHistoryLines({QStringLiteral("h"), line});
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].reasons, QStringList{reason});
    }
}

// All reasons on one line are kept, the numbering reason before the record's own fault.
TEST(HistoryCheck, ALineCanHaveTwoFaults) {
    const std::vector<LineFault> faults =
        checkHistoryLines({QStringLiteral("head"), QStringLiteral("第3回= 1, 2, 3, 4, 5, 5")});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].reasons,
              QStringList({QStringLiteral("回数が行の位置と合いません(第1回のはず)"),
                           QStringLiteral("ボーナス数字が本数字と同じです(5)")}));
}

// A clean history gives the draw range and line count in one sentence, and a header alone says
// there are no draw lines yet. Otherwise faulty lines are counted against draw lines, followed by
// one line per fault that gives its file line and text.
TEST(HistoryCheck, ReportSaysCleanInOneLineOrListsTheLines) {
    EXPECT_EQ(historyCheckReport(fixtureLines("real-history-1400.txt")),
              QStringLiteral("第1回～第1400回の 1400 行に異常はありません。"));
    EXPECT_EQ(historyCheckReport({QStringLiteral("header only")}),
              QStringLiteral("当選番号の行はまだありません。"));
    EXPECT_EQ(historyCheckReport({QStringLiteral("h"), QStringLiteral("第1回= 1, 2, 3, 4, 5, 6"),
                                  QStringLiteral("第2回= 1, 2, 3, 4, 5")}),
              QStringLiteral("2 行のうち 1 行に異常があります。\n"
                             "3行目「第2回= 1, 2, 3, 4, 5」: 数字が6個ではありません(5個)"));
}

// Runs the command on a Form1 backed by a FakePlatform. A readable faulty file yields the report,
// and the file, the platform's shown messages and form.msg all stay untouched.
TEST(HistoryCheck, CommandReadsButNeverChangesTheFile) {
    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
    form.startdir = dir.path();

    const QByteArray faulty = fixture("history-faults.txt");
    dir.write(kHistoryFileName, faulty);
    const std::optional<QString> report = historyCheckCommand(form);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->startsWith(QStringLiteral("15 行のうち 11 行に異常があります。\n")));
    // Eleven breaks: the heading plus one line for each of the eleven faults.
    EXPECT_EQ(report->count(u'\n'), 11);
    EXPECT_EQ(dir.read(kHistoryFileName), faulty);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_TRUE(form.msg.isEmpty());

    // A missing, an empty and an unreadable file: the check says what the loader says of each.
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;
    };
    const Case cases[] = {{"missing", std::nullopt},
                          {"0 bytes", QByteArray()},
                          {"bytes it cannot read", QByteArray("No.\r\n\x80\xFF\r\n")}};
    // For each file the loader cannot use, the command returns nothing and shows one message. That
    // message must equal the loader's messages for the same file joined with CR, and the file must
    // be neither created nor removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.file(kHistoryFileName));
        if (c.bytes)
            dir.write(kHistoryFileName, *c.bytes);
        platform.shown.clear();
        EXPECT_FALSE(historyCheckCommand(form));
        const QStringList checked = platform.messages();
        // A second form and platform keep the loader's messages apart from the command's.
        test::FakePlatform loaderPlatform;
        Form1 loading{loaderPlatform};
        loading.startdir = dir.path();
        EXPECT_FALSE(readtdata(loading));
        const QStringList loaded = loaderPlatform.messages();
        ASSERT_EQ(checked.size(), 1);
        EXPECT_EQ(checked[0], loaded.join(u'\r'));
        EXPECT_EQ(dir.exists(kHistoryFileName), c.bytes.has_value());
        EXPECT_TRUE(form.msg.isEmpty());
    }
}

TEST(HistoryCheck, ALineThatIsNoDrawIsNamedWithWhatIsWrong) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral(" 5,12,19,23,30,12"),
         QStringLiteral("第300回のボーナス数字 12 が本数字と重なっています")},
        {QStringLiteral(" 5, 5,19,23,30,12"), QStringLiteral("第300回に 5 が2回あります")},
        {QStringLiteral(" 5,12,19,23,32,11"),
         QStringLiteral("第300回の 32 は1～31の数字ではありません")},
        {QStringLiteral(" 5,12,19,23,30"), QStringLiteral("第300回は数字が6個ではありません(5個)")},
        {QStringLiteral("  "), QStringLiteral("第300回は空の行です")},
        {QStringLiteral(" 5,12,19,23,30,11"), QString()},
    };
    // drawFaultText words what is wrong with a record as draw 300, and gives an empty string for a
    // well-formed record.
    for (const auto& [record, text] : cases)
        EXPECT_EQ(drawFaultText(300, record), text) << record.toStdString();

    // Every line whose numbers cannot be a draw is one 当選番号の点検 lists as well.
    QStringList lines{QStringLiteral("h")};
    // Each line is numbered by its row, so only its record is at fault. impossibleDraws must find
    // all six, and checkHistoryLines must flag the same number of lines.
    for (const char* record : {" 5,12,19,23,30,12", " 5, 5,19,23,30,12", "03, 3,13,22,30,15",
                               " 3, 7,13,22,30, 0", "31,32, 1, 2, 3, 4", " 1, 2, 3, 4, 5, 6, 1"})
        lines.append(QStringLiteral("第%1回=").arg(lines.size()) + QLatin1String(record));
    const DrawTable table = historyTable(lines.join(u'\n'));
    const std::vector<int> impossible = impossibleDraws(table, table.rowCount() - 1);
    EXPECT_EQ(impossible.size(), 6u);
    EXPECT_EQ(checkHistoryLines(lines).size(), impossible.size());
}

// Twelve draws whose bonus repeats a main number. unreadDrawItems names each draw with its file
// line (draw d is line d + 1) and what is wrong, up to ten items, then one item counting the rest:
// 12 draws give 10 items plus "ほか 2 回".
TEST(HistoryCheck, UnreadDrawsAreNamedByLineTenAtMost) {
    QStringList records;
    for (int d = 1; d <= 12; ++d)
        records.append(QStringLiteral(" 1, 2, 3, 4, 5, 1"));
    const DrawTable table = historyTable(QString::fromUtf8(test::historyBytes(records)));
    std::vector<int> draws{3};
    EXPECT_EQ(unreadDrawItems(table, draws),
              QStringList{QStringLiteral("4行目: 第3回のボーナス数字 1 が本数字と重なっています")});
    draws.clear();
    for (int d = 1; d <= 12; ++d)
        draws.push_back(d);
    const QStringList items = unreadDrawItems(table, draws);
    ASSERT_EQ(items.size(), 11);
    EXPECT_TRUE(items[9].startsWith(QStringLiteral("11行目: 第10回の")));
    EXPECT_EQ(items[10], QStringLiteral("ほか 2 回"));
}
