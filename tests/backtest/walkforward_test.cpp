/*
 * Tests the walk-forward backtest, in which each method makes lines for every draw in a range from
 * only the draws and imported prize results before it, and those lines are scored against that
 * draw into wins, prize, expected counts, p-values and a verdict text. The helpers build a
 * DrawTable from generated sample lines or from the real-history fixture, and a prize map from the
 * prize fixture. Each can be cut off early, so a test can rebuild exactly what was known before a
 * given draw. Comparing walkedLines on the whole inputs and on the cut ones shows that nothing
 * later leaks in. Other tests recount wins by hand with tierOf, compare one thread with two, stop
 * a walk, and pin the verdict and draw-list wording.
 */
#include "backtest/stattests.h"
#include "backtest/walkforward.h"
#include "history/loader.h"
#include "history/popularity.h"
#include "history/prizeamounts.h"
#include "history/prizefile.h"
#include "historygen.h"
#include "makers/blocks.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QFile>

#include <bit>

namespace sorabako {
namespace {

using test::numbersMask;

// Makes a table of `draws` generated draws, with 11 passed to the generator, and optionally
// overwrites some lines to damage draws. An empty string in `replace` leaves that line as
// generated.
DrawTable sampleTable(int draws, const QStringList& replace = {}) {
    QStringList lines = bench::sampleHistoryLines(draws, 11);
    for (int i = 0; i < replace.size(); ++i)
        if (!replace[i].isEmpty())
            lines[i + 1] = replace[i];
    return historyTable(lines.join(u'\n'));
}

// An unreadable fixture gives an empty table, which the callers' row-count asserts then catch.
// With draws > 0 only the first draws + 1 lines are kept, which is the history up to draw `draws`,
// with the same one-line offset as sampleTable.
DrawTable realHistory(int draws = 0) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n');
    if (draws > 0)
        lines = lines.mid(0, draws + 1);
    return historyTable(lines.join(u'\n'));
}

// Converts the CSV fixture to the prize-file form and parses it. With beforeDraw > 0, every record
// from that draw on is erased, so realPrizes(1301) holds results only up to 1300 and realPrizes()
// keeps all 1353.
std::map<int, PrizeRecord> realPrizes(int beforeDraw = 0) {
    const QByteArray bytes =
        test::prizeFileFromCsv(QStringLiteral(SORABAKO_FIXTURES "/real-prizes-1353.csv"));
    std::map<int, PrizeRecord> draws =
        parsePrizeFile(QString::fromUtf8(bytes).split(QStringLiteral("\r\n"))).draws;
    if (beforeDraw > 0)
        draws.erase(draws.lower_bound(beforeDraw), draws.end());
    return draws;
}

TEST(WalkForward, LeastPopularUsesOnlyTheResultsBeforeItsBlockAndItsLeastPopularFifth) {
    const DrawTable table = realHistory();
    const std::map<int, PrizeRecord> prizes = realPrizes();
    ASSERT_GT(table.rowCount(), 1400);
    ASSERT_EQ(prizes.size(), 1353u);
    const int draw = 1333; // its block is 1301-1350
    ASSERT_EQ(popularityBlockStart(draw), 1301);
    // Ten lines for draw 1333, made with seed 7 and the full history and prize results.
    const std::vector<NumberMask> lines = walkedLines(table, Method::LeastPopular, draw, 7, prizes);
    ASSERT_EQ(lines.size(), 10u);
    // The same without any later draw or later result.
    EXPECT_EQ(lines,
              walkedLines(realHistory(draw - 1), Method::LeastPopular, draw, 7, realPrizes(1301)));
    // Rebuilds the popularity that draw 1333's block uses. It then takes the lowest-ranked fifth
    // of lines given the previous draw's main numbers, sorted so that binary_search can test
    // membership. Every walked line must be in that set, and any two walked lines may share at
    // most two numbers.
    const Popularity p = popularityFor(table, prizes, 1301);
    ASSERT_EQ(p.state, Popularity::State::Ready);
    std::vector<unsigned> least = LineRanking(p.fit).lowest(0.2, lineOf(table.row(draw - 1).main));
    std::sort(least.begin(), least.end());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::binary_search(least.begin(), least.end(), lines[i]));
        for (size_t j = 0; j < i; ++j)
            EXPECT_LE(std::popcount(lines[i] & lines[j]), 2);
    }
    // Without prize results it makes nothing.
    EXPECT_TRUE(walkedLines(table, Method::LeastPopular, draw, 7).empty());
}

