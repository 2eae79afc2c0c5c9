// 組合せ保証's model with no display: the pool's sheet and text kept in step, the guarantee's two
// figures, which sets may be shown, the texts of how good a set is (the 最小(証明済み) rule among
// them), the odds' figures, and what ｺﾋﾟｰ, 保存(csv形式), リストへ and リストの数字 do.

#include "app/wheelmodel.h"
#include "fakeplatform.h"
#include "makers/blocks.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "model/sheetlayout.h"
#include "purchases/odds.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

NumberMask numbers(std::initializer_list<int> list) {
    return test::numbersMask(list);
}

// The numbers the sheet marks, read back from its cells.
NumberMask markedOnSheet(const WheelModel& model) {
    NumberMask marked = 0;
    for (int r = 0; r < kSheetRows; ++r)
        for (int c = 0; c < kSheetCols; ++c)
            if (model.sheet.emphasized(r, c)) {
                EXPECT_NE(sheetNumber(r, c), 0) << "a place with no number is marked";
                marked |= NumberMask(1) << sheetNumber(r, c);
            }
    return marked;
}

// The sheet's place of the number n.
std::pair<int, int> placeOf(int n) {
    return {(n - 1) % kSheetRows, (n - 1) / kSheetRows};
}

// Every line of five from the pool: a set that holds any guarantee.
std::vector<NumberMask> everyLine(NumberMask pool) {
    std::vector<NumberMask> lines;
    forEachCombination([&](NumberMask line) {
        if ((line & ~pool) == 0)
            lines.push_back(line);
    });
    return lines;
}

WheelModel modelWithPool(NumberMask pool, int match, int ifDrawn) {
    WheelModel model;
    setWheelPool(model, pool);
    setWheelIfDrawn(model, ifDrawn);
    setWheelMatch(model, match);
    wheelCaseChanged(model);
    return model;
}

} // namespace

