// 当せん金's file, tousenkin.txt: what a line holds and how odd lines are named, and that
// records only ever go after what the file holds.

#include "history/prizefile.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// Index 0 of winners and amounts is unused, and 1 to 4 stand for 1等 to 4等. The written line
// therefore runs: draw, four pairs of 口数 and 賞金, sales and carry-over, eleven fields in all.
PrizeRecord record1400() {
    PrizeRecord r;
    r.draw = 1400;
    r.winners = {std::nullopt, 10, 48, 1306, 37418};
    r.amounts = {std::nullopt, 9'866'800, 145'400, 12'300, 1'000};
    r.sales = 175'436'400;
    r.carryOver = 0;
    return r;
}

} // namespace

// Figures that are not known are written as empty fields, and 0 winners is written as 0. Reading
// the lines back must give equal records.
TEST(PrizeFile, ALineHoldsTheDrawsFiguresAndReadsBackAsWritten) {
    const QString line =
        QStringLiteral("1400,10,9866800,48,145400,1306,12300,37418,1000,175436400,0");
    EXPECT_EQ(prizeLineText(record1400()), line);
    // No 1等 winner: 0 lines and no amount; figures not known are empty.
    PrizeRecord none;
    none.draw = 7;
    none.winners[1] = 0;
    none.amounts[2] = 151'300;
    EXPECT_EQ(prizeLineText(none), QStringLiteral("7,0,,,151300,,,,,,"));

    const PrizeFile file = parsePrizeFile({kPrizeFileHeader, line, prizeLineText(none)});
    EXPECT_TRUE(file.faults.empty());
    ASSERT_EQ(file.draws.size(), 2u);
    EXPECT_EQ(*file.find(1400), record1400());
    EXPECT_EQ(*file.find(7), none);
    // find gives a pointer to the record, and nullptr for a draw the file does not hold.
    EXPECT_EQ(file.find(8), nullptr);
}

TEST(PrizeFile, OddLinesAreNamedWithTheirLineAndLeftOut) {
    const struct {
        QString line;
        QString reason; // empty: read
    } cases[] = {
        {QStringLiteral("1400,10,9866800,48,145400,1306,12300,37418,1000,175436400"),
         QStringLiteral("11つの欄ではありません(10欄)")},
        {QStringLiteral("第1400回,,,,,,,,,,"),
         QStringLiteral("回が1以上の数ではありません「第1400回」")},
        {QStringLiteral("0,,,,,,,,,,"), QStringLiteral("回が1以上の数ではありません「0」")},
        {QStringLiteral("012,,,,,,,,,,"), QStringLiteral("回が1以上の数ではありません「012」")},
        {QStringLiteral("12,1,9,866,800,,,,,,,"), QStringLiteral("11つの欄ではありません(12欄)")},
        {QStringLiteral("12,1,9866800円,,,,,,,,"),
         QStringLiteral("1等賞金が数ではありません「9866800円」")},
        {QStringLiteral("12,,,,,,,,,-5,"), QStringLiteral("販売実績額が数ではありません「-5」")},
        {QStringLiteral("12,,,,,,,,,,1234567890123456"),
         QStringLiteral("キャリーオーバーが数ではありません「1234567890123456」")},
        {QStringLiteral(" 12 , 1 ,,,,,,,,,"), QString()},
        {QStringLiteral("12,,,,,,,,,,"), QString()},
    };
    QStringList lines{kPrizeFileHeader};
    for (const auto& c : cases)
        lines.append(c.line);
    lines.append(QString()); // blank lines are passed over
    const PrizeFile file = parsePrizeFile(lines);
    size_t fault = 0;
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].line.toStdString());
        if (cases[i].reason.isEmpty())
            continue;
        ASSERT_LT(fault, file.faults.size());
        EXPECT_EQ(file.faults[fault].line, i + 2);
        EXPECT_EQ(file.faults[fault].text, cases[i].line);
        EXPECT_EQ(file.faults[fault].reason, cases[i].reason);
        ++fault;
    }
    EXPECT_EQ(fault, file.faults.size());
    // Both good lines are draw 12: the last counts.
    ASSERT_EQ(file.draws.size(), 1u);
    // The later "12,,,,,,,,,," replaces " 12 , 1 ,…", so draw 12's 1等 口数 is empty.
    EXPECT_FALSE(file.find(12)->winners[1]);
    EXPECT_EQ(
        prizeFaultsText(file).left(60),
        QStringLiteral(
            "tousenkin.txt に当せん金の記録として読めない行があります(そのままにしてあります)。 "
            "2行目: 11つの欄ではありません(10欄)")
            .left(60));
}

// A missing file reads as ok but not existing. Appending to it with the empty bytes read writes
// the header first, and an empty string means the write succeeded.
TEST(PrizeFile, RecordsGoAfterWhatTheFileHoldsAndAMissingFileGetsTheHeader) {
    test::TempFolder dir;
    const QString path = dir.file(kPrizeFileName);
    PrizeFile none = readPrizeFile(path);
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.exists);
    ASSERT_EQ(appendPrizeRecords(path, {record1400()}, none.bytes), QString());
    const QByteArray written = dir.read(kPrizeFileName);
    EXPECT_EQ(written, encodeText(kPrizeFileHeader + QStringLiteral("\r\n") +
                                  prizeLineText(record1400()) + QStringLiteral("\r\n"))
                           .value());

    // Another program adds a line (and a fault of its own) after we read: both stay, ours after.
    const PrizeFile read = readPrizeFile(path);
    const QByteArray theirs = written + "1401,1,2,,,,,,,,\r\nnot a record\r\n";
    dir.write(kPrizeFileName, theirs);
    PrizeRecord next = record1400();
    next.draw = 1402;
    ASSERT_EQ(appendPrizeRecords(path, {next}, read.bytes), QString());
    EXPECT_TRUE(dir.read(kPrizeFileName).startsWith(theirs));
    const PrizeFile after = readPrizeFile(path);
    EXPECT_EQ(after.draws.size(), 3u);
    ASSERT_EQ(after.faults.size(), 1u);
    EXPECT_EQ(after.faults[0].line, 4);

    // A file that is no text is not read, and says why.
    dir.write(kPrizeFileName, QByteArray("\xff\xfe\x00\x81", 4));
    const PrizeFile bad = readPrizeFile(path);
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
}

// Records agree where every figure known on both sides matches; a carry-over of 5 against 0 breaks
// this. filledFrom takes only the figures that are missing, and a default record counts as empty.
TEST(PrizeFile, FiguresAgreeWhereBothKnowThemAndFillWhatIsMissing) {
    PrizeRecord some;
    some.draw = 1400;
    some.amounts[1] = 9'866'800;
    EXPECT_TRUE(some.agreesWith(record1400()));
    some.carryOver = 5;
    EXPECT_FALSE(some.agreesWith(record1400()));
    some.carryOver.reset();
    EXPECT_EQ(some.filledFrom(record1400()), record1400());
    EXPECT_TRUE(PrizeRecord{}.empty());
    EXPECT_FALSE(some.empty());
}