TEST(WalkForward, LeastPopularWalksWhereResultsWereBroughtInAndSaysWhyItCouldNot) {
    const DrawTable table = realHistory();
    WalkForwardSetup setup;
    setup.firstDraw = 1346;
    setup.lastDraw = 1355;
    setup.seed = 3;
    WalkForwardProgress progress;
    // With nothing in setup.imported the least-popular method is dropped from the report, so only
    // the other three appear.
    EXPECT_EQ(walkForward(table, setup, progress).methods.size(), 3u); // no results: left out

    setup.imported = realPrizes();
    WalkForwardProgress withResults;
    const WalkForwardReport r = walkForward(table, setup, withResults);
    EXPECT_EQ(withResults.done, withResults.total);
    ASSERT_EQ(r.methods.size(), 4u);
    // With results imported it is the fourth method. Ten draws (1346..1355) of ten lines each give
    // 100 lines.
    const MethodResult& least = r.methods[3];
    EXPECT_EQ(least.name, QStringLiteral("人気の少ない組合せ"));
    EXPECT_EQ(least.draws, 10);
    EXPECT_EQ(least.lines, 100);
    // Its wins are those of the lines it makes draw by draw, paid at the real amounts where
    // they were brought in (to 第1353回) and the reference after.
    std::array<int, kWinKinds> wins{};
    qint64 prize = 0;
    // The recount uses seed 3, the same as setup.seed, so walkedLines reproduces the lines
    // walkForward made. A draw with no imported record passes nullptr to drawAmounts.
    for (int n = setup.firstDraw; n <= setup.lastDraw; ++n) {
        const auto record = setup.imported.find(n);
        const DrawAmounts amounts =
            drawAmounts(nullptr, record == setup.imported.end() ? nullptr : &record->second);
        for (NumberMask line : walkedLines(table, Method::LeastPopular, n, 3, setup.imported))
            if (const int t = tierOf(line, table.row(n)); t > 0) {
                // A winning line counts once in its own tier and once in kAnyPrize, which is why
                // the two sums move together.
                ++wins[static_cast<size_t>(t)];
                ++wins[kAnyPrize];
                prize += amounts.amounts[static_cast<size_t>(t)];
            }
    }
    EXPECT_EQ(least.wins, wins);
    EXPECT_EQ(least.prize, prize);
    EXPECT_GT(wins[kAnyPrize], 0);

    // Before the block, results that carry no estimate (every draw the same 1等口数), or too few.
    std::map<int, PrizeRecord> flat;
    // The structured binding copies each record, so the changes go only into `flat`. Since
    // realPrizes(400) keeps results before draw 400, draws 351 and 352 see only these changed
    // records.
    for (auto [n, record] : realPrizes(400)) {
        record.winners[1] = 1;
        record.sales = 200 * qint64{169'911};
        flat[n] = record;
    }
    setup.imported = flat;
    setup.firstDraw = 351;
    setup.lastDraw = 352;
    WalkForwardProgress flatProgress;
    const MethodResult unreliable = walkForward(table, setup, flatProgress).methods[3];
    EXPECT_EQ(unreliable.unreliable, (std::vector<int>{351, 352}));
    EXPECT_TRUE(unreliable.verdict.contains(QStringLiteral(
        "第351回～第352回は、その前の当せん金の記録から推定した人気が当てにならない")));
    // Draws 251 and 252 have only 250 results before them, which is under the 300 the verdict
    // names. Both are listed in tooFewResults and no draw is made.
    setup.firstDraw = 251; // 250 results before it
    setup.lastDraw = 252;
    WalkForwardProgress tooFew;
    const MethodResult early = walkForward(table, setup, tooFew).methods[3];
    EXPECT_EQ(early.tooFewResults, (std::vector<int>{251, 252}));
    EXPECT_EQ(early.draws, 0);
    EXPECT_TRUE(early.verdict.contains(QStringLiteral(
        "第251回～第252回は、その前の当せん金の記録が300回に満たず、人気を推定できないため作れ"
        "ません。")));
}

// Lines for draw 40 with seed 5 must be the same whether the table stops at 39 or runs to 60, and
// must change with seed 6. Amazing keeps any two lines to at most one common number, and the other
// makers allow two.
TEST(WalkForward, AMakerSeesOnlyTheDrawsBeforeTheOneItMakesLinesFor) {
    const DrawTable whole = sampleTable(60);
    const DrawTable before = sampleTable(39);
    for (Method m : {Method::Strong1, Method::Weak1, Method::Amazing}) {
        SCOPED_TRACE(methodName(m).toStdString());
        const std::vector<NumberMask> lines = walkedLines(whole, m, 40, 5);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines, walkedLines(before, m, 40, 5));
        EXPECT_NE(lines, walkedLines(whole, m, 40, 6)); // another seed, other lines
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_LE(std::popcount(lines[i] & lines[j]), m == Method::Amazing ? 1 : 2);
    }
}