TEST(WheelModelTest, TheSheetAndTheTextShowOnePool) {
    test::TempFolder dir;
    WheelModel model = openWheel(dir.path());
    EXPECT_EQ(markedOnSheet(model), 0u);
    EXPECT_EQ(model.sheet.text(0, 0), QStringLiteral(" 1"));
    EXPECT_EQ(model.sheet.text(9, 4), kNoNumber);

    // Clicks put numbers in and take them out again; the text follows each time.
    for (const int n : {3, 7, 13, 22, 30, 31, 7}) {
        const auto [row, col] = placeOf(n);
        EXPECT_TRUE(wheelSheetClick(model, row, col));
    }
    EXPECT_EQ(model.wheel.pool, numbers({3, 13, 22, 30, 31}));
    EXPECT_EQ(markedOnSheet(model), model.wheel.pool);
    EXPECT_EQ(model.typed, poolText(model.wheel.pool));
    // A place with no number changes nothing.
    EXPECT_FALSE(wheelSheetClick(model, 9, 4));
    EXPECT_EQ(model.wheel.pool, numbers({3, 13, 22, 30, 31}));

    // Typing: a text that reads becomes the pool and the sheet follows.
    EXPECT_TRUE(wheelPoolTyped(model, QStringLiteral("1-12")));
    EXPECT_EQ(model.wheel.pool, test::numbersFromTo(1, 12));
    EXPECT_EQ(markedOnSheet(model), test::numbersFromTo(1, 12));
    EXPECT_TRUE(model.typedError.isEmpty());
    // One that does not read keeps the pool and the sheet, keeps what was typed and says why
    // beside the box; the case waits.
    EXPECT_FALSE(wheelPoolTyped(model, QStringLiteral("1-12 40")));
    EXPECT_EQ(model.typed, QStringLiteral("1-12 40"));
    EXPECT_EQ(model.typedError, parsePool(QStringLiteral("1-12 40")).error);
    EXPECT_FALSE(model.typedError.isEmpty());
    EXPECT_EQ(model.wheel.pool, test::numbersFromTo(1, 12));
    EXPECT_EQ(markedOnSheet(model), test::numbersFromTo(1, 12));
    wheelCaseChanged(model);
    EXPECT_EQ(model.phase, WheelPhase::NoCase);
    EXPECT_EQ(wheelProblem(model), model.typedError);
    // Typing the same pool again mends the case though the pool did not change.
    EXPECT_TRUE(wheelPoolTyped(model, QStringLiteral("1-12")));
    EXPECT_TRUE(wheelProblem(model).isEmpty());
    // A click after typing writes the text anew from the pool.
    const auto [row, col] = placeOf(31);
    wheelSheetClick(model, row, col);
    EXPECT_EQ(model.typed, poolText(test::numbersFromTo(1, 12) | numbers({31})));

    // A pool from the list.
    setWheelPool(model, numbers({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(markedOnSheet(model), numbers({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(model.typed, poolText(numbers({1, 2, 3, 4, 5, 6, 7})));
}

TEST(WheelModelTest, TheGuaranteesFiguresStayInOrder) {
    struct Case {
        int match, ifDrawn; // before
        bool setMatch;      // which selector moves
        int value;
        int wantMatch, wantIfDrawn;
    };
    const Case cases[] = {
        {3, 3, false, 4, 3, 4}, // t up: m stays
        {3, 4, true, 4, 4, 4},  // m up to t
        {3, 3, true, 5, 5, 5},  // m past t takes t along
        {4, 5, false, 3, 3, 3}, // t below m takes m along
        {3, 3, true, 1, 2, 3},  // kept within 2..5
        {3, 3, false, 9, 3, 5},
    };
    for (const Case& c : cases) {
        WheelModel model;
        model.wheel.match = c.match;
        model.wheel.ifDrawn = c.ifDrawn;
        if (c.setMatch)
            setWheelMatch(model, c.value);
        else
            setWheelIfDrawn(model, c.value);
        EXPECT_EQ(model.wheel.match, c.wantMatch) << c.match << " if " << c.ifDrawn;
        EXPECT_EQ(model.wheel.ifDrawn, c.wantIfDrawn) << c.match << " if " << c.ifDrawn;
    }
}

TEST(WheelModelTest, ACaseThatCannotBeWheeledSaysWhyAndStartsNothing) {
    WheelModel model;
    wheelCaseChanged(model);
    EXPECT_EQ(model.phase, WheelPhase::NoCase);
    EXPECT_FALSE(wheelProblem(model).isEmpty()); // no pool yet

    setWheelPool(model, test::numbersFromTo(1, 5));
    wheelCaseChanged(model);
    EXPECT_EQ(model.phase, WheelPhase::NoCase);
    EXPECT_EQ(wheelProblem(model), wheelCaseError(model.wheel));
    EXPECT_FALSE(wheelProblem(model).isEmpty());

    setWheelPool(model, test::numbersFromTo(1, 6));
    wheelCaseChanged(model);
    EXPECT_EQ(model.phase, WheelPhase::Searching);
    EXPECT_TRUE(wheelProblem(model).isEmpty());
    EXPECT_EQ(wheelGuarantee(model), guaranteeText(model.wheel));
}

TEST(WheelModelTest, OnlyAProvenSetIsShownAndOnlyASmallerOneReplacesIt) {
    WheelModel model = modelWithPool(test::numbersFromTo(1, 8), 3, 3);
    const std::vector<NumberMask> all = everyLine(test::numbersFromTo(1, 8));

    // One line cannot hold 3 if 3 on eight numbers: no proof, nothing to show.
    EXPECT_FALSE(provenWheel(model.wheel, {test::numbersFromTo(1, 5)}));
    ProvenWheel unproven{
        {test::numbersFromTo(1, 5)}, verifyWheel(model.wheel, {test::numbersFromTo(1, 5)}), false};
    EXPECT_FALSE(wheelFound(model, unproven));
    EXPECT_TRUE(model.shown.lines.empty());

    const std::optional<ProvenWheel> every = provenWheel(model.wheel, all);
    ASSERT_TRUE(every);
    EXPECT_TRUE(every->verdict.holds);
    EXPECT_EQ(every->verdict.ways, choose(8, 3));
    EXPECT_TRUE(wheelFound(model, *every));
    EXPECT_EQ(model.shown.lines, all);

    // A set no smaller is not taken; a smaller proven one is, and its odds are worked out anew.
    model.odds = WheelOddsView{};
    EXPECT_FALSE(wheelFound(model, *every));
    EXPECT_TRUE(model.odds);
    std::vector<NumberMask> fewer = all;
    fewer.pop_back();
    const std::optional<ProvenWheel> smaller = provenWheel(model.wheel, fewer);
    ASSERT_TRUE(smaller);
    EXPECT_TRUE(wheelFound(model, *smaller));
    EXPECT_EQ(model.shown.lines.size(), all.size() - 1);
    EXPECT_FALSE(model.odds);

    // A change of case takes the set away.
    setWheelIfDrawn(model, 4);
    wheelCaseChanged(model);
    EXPECT_TRUE(model.shown.lines.empty());
    EXPECT_EQ(model.searchRuns, 0);
}

TEST(WheelModelTest, MinimalOnlyWhenTheSizeIsAProvenMinimumOrTheLowerBound) {
    const auto bounds = [](qint64 lower, std::optional<int> best, bool proven) {
        WheelBounds b;
        b.lower = lower;
        b.lowerName = QStringLiteral("下限の名前");
        b.best = best;
        b.bestProven = proven;
        b.bestSource = QStringLiteral("出典");
        return b;
    };
    struct Case {
        const char* what;
        WheelBounds bounds;
        int size;
        bool minimal;
    };
    const Case cases[] = {
        {"the best size, proven", bounds(5, 7, true), 7, true},
        {"the best size, not proven", bounds(5, 7, false), 7, false},
        {"above a proven best", bounds(5, 7, true), 8, false},
        {"the lower bound", bounds(7, 9, false), 7, true},
        {"the lower bound, no best known", bounds(7, std::nullopt, false), 7, true},
        {"above the lower bound, no best known", bounds(7, std::nullopt, false), 8, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wheelProvenMinimal(c.bounds, c.size), c.minimal) << c.what;
        EXPECT_EQ(wheelBoundsLines(c.bounds, c.size).contains(QStringLiteral("最小(証明済み)")),
                  c.minimal)
            << c.what;
    }
    EXPECT_EQ(wheelBoundsLines(bounds(12, 13, false), 14),
              (QStringList{QStringLiteral("どの組合せも 12 口以上 (下限の名前)"),
                           QStringLiteral("知られている最少 13 口 (出典)")}));
    EXPECT_EQ(wheelBoundsLines(bounds(1'234, 1'300, true), 1'300),
              (QStringList{QStringLiteral("どの組合せも 1,234 口以上 (下限の名前)"),
                           QStringLiteral("最小は 1,300 口 (証明済み, 出典)"),
                           QStringLiteral("最小(証明済み)")}));
    EXPECT_EQ(wheelBoundsLines(bounds(3, std::nullopt, false), 4),
              QStringList{QStringLiteral("どの組合せも 3 口以上 (下限の名前)")});

    // The search may stop at a proven best size, else at the lower bound.
    EXPECT_EQ(wheelTarget(bounds(5, 7, true)), 7);
    EXPECT_EQ(wheelTarget(bounds(5, 7, false)), 5);
}

TEST(WheelModelTest, TheSearchEndsDoneOnlyAtAMinimum) {
    WheelModel model = modelWithPool(test::numbersFromTo(1, 8), 3, 3);
    const auto sized = [&](size_t size) {
        std::vector<NumberMask> lines = everyLine(test::numbersFromTo(1, 8));
        lines.resize(size);
        return ProvenWheel{lines, WheelVerdict{true, 56, 0, 0, {}}, false};
    };
    const WheelBounds bounds = wheelModelBounds(model);
    model.shown = sized(56); // every line of the pool: far from the fewest
    wheelSearchEnded(model);
    EXPECT_EQ(model.phase, WheelPhase::Stopped);
    model.shown = sized(static_cast<size_t>(bounds.lower));
    wheelSearchEnded(model);
    EXPECT_EQ(model.phase, WheelPhase::Done);
    model.shown = {};
    wheelSearchEnded(model);
    EXPECT_EQ(model.phase, WheelPhase::Stopped);
}

TEST(WheelModelTest, FiguresAsThePlayerReadsThem) {
    EXPECT_EQ(wheelCostText(13, 200), QStringLiteral("13 口 × 200円 = 2,600円"));
    EXPECT_EQ(wheelCostText(1'234, 250), QStringLiteral("1,234 口 × 250円 = 308,500円"));
    EXPECT_EQ(wheelProgressText(12, 3.7), QStringLiteral("12 行 (3 秒)"));
    EXPECT_EQ(wheelProgressText(2'048, 61), QStringLiteral("2,048 行 (61 秒)"));

    WheelModel model = modelWithPool(test::numbersFromTo(1, 8), 3, 3);
    model.searchSeconds = 4.2;
    EXPECT_EQ(wheelStatusText(model), QStringLiteral("探しています… (4 秒)"));
    model.searchLines = 9;
    EXPECT_EQ(wheelStatusText(model), QStringLiteral("探しています… 9 行 (4 秒)"));
    model.phase = WheelPhase::Stopped;
    EXPECT_TRUE(wheelStatusText(model).contains(QStringLiteral("もっと探す")));
}

TEST(WheelModelTest, TheOddsOfOneLineAreThoseOfAnyLine) {
    const WheelOddsView odds =
        wheelOdds({numbers({3, 7, 13, 22, 30})}, 200, test::numbersFromTo(1, 31));
    ASSERT_EQ(odds.tiers.size(), 5u);
    EXPECT_EQ(odds.tiers[0], (QStringList{QStringLiteral("1等"), QStringLiteral("26 / 4,417,686"),
                                          QStringLiteral("約 1/169,911 (0.000589%)")}));
    EXPECT_EQ(odds.tiers[3][0], QStringLiteral("4等"));
    EXPECT_EQ(odds.tiers[3][1], QStringLiteral("84,500 / 4,417,686"));
    EXPECT_EQ(odds.tiers[4][0], QStringLiteral("いずれか"));
    EXPECT_EQ(odds.tierColumns.size(), odds.tiers[0].size());
    EXPECT_TRUE(odds.expected.contains(QStringLiteral("購入額 200円")));
    for (const QStringList& row : odds.tiers)
        for (const QString& cell : row)
            EXPECT_FALSE(cell.contains(u'e')) << cell.toStdString(); // never in exponent form
}

TEST(WheelModelTest, ByHowManyDrawnNumbersFallInThePool) {
    const NumberMask pool = test::numbersFromTo(1, 9);
    const WheelCase wheel{pool, 3, 4};
    const std::optional<ProvenWheel> set = provenCarriedWheel(wheel);
    ASSERT_TRUE(set);
    const WheelOddsView odds = wheelOdds(set->lines, 200, pool);
    ASSERT_EQ(odds.poolColumns.size(), 7);
    ASSERT_EQ(odds.poolHits.size(), 6u);
    for (int h = 0; h <= 5; ++h) {
        const QStringList& row = odds.poolHits[static_cast<size_t>(h)];
        ASSERT_EQ(row.size(), odds.poolColumns.size());
        EXPECT_EQ(row[0], QStringLiteral("%1個").arg(h));
        // The chance that h of the five drawn fall in the nine: C(9,h) C(22,5-h) of 169,911.
        EXPECT_EQ(row[1], oddsChanceText(choose(9, h) * choose(22, 5 - h) * 26));
    }
    // Four or five of the draw in the pool: the guarantee, a line with three of them, 4等 or
    // better every time; with none or one in the pool no line can hold three.
    EXPECT_EQ(odds.poolHits[4].last(), QStringLiteral("100%"));
    EXPECT_EQ(odds.poolHits[5].last(), QStringLiteral("100%"));
    EXPECT_EQ(odds.poolHits[0].last(), QStringLiteral("0%"));
    EXPECT_EQ(odds.poolHits[1].last(), QStringLiteral("0%"));
    EXPECT_NE(odds.poolHits[3].last(), QStringLiteral("100%")); // 3 if 3 is not promised

    // While they are worked out: the same rows, the figures blank.
    const WheelOddsView pending = wheelOddsPending();
    EXPECT_EQ(pending.poolColumns, odds.poolColumns);
    ASSERT_EQ(pending.poolHits.size(), 6u);
    EXPECT_EQ(pending.poolHits[2], (QStringList{QStringLiteral("2個"), {}, {}, {}, {}, {}, {}}));
    ASSERT_EQ(pending.tiers.size(), 5u);
    EXPECT_EQ(pending.tiers[0], (QStringList{QStringLiteral("1等"), {}, {}}));
}

TEST(WheelModelTest, CopyAndCsvWriteOneLineALine) {
    const std::vector<NumberMask> lines = {numbers({3, 7, 13, 22, 30}), numbers({1, 2, 4, 5, 31})};
    EXPECT_EQ(wheelCopyText(lines), QStringLiteral("03 07 13 22 30\n01 02 04 05 31\n"));
    EXPECT_EQ(wheelCsvLines(lines),
              (QStringList{QStringLiteral("03,07,13,22,30"), QStringLiteral("01,02,04,05,31")}));
}

TEST(WheelModelTest, TheCsvNeverGoesOverTheProgramsOwnFiles) {
    test::TempFolder dir;
    test::FakePlatform platform;
    dir.write(QStringLiteral("atarimgrp.txt"), "hdr\r\n");
    const QString own = dir.file(QStringLiteral("atarimgrp.txt"));
    const QString chosen = dir.file(QStringLiteral("wheel.csv"));
    platform.files = {own, chosen};
    saveWheelCsv(platform, {numbers({3, 7, 13, 22, 30})}, dir.path(), QString());
    EXPECT_EQ(dir.read(QStringLiteral("atarimgrp.txt")), QByteArray("hdr\r\n"));
    EXPECT_EQ(platform.messages(), QStringList{saveTargetRefusal(own, dir.path())});
    EXPECT_EQ(dir.read(QStringLiteral("wheel.csv")), QByteArray("03,07,13,22,30\r\n"));
}

TEST(WheelModelTest, ToTheListAsksWithTheCountAndFillsAToJ) {
    struct Case {
        int lines;
        QStringList said; // in the question
        QString notSaid;
    };
    const Case cases[] = {
        {25, {QStringLiteral("25 行"), QStringLiteral("最初の10行"), QStringLiteral("A～J")}, {}},
        {1'234, {QStringLiteral("1,234 行"), QStringLiteral("A～J")}, {}},
        {7,
         {QStringLiteral("7 行"), QStringLiteral("A～G"), QStringLiteral("H～J は空")},
         QStringLiteral("最初の10行")},
        {10, {QStringLiteral("10 行"), QStringLiteral("A～J")}, QStringLiteral("は空")},
    };
    for (const Case& c : cases) {
        const QString prompt = wheelToListPrompt(c.lines);
        for (const QString& part : c.said)
            EXPECT_TRUE(prompt.contains(part))
                << prompt.toStdString() << " lacks " << part.toStdString();
        if (!c.notSaid.isEmpty()) {
            EXPECT_FALSE(prompt.contains(c.notSaid)) << prompt.toStdString();
        }
    }

    test::FakePlatform platform;
    Form1 form(platform);
    test::setListRows(form, QStringList(10, QStringLiteral(" 9,10,11,12,13")));
    const std::vector<NumberMask> many = everyLine(test::numbersFromTo(1, 7)); // 21 lines
    putWheelInList(form, many);
    QStringList want;
    for (size_t i = 0; i < 10; ++i)
        want.append(combtext(many[i]));
    EXPECT_EQ(test::listRows(form), want);

    putWheelInList(form, {numbers({3, 7, 13, 22, 30}), numbers({1, 2, 4, 5, 31})});
    EXPECT_EQ(test::listRows(form), (QStringList{QStringLiteral(" 3, 7,13,22,30"),
                                                 QStringLiteral(" 1, 2, 4, 5,31"),
                                                 {},
                                                 {},
                                                 {},
                                                 {},
                                                 {},
                                                 {},
                                                 {},
                                                 {}}));
}

TEST(WheelModelTest, TheListsNumbersAreThoseOfItsValidRows) {
    test::FakePlatform platform;
    Form1 form(platform);
    test::setListRows(form, {QStringLiteral(" 3, 7,13,22,30"), QStringLiteral("x"),
                             QStringLiteral(" 1, 2, 4"), QStringLiteral(" 1, 2, 3, 7,31")});
    EXPECT_EQ(listPoolNumbers(form), numbers({1, 2, 3, 7, 13, 22, 30, 31}));
    test::setListRows(form, {QStringLiteral("x")});
    EXPECT_EQ(listPoolNumbers(form), 0u);
}
