/*
 * Tests the back-test model built from a Form1 whose start folder holds a generated or
 * hand-written history and whose list rows are set directly. Each test follows the same path:
 * openBacktest reads the history and the list, walkForward runs on model.table with model.setup(),
 * and its result is stored in model.walk. The copy text, CSV lines, notes, p-value columns and the
 * history-test closing are then read from that model. The fake platform's single random value
 * fixes the seed, so captions and figures can be compared exactly. The last test checks only the
 * free functions that read and refuse a typed seed.
 */
#include "app/backtestmodel.h"
#include "fakeplatform.h"
#include "historygen.h"
#include "model/form1.h"
#include "model/historyfile.h"
#include "purchases/ledger.h"
#include "testutil.h"

#include <QSet>

#include <gtest/gtest.h>

namespace sorabako {
namespace {

// Thirty draws are enough to run the walk but too few for the count test, which shows up in the
// copied test rows below.
TEST(BacktestModel, CopyAndCsvHoldBothTablesUnderTheirHeadersAndTheSaveRefusesOurFiles) {
    test::TempFolder folder;
    // writeSampleHistory returns an error text, so an empty result means the file was written.
    ASSERT_TRUE(bench::writeSampleHistory(folder.file(kHistoryFileName), 30).isEmpty());
    test::FakePlatform platform;
    // With the only random value fixed at 0.5, the seed comes out as 500,000,000, as the next
    // assertions and the caption expect.
    platform.randoms = {0.5f};
    Form1 form(platform);
    form.startdir = folder.path();
    // Of the three rows, only the first is a full line of five numbers; "1,2" is dropped and named
    // in the notes, and the empty row adds nothing.
    test::setListRows(form, {QStringLiteral(" 1, 2, 3, 4, 5"), QStringLiteral("1,2"), QString()});
    BacktestModel model = openBacktest(form);
    EXPECT_EQ(model.seed, 500'000'000u);
    EXPECT_EQ(model.lastDraw, 30);
    // Only the first row survives, which is why the fixed-list row below counts 30 lines over 30
    // draws.
    ASSERT_EQ(model.list.lines.size(), 1u);
    EXPECT_EQ(model.setup().firstDraw, 1);
    model.range = 2; // the last 100: all 30 here
    EXPECT_EQ(model.setup().firstDraw, 1);
    EXPECT_EQ(model.walkCaption(), QStringLiteral("第1回～第30回 (30回)・種 500000000"));
    EXPECT_TRUE(model.notes().contains(leftOutText()));
    // The dropped row B is named by exactly one note, not once per place it could be mentioned.
    EXPECT_TRUE(model.notes().filter(QStringLiteral("組合せデータの B 行は")).size() == 1);

    WalkForwardProgress progress;
    // The copy and CSV functions read model.walk, so the walk must be stored before they are
    // called.
    model.walk = walkForward(model.table, model.setup(), progress);
    const QStringList copied = backtestCopyText(model).split(u'\n');
    // The parts are the header, four method rows, a blank separator, the test header, seven test
    // rows, and one more piece after the last break that the loops below leave unchecked.
    ASSERT_EQ(copied.size(), 1 + 4 + 1 + 1 + 7 + 1);
    EXPECT_EQ(copied[0], QStringLiteral("方法\t回数\t口数\t1等\t2等\t3等\t4等\t期待1等\t期待2等\t期"
                                        "待3等\t期待4等\t当選金\t購入額\tp値\t補正後p値\t等級"));
    EXPECT_TRUE(copied[1].startsWith(QStringLiteral("強ランダム１\t27\t270\t")));
    EXPECT_TRUE(copied[4].startsWith(QStringLiteral("画面のリスト(固定)\t30\t30\t")));
    EXPECT_EQ(copied[5], QString());
    EXPECT_EQ(copied[6], QStringLiteral("検定\t観測\t期待\t統計量\t自由度\tp値\t補正後p値"));
    // A history of 30 draws falls short of the 31 this test needs, so its row carries the reason
    // in the observed column and leaves the other five columns empty.
    EXPECT_EQ(copied[7],
              QStringLiteral("出現回数(本数字)\t当選番号が足りません(31回以上必要)\t\t\t\t\t"));
    // Each method row and the header have 16 columns, so 15 tabs, even where a value is empty.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(copied[i].count(u'\t'), 15) << i;
    // The test table has 7 columns, so 6 tabs on each of its header and rows.
    for (int i = 6; i < 14; ++i)
        EXPECT_EQ(copied[i].count(u'\t'), 6) << i;

    const QStringList csv = backtestCsvLines(model);
    EXPECT_EQ(csv[0], QStringLiteral("方法,回数,口数,1等,2等,3等,4等,期待1等,期待2等,期待3等,"
                                     "期待4等,当選金,購入額,p値,補正後p値,等級"));
    // The CSV must use commas only; a tab in any line would mean a copy-text row slipped through.
    for (const QString& line : csv)
        EXPECT_EQ(line.count(u'\t'), 0);

    // The history itself is no place for it: refused, then a name of the player's own.
    const QByteArray history = folder.read(kHistoryFileName);
    // The fake save dialog answers first with the history file itself and then with kensho.csv, so
    // the save has to refuse the first name and ask again.
    platform.files = {folder.file(kHistoryFileName), folder.file(QStringLiteral("kensho.csv"))};
    saveBacktestCsv(platform, model, QString());
    // The refused choice must leave the history byte for byte as it was.
    EXPECT_EQ(folder.read(kHistoryFileName), history);
    // The refusal is the only message, so the second, accepted name saves without another one.
    EXPECT_EQ(platform.messages().size(), 1);
    EXPECT_TRUE(folder.exists(QStringLiteral("kensho.csv")));
}

// The list is the five of the last ten draws: each line wins its 1等, far beyond a fair choice,
// while the lines winning anything, which the 4等 make up, look ordinary.
TEST(BacktestModel, ThePValuesAreThoseOfTheCountThatDepartsMostAndTheColumnNamesIt) {
    test::TempFolder folder;
    ASSERT_TRUE(bench::writeSampleHistory(folder.file(kHistoryFileName), 60).isEmpty());
    // This uses the same default seed as the written file, so these texts match its lines, and
    // index d holds draw d.
    const QStringList lines = bench::sampleHistoryLines(60, bench::kDefaultSeed);
    QStringList list;
    for (int d = 51; d <= 60; ++d)
        list.append(lines[d].mid(lines[d].indexOf(u'=') + 1, 14));
    test::FakePlatform platform;
    platform.randoms = {0.5f};
    Form1 form(platform);
    form.startdir = folder.path();
    test::setListRows(form, list);
    BacktestModel model = openBacktest(form);
    ASSERT_EQ(model.list.lines.size(), 10u);
    WalkForwardProgress progress;
    model.walk = walkForward(model.table, model.setup(), progress);
    // There are four methods; index 3 is the fixed screen list, the row that follows the header as
    // row 4 of the copy text.
    ASSERT_EQ(model.walk->methods.size(), 4u);
    const MethodResult& fixed = model.walk->methods[3];
    ASSERT_GE(fixed.wins[1], 10);
    // Kind 1 is the 1等 count, since ten exact matches depart far more from the expected count than
    // the 4等 do.
    EXPECT_EQ(mostDepartingKind(fixed), 1u);

    const std::vector<QStringList> plain = methodRows(model.walk->methods, FigureStyle::Plain);
    const std::vector<QStringList> screen = methodRows(model.walk->methods, FigureStyle::Screen);
    // Columns 13 to 15 are the p-value, the corrected p-value and the kind they belong to; both
    // p-values fall below the shown floor.
    EXPECT_EQ(plain[3].mid(13), (QStringList{QStringLiteral("0.0001未満"),
                                             QStringLiteral("0.0001未満"), QStringLiteral("1等")}));
    // The screen style changes only amounts, so the p-value columns match the plain ones.
    EXPECT_EQ(screen[3].mid(13), plain[3].mid(13));
    // Amounts with thousands separators on screen, plain in the copy and the CSV.
    EXPECT_EQ(plain[3][11], QString::number(fixed.prize));
    EXPECT_EQ(screen[3][11], yen(fixed.prize));
    EXPECT_TRUE(screen[3][11].contains(u','));
    EXPECT_EQ(screen[3][12], yen(fixed.cost));
    // Each 期待 column with as many decimals in every row.
    for (int c = 7; c <= 10; ++c) {
        QSet<qsizetype> decimals;
        for (const QStringList& row : plain)
            decimals.insert(row[c].size() - row[c].indexOf(u'.'));
        EXPECT_EQ(decimals.size(), 1) << c;
    }
    const QStringList copied = backtestCopyText(model).split(u'\n');
    EXPECT_EQ(copied[4], plain[3].join(u'\t'));
}

// The notes must read as whole sentences and name each unreadable history line once, while the
// history tests and the results leave out different draws.
TEST(BacktestModel, NotesSayWhatWasLeftOutInSentencesAndNameEachUnreadLineOnce) {
    test::TempFolder folder;
    QStringList lines = bench::sampleHistoryLines(40, bench::kDefaultSeed);
    // Draw 30's bonus 12 repeats a main number, so the draw has readable main numbers but no
    // usable bonus.
    lines[30] = QStringLiteral("第30回= 5,12,19,23,30,12");
    // Draw 35 has only five numbers, so neither its main numbers nor its bonus can be read.
    lines[35] = QStringLiteral("第35回= 1, 2, 3, 4, 5");
    // Lines are joined with CRLF and end with one, as a history file is written.
    folder.write(kHistoryFileName, (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
    test::FakePlatform platform;
    platform.randoms = {0.5f};
    Form1 form(platform);
    form.startdir = folder.path();
    test::setListRows(form, {QStringLiteral(" 5,12,19,23,31"), QStringLiteral("1,2"),
                             QStringLiteral("32, 1, 2, 3, 4")});
    BacktestModel model = openBacktest(form);
    // Both faulty draws are left out of the results.
    EXPECT_EQ(model.unreadable, (std::vector<int>{30, 35}));
    WalkForwardProgress progress;
    model.walk = walkForward(model.table, model.setup(), progress);
    const QStringList notes = model.notes();
    EXPECT_TRUE(notes.contains(QStringLiteral("組合せデータの B 行は除きました(数字が2個)。")));
    EXPECT_TRUE(notes.contains(
        QStringLiteral("組合せデータの C 行は除きました(32 は1～31の数字ではありません)。")));
    EXPECT_TRUE(notes.contains(QStringLiteral(
        "当選番号として読めない行があります(当選番号の点検 Ctrl+E で確かめて下さい): "
        "31行目: 第30回のボーナス数字 12 が本数字と重なっています、"
        "36行目: 第35回は数字が6個ではありません(5個)。")));
    EXPECT_TRUE(notes.contains(
        QStringLiteral("成績は、範囲(第1回～第40回)"
                       "のうち当選番号の読めない第30回・第35回を除いて確かめました。")));
    EXPECT_TRUE(notes.contains(QStringLiteral(
        "人気の少ない組合せ は、当せん金の記録がないため対象外です(当選番号の取り込みで当せん金も"
        "取り込めます)。")));
    // One recorded winner count in the imported prizes is enough for the popularity method to run,
    // which changes its note from the refusal to how it is built.
    model.imported[1].winners[1] = 1;
    EXPECT_TRUE(model.notes().contains(
        QStringLiteral("人気の少ない組合せ は、50回ごとに、その前の回までの当せん金の記録だけから"
                       "人気を推定し直して作っています。")));
    // These fragments would come from joining a reason onto "ため" without rewording it, so no note
    // may contain them.
    for (const QString& note : notes)
        EXPECT_FALSE(note.contains(QStringLiteral("ませんため")) ||
                     note.contains(QStringLiteral("個ため")))
            << note.toStdString();
    // The tests need the five only: the line without a bonus is theirs, and they say why.
    EXPECT_EQ(model.history.unread, std::vector<int>{30});
    // The closing begins by naming draw 30 as left out of the tests and then explains why draw 35
    // is used there but not in the results.
    EXPECT_TRUE(model.historyClosing().startsWith(QStringLiteral(
        "検定は、全回のうち本数字の読めない第30回を除いて行いました。\n"
        "ボーナス数字だけが読めない回は、検定には使い、成績からは除いています。\n")));
    // The list's 2等 could only have come from draw 30.
    EXPECT_EQ(model.walk->methods.back().wins[2], 0);
}

TEST(BacktestModel, AHistoryThatCannotBeDecodedIsNamedAsSuchByTheTests) {
    test::TempFolder folder;
    // The bytes cannot be decoded as text, so the model ends up with an error instead of draws.
    folder.write(kHistoryFileName, QByteArray("\xff\xfe\x80\x81\xff\r\n\x80\xff\r\n"));
    test::FakePlatform platform;
    platform.randoms = {0.5f};
    Form1 form(platform);
    form.startdir = folder.path();
    const BacktestModel model = openBacktest(form);
    ASSERT_FALSE(model.error.isEmpty());
    // Every history test reports the unreadable file in its observed column instead of a figure.
    for (const HistoryTest& t : model.history.tests)
        EXPECT_EQ(t.observed, QStringLiteral("当選番号ﾌｧｲﾙを読めません"));
    EXPECT_EQ(model.historyClosing(),
              QStringLiteral("当選番号ﾌｧｲﾙを読めないため、検定できません。"));
}

TEST(BacktestModel, ASeedOutsideItsRangeIsRefusedWithTheRange) {
    // A seed is accepted only as a whole number from 1 to 999,999,999; surrounding spaces are
    // trimmed and full-width digits are read as digits.
    const std::vector<std::pair<QString, std::optional<std::uint64_t>>> cases = {
        {QStringLiteral("12345"), 12345},
        {QStringLiteral(" 999999999 "), 999'999'999},
        {QStringLiteral("１２３"), 123}, // full-width digits
        {QStringLiteral("1"), 1},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("1000000000"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("-5"), std::nullopt},
        {QStringLiteral("1.5"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [text, seed] : cases)
        EXPECT_EQ(typedSeed(text), seed) << text.toStdString();
    // When text was typed, the refusal quotes it after the range.
    EXPECT_EQ(seedRefusal(QStringLiteral("0")),
              QStringLiteral("種には1～999,999,999の整数を入力して下さい。「0」は使えません。"));
    // With nothing typed, only the range is given.
    EXPECT_EQ(seedRefusal(QString()),
              QStringLiteral("種には1～999,999,999の整数を入力して下さい。"));
}

} // namespace
} // namespace sorabako