// The same setup runs with one thread and with two, and wins, p-values and verdicts must match
// exactly.
TEST(WalkForward, CountsAndChancesAreExactAndRepeatableWhateverTheThreads) {
    // Draw 12 is damaged: named, not checked.
    QStringList replace(12);
    // Giving draw 12 only two numbers makes it unread, so a.unread lists just 12.
    replace[11] = QStringLiteral("第12回= 1, 2");
    const DrawTable table = sampleTable(24, replace);
    WalkForwardSetup setup;
    setup.lastDraw = 24;
    setup.seed = 99;
    setup.list = {numbersMask({1, 2, 3, 4, 5}), numbersMask({1, 2, 3, 4, 6}),
                  numbersMask({10, 14, 20, 25, 31})};
    // amounts[5] replaces the prize amounts for draw 5 only. The hand count below pays draw 5 from
    // it and every other draw from kReferencePrizes.
    setup.amounts[5] = {0, 0, 0, 0, 1200};
    setup.threads = 1;
    WalkForwardProgress one;
    const WalkForwardReport a = walkForward(table, setup, one);
    setup.threads = 2;
    WalkForwardProgress two;
    const WalkForwardReport b = walkForward(table, setup, two);
    EXPECT_EQ(one.done, one.total);
    EXPECT_EQ(a.unread, std::vector<int>{12});
    ASSERT_EQ(a.methods.size(), 4u);
    ASSERT_EQ(b.methods.size(), 4u);
    for (size_t m = 0; m < a.methods.size(); ++m) {
        EXPECT_EQ(a.methods[m].wins, b.methods[m].wins);
        EXPECT_EQ(a.methods[m].p, b.methods[m].p);
        EXPECT_EQ(a.methods[m].verdict, b.methods[m].verdict);
    }
    // Method 0 needs three earlier draws, so draws 1..3 are too early. Leaving out those three and
    // the unread draw 12 from 24 gives 20 draws.
    EXPECT_EQ(a.methods[0].tooEarly, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.methods[0].draws, 20);
    EXPECT_TRUE(a.methods[0].verdict.contains(
        QStringLiteral("第1回～第3回は、その前に3回分の当選番号がないため作れません。")));

    // The list against each of the 23 draws read, by hand.
    const MethodResult& list = a.methods[3];
    EXPECT_EQ(list.name, kListMethod);
    // The list is checked on the 23 read draws at 3 lines each, giving 69 lines, each costed at
    // kDefaultLinePrice.
    EXPECT_EQ(list.draws, 23);
    EXPECT_EQ(list.lines, 69);
    EXPECT_EQ(list.cost, 69 * kDefaultLinePrice);
    std::array<int, kWinKinds> wins{};
    qint64 prize = 0;
    for (int n = 1; n <= 24; ++n) {
        if (n == 12)
            continue;
        for (NumberMask line : setup.list)
            if (const int t = tierOf(line, table.row(n)); t > 0) {
                ++wins[static_cast<size_t>(t)];
                ++wins[kAnyPrize];
                prize += n == 5 ? setup.amounts[5][static_cast<size_t>(t)]
                                : kReferencePrizes[static_cast<size_t>(t)];
            }
    }
    EXPECT_EQ(list.wins, wins);
    EXPECT_EQ(list.prize, prize);
    EXPECT_DOUBLE_EQ(list.expected[4], 69 * 84'500.0 / 4'417'686.0);
    // Twenty-three draws of the same lines: one draw's exact chance convolved with itself.
    const OutcomeCounts counts = lineWinCounts(setup.list);
    CountDistribution any;
    for (int i = 0; i < 23; ++i)
        any = convolve(any, distributionOf(counts[kAnyPrize]));
    EXPECT_DOUBLE_EQ(list.p[kAnyPrize], twoSidedP(any, wins[kAnyPrize]));
    EXPECT_EQ(list.range[kAnyPrize], range95(any));
    // Every method's corrected p-value must be at least its raw one.
    for (const MethodResult& r : a.methods)
        for (size_t k = 0; k < kWinKinds; ++k)
            EXPECT_GE(r.adjusted[k], r.p[k]);
}

// One draw that the list wins every tier of, too early for any maker: every tier counted, and
// the makers, which checked nothing, left out of the correction.
TEST(WalkForward, EveryTierIsCountedAndOnlyMethodsThatCheckedAreCorrectedTogether) {
    // A one-draw history: main numbers 1..5, bonus 31.
    const DrawTable table =
        historyTable(QString::fromUtf8(test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5,31")})));
    WalkForwardSetup setup;
    setup.lastDraw = 1;
    // Against 1,2,3,4,5 with bonus 31, the list has these lines: all five (1等); four plus the
    // bonus (2等); four without it (3等); three (4等); and none. That gives wins {4,1,1,1,1}, and the
    // prize is the sum of the four tiers' reference amounts.
    setup.list = {numbersMask({1, 2, 3, 4, 5}), numbersMask({1, 2, 3, 4, 31}),
                  numbersMask({1, 2, 3, 4, 20}), numbersMask({1, 2, 3, 20, 21}),
                  numbersMask({20, 21, 22, 23, 24})};
    WalkForwardProgress progress;
    const WalkForwardReport r = walkForward(table, setup, progress);
    ASSERT_EQ(r.methods.size(), 4u);
    const MethodResult& list = r.methods[3];
    EXPECT_EQ(list.wins, (std::array<int, kWinKinds>{4, 1, 1, 1, 1}));
    EXPECT_EQ(list.prize, 10'000'000 + 150'000 + 10'000 + 1'000);
    // The list's p-values for all kinds are corrected together with benjaminiHochberg, and the
    // result must match list.adjusted. The makers made no draws, so every kind keeps a corrected
    // value of 1.
    const std::vector<double> p(list.p.begin(), list.p.end());
    const std::vector<double> adjusted = benjaminiHochberg(p);
    for (size_t k = 0; k < kWinKinds; ++k)
        EXPECT_DOUBLE_EQ(list.adjusted[k], adjusted[k]) << k;
    for (size_t m = 0; m < 3; ++m) {
        EXPECT_EQ(r.methods[m].draws, 0);
        EXPECT_EQ(r.methods[m].adjusted, (std::array<double, kWinKinds>{1, 1, 1, 1, 1}));
    }
}

// With stop already set, the walk returns a report marked stopped, with no method rows.
TEST(WalkForward, AStoppedWalkSaysSoAndGivesNoRows) {
    WalkForwardSetup setup;
    setup.lastDraw = 30;
    WalkForwardProgress progress;
    progress.stop = true;
    const WalkForwardReport r = walkForward(sampleTable(30), setup, progress);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.methods.empty());
}

// Any-prize 20 and 4等 19 are inside 10–30 and 8–28, and 3等 1 is inside 0–2. The text therefore
// gives a single in-range sentence with the any-prize count and range.
TEST(WalkForward, TheVerdictNamesWhatIsOutsideAndHowSurprising) {
    MethodResult r;
    r.draws = 100;
    r.range = {{{10, 30}, {0, 0}, {0, 0}, {0, 2}, {8, 28}}};
    r.wins = {20, 0, 0, 1, 19};
    EXPECT_EQ(verdictText(r), QStringLiteral("でたらめに選んだ場合に予想される範囲内です。"
                                             "当選口数 20口、予想される範囲は 10～30口です。"));

    // Any-prize 35 is above 10–30 and 4等 34 is above 8–28, so each is named with its corrected
    // p-value to three significant figures (0.004 becomes 0.00400, 0.2 becomes 0.200). With 0.004
    // among them, the text ends by calling the difference unlikely to be chance.
    r.wins = {35, 0, 0, 1, 34};
    r.adjusted = {0.004, 1, 1, 1, 0.2};
    EXPECT_EQ(verdictText(r), QStringLiteral("当選口数 "
                                             "35口は、でたらめに選んだ場合に予想される範囲("
                                             "10～30口)より多くなっています(補正後p値 0.00400)。"
                                             "4等 "
                                             "34口は、でたらめに選んだ場合に予想される範囲(8～28口)"
                                             "より多くなっています(補正後p値 0.200)。"
                                             "偶然とは考えにくい差です。"));
    // 9 is below 10–30, with a corrected p-value of 0.3. The text says the count is lower and
    // that, given how many were compared, chance could explain it. The not-made draws 50 and 51
    // are joined as one run.
    r.wins = {9, 0, 0, 1, 8};
    r.adjusted = {0.3, 1, 1, 1, 1};
    r.notMade = {50, 51};
    EXPECT_EQ(verdictText(r),
              QStringLiteral("当選口数 "
                             "9口は、でたらめに選んだ場合に予想される範囲(10～30口)"
                             "より少なくなっています(補正後p値 0.300)。"
                             "比べた数を考えると、偶然でも起こりうる差です。"
                             "第50回～第51回は、条件に合う10口を作れませんでした。"));
}

TEST(WalkForward, ALineNoDrawCanGiveIsNeverPaidAndTheDrawsAfterItSayWhy) {
    // Draw 20 has its bonus among its five: a list holding four of them and the bonus would be
    // paid a 2等. Draws 10..12 are damaged: 驚異のﾗﾝﾀﾞﾑ wants lines that share three numbers
    // with the three draws before, and for draw 13 no line can.
    QStringList replace(20);
    // Draw 20's bonus, 12, repeats one of its five main numbers, which makes the draw unread. The
    // list line, holding four of them, therefore earns no 2等 there.
    replace[19] = QStringLiteral("第20回= 5,12,19,23,30,12");
    for (int d = 10; d <= 12; ++d)
        replace[d - 1] = QStringLiteral("第%1回=xx,xx,xx,xx,xx,xx").arg(d);
    const DrawTable table = sampleTable(24, replace);
    WalkForwardSetup setup;
    setup.lastDraw = 24;
    setup.seed = 3;
    setup.list = {numbersMask({5, 12, 19, 23, 31})};
    WalkForwardProgress progress;
    const WalkForwardReport r = walkForward(table, setup, progress);
    EXPECT_EQ(r.unread, (std::vector<int>{10, 11, 12, 20}));
    ASSERT_EQ(r.methods.size(), 4u);
    const MethodResult& list = r.methods[3];
    // 24 draws minus the 4 unread ones leave 20 draws checked.
    EXPECT_EQ(list.draws, 20);
    std::array<int, kWinKinds> wins{};
    // The hand count skips rows that are not wellFormed. The prize is then the wins in each tier
    // times the reference amounts, with draw 20's 2等 left out.
    for (int d = 1; d <= 24; ++d)
        if (table.row(d).wellFormed)
            if (const int t = tierOf(setup.list[0], table.row(d)); t > 0) {
                ++wins[static_cast<size_t>(t)];
                ++wins[kAnyPrize];
            }
    EXPECT_EQ(list.wins, wins);
    EXPECT_EQ(list.prize, wins[2] * kReferencePrizes[2] + wins[3] * kReferencePrizes[3] +
                              wins[4] * kReferencePrizes[4] + wins[1] * kReferencePrizes[1]);

    const MethodResult& amazing = r.methods[2];
    ASSERT_EQ(amazing.name, QStringLiteral("驚異のﾗﾝﾀﾞﾑ"));
    // Draw 13 is the first draw Amazing could not make after unread draws, and the unread run
    // before it starts at 10. The verdict must name both.
    ASSERT_FALSE(amazing.notMadeAfterUnread.empty());
    EXPECT_EQ(amazing.notMadeAfterUnread.front(), 13);
    EXPECT_EQ(amazing.unreadBefore.front(), 10);
    EXPECT_TRUE(amazing.verdict.contains(QStringLiteral("第13回")))
        << amazing.verdict.toStdString();
    EXPECT_TRUE(amazing.verdict.contains(QStringLiteral("は、その前の3回のうち第10回～第12回")))
        << amazing.verdict.toStdString();
}

// Draw 50 is not made for its own reasons and is named alone. Draws 801 and 802 also appear in
// notMadeAfterUnread, so they are described with the unread draw 800 instead.
TEST(WalkForward, TheVerdictTellsDrawsNotMadeForApartFromThoseAfterAnUnreadDraw) {
    MethodResult r;
    r.draws = 100;
    r.range = {{{10, 30}, {0, 0}, {0, 0}, {0, 2}, {8, 28}}};
    r.wins = {20, 0, 0, 1, 19};
    r.notMade = {50, 801, 802};
    r.notMadeAfterUnread = {801, 802};
    r.unreadBefore = {800};
    EXPECT_EQ(verdictText(r), QStringLiteral("でたらめに選んだ場合に予想される範囲内です。"
                                             "当選口数 20口、予想される範囲は 10～30口です。"
                                             "第50回は、条件に合う10口を作れませんでした。"
                                             "第801回～第802回は、その前の3回のうち第800回の"
                                             "当選番号が読めないため、条件に合う10口を作れません"
                                             "でした。"));
}

// Runs of consecutive draws are joined with ～ and separate ones with ・. Only the first ten draws
// are named; for twelve draws the last two become "ほか 2 回". An empty list gives an empty string.
TEST(WalkForward, DrawsAreNamedAllUpToTenThenCounted) {
    const std::vector<std::pair<std::vector<int>, QString>> cases = {
        {{}, QString()},
        {{4}, QStringLiteral("第4回")},
        {{4, 5, 6, 7, 8, 9}, QStringLiteral("第4回～第9回")},
        {{4, 7, 8, 9, 12}, QStringLiteral("第4回・第7回～第9回・第12回")},
        {{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200},
         QStringLiteral("第100回・第200回・第300回・第400回・第500回・第600回・第700回・第800回・"
                        "第900回・第1000回ほか 2 回")},
    };
    for (const auto& [draws, text] : cases)
        EXPECT_EQ(drawsText(draws), text);
}

} // namespace
} // namespace sorabako
