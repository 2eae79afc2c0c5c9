/*
 * Tests numberChart, which counts for each number 1 to 31 how often it came over all draws, the
 * last 20 and the last 10, and how many draws have passed since it last came among a draw's first
 * five numbers. Also tests numberChartText, the tab-separated copy of one view, and
 * NumberChartModel, which reloads the history from a folder, keeps the chosen view, builds status
 * and heading texts, copies to the clipboard and asks the platform's file dialog for a PNG path.
 * The expected values are worked out by hand, or taken from a count made apart from the program
 * and from toukeimake on the real 1400-draw fixture.
 */
#include "history/numberchart.h"

#include "fakeplatform.h"
#include "history/loader.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// Puts a header row first, so the records become draws 1 to n as they do in the file.
DrawTable drawsOf(const QStringList& records) {
    return DrawTable(QStringList{QStringLiteral("Header")} + records);
}

// Sets bit n for each number n; bit 0 stays clear because numbers start at 1. {9, 21} sets bits 9
// and 21 only.
NumberMask maskOf(std::initializer_list<int> numbers) {
    NumberMask mask = 0;
    for (const int n : numbers)
        mask |= NumberMask{1} << n;
    return mask;
}

// Five draws: 3 and 20 come only as bonuses, draw 5 is not well formed but holds " 9" and "21"
// among its first characters.
const QStringList kSmallHistory = {
    QStringLiteral(" 1, 2, 4, 5, 6, 8"), QStringLiteral(" 1, 7, 8, 9,10,11"),
    QStringLiteral(" 2, 7,12,13,14, 3"), QStringLiteral("15,16,17,18,19,20"),
    QStringLiteral("21, 9,x"),
};

// Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that returns
// a value. On a failed open the test goes on with whatever readAll gives.
QByteArray realHistory() {
    QFile real(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    EXPECT_TRUE(real.open(QIODevice::ReadOnly));
    return real.readAll();
}

} // namespace

// A gap is chart.draws minus the latest draw holding n among its first five numbers, and
// chart.draws when there is none. 7 in draws 2 and 3 gives 5 - 3 = 2. Bonus-only 3 and 20 give 5.
// The ill-formed draw 5 still marks 9 and 21 as newest.
TEST(NumberChartTest, GapsCountDrawsSinceTheLastMainHit) {
    const NumberChart chart = numberChart(drawsOf(kSmallHistory));
    EXPECT_EQ(chart.draws, 5);
    struct Case {
        int n;
        int gap;
        const char* why;
    };
    for (const Case c : {
             Case{9, 0, "in the newest draw, read as text"},
             Case{21, 0, "in the newest draw, read as text"},
             Case{15, 1, "in the draw before"},
             Case{7, 2, "in draws 2 and 3: the later one counts"},
             Case{1, 3, "in draws 1 and 2"},
             Case{2, 2, "in draw 3"},
             Case{3, 5, "only ever the bonus"},
             Case{20, 5, "only ever the bonus"},
             Case{31, 5, "never drawn"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(chart.value(ChartView::Gap, c.n), c.gap) << c.n;
    }
    EXPECT_EQ(chart.newest, maskOf({9, 21}));
}

// Counts take in all six numbers, bonus included, but the gap looks only at the first five. Gaps:
// 5 gives 25 - 5 = 20, 16 gives 9, and 30 and 31 give 25. The gap mean sums 24 + 23 + … + 1 = 300
// for numbers 1 to 24, plus 25 each for 30 and 31.
TEST(NumberChartTest, EachViewShowsItsColumnOfTheToukeiCounts) {
    // Draw j holds j, the fillers 26..29 and the bonus 30: over 25 draws the last 20 begin at
    // draw 6 and the last 10 at draw 16.
    QStringList records;
    for (int j = 1; j <= 25; ++j)
        records.append(QStringLiteral("%1,26,27,28,29,30").arg(j, 2));
    const NumberChart chart = numberChart(drawsOf(records));
    struct Case {
        ChartView view;
        int of5, of16, of30, of31;
        double mean;
    };
    for (const Case c : {
             // The All mean is (25 + 5 × 25) / 31: numbers 1 to 25 come once each, and 26 to 30
             // come in every draw.
             Case{ChartView::All, 1, 1, 25, 0, (25.0 + 5 * 25) / 31},
             Case{ChartView::Last20, 0, 1, 20, 0, (20.0 + 5 * 20) / 31},
             Case{ChartView::Last10, 0, 1, 10, 0, (10.0 + 5 * 10) / 31},
             // 26..29 and 25 come in the newest draw; 30 only as its bonus; 31 never.
             Case{ChartView::Gap, 20, 9, 25, 25, (300.0 + 25 + 25) / 31},
         }) {
        SCOPED_TRACE(chartViewCaption(c.view).toStdString());
        EXPECT_EQ(chart.value(c.view, 5), c.of5);
        EXPECT_EQ(chart.value(c.view, 16), c.of16);
        EXPECT_EQ(chart.value(c.view, 30), c.of30);
        EXPECT_EQ(chart.value(c.view, 31), c.of31);
        EXPECT_DOUBLE_EQ(chart.mean(c.view), c.mean);
    }
}

// Both a table holding only a header and a default DrawTable must give zero draws, an empty newest
// mask and zero means, with no division by the draw count.
TEST(NumberChartTest, AHeaderAloneOrNothingGivesZeros) {
    for (const DrawTable& table : {drawsOf({}), DrawTable()}) {
        const NumberChart chart = numberChart(table);
        EXPECT_EQ(chart.draws, 0);
        EXPECT_EQ(chart.newest, 0u);
        for (int v = 0; v < kChartViews; ++v) {
            EXPECT_EQ(chart.mean(static_cast<ChartView>(v)), 0.0);
            for (int n = 1; n <= 31; ++n)
                EXPECT_EQ(chart.value(static_cast<ChartView>(v), n), 0) << v << " " << n;
        }
    }
}

// Checks numberChart over the real history against counts made apart from the program and against
// form.toukei filled by toukeimake after readtdata. toukei column w (1 to 3) lines up with
// ChartView w - 1, that is All, Last20 and Last10. The gap view has no toukei column and is
// checked against the table alone.
TEST(NumberChartTest, RealHistoryAgreesWithToukeimake) {
    test::TempFolder folder;
    folder.write(kHistoryFileName, realHistory());
    const std::optional<DrawTable> table = loadHistoryTable(folder.path());
    ASSERT_TRUE(table);
    const NumberChart chart = numberChart(*table);

    test::FakePlatform platform;
    Form1 form(platform);
    form.startdir = folder.path();
    ASSERT_TRUE(readtdata(form));
    toukeimake(form);

    // Counted apart from the program: over all, last 20, last 10, gap.
    const int expected[32][4] = {
        {},
        {248, 4, 1, 0},
        {281, 2, 1, 6},
        {292, 4, 2, 3},
        {270, 3, 2, 4},
        {281, 2, 1, 1},
        {247, 2, 1, 3},
        {259, 2, 1, 16},
        {246, 2, 2, 4},
        {249, 3, 2, 4},
        {272, 5, 1, 6},
        {319, 3, 2, 7},
        {261, 7, 1, 11},
        {254, 1, 0, 16},
        {285, 4, 4, 0},
        {254, 3, 3, 0},
        {289, 3, 2, 2},
        {266, 7, 5, 0},
        {278, 1, 0, 17},
        {275, 1, 0, 17},
        {275, 8, 4, 3},
        {278, 4, 1, 14},
        {291, 4, 2, 1},
        {277, 4, 1, 8},
        {265, 3, 1, 9},
        {263, 5, 2, 5},
        {250, 3, 3, 1},
        {282, 4, 2, 2},
        {268, 5, 2, 7},
        {261, 7, 4, 0},
        {269, 5, 3, 1},
        {295, 9, 4, 2},
    };
    EXPECT_EQ(chart.draws, 1400);
    for (int n = 1; n <= 31; ++n) {
        SCOPED_TRACE(n);
        for (int w = 1; w <= 3; ++w) {
            EXPECT_EQ(chart.value(static_cast<ChartView>(w - 1), n), expected[n][w - 1]);
            EXPECT_EQ(chart.value(static_cast<ChartView>(w - 1), n),
                      form.toukei[static_cast<size_t>(n)][static_cast<size_t>(w)]);
        }
        EXPECT_EQ(chart.value(ChartView::Gap, n), expected[n][3]);
    }
    // The newest draw is " 1,14,15,17,29,30": its bonus 30 is not marked.
    EXPECT_EQ(chart.newest, maskOf({1, 14, 15, 17, 29}));
}

// The copy is a header holding the view's caption, then one "number, count, gap" line per number,
// each ending in CR LF. Over 5 draws the last 10 cover everything, so number 1 reads 2 and 3.
// Number 20 reads 1 (its bonus) and 5.
TEST(NumberChartTest, CopiedTextHasAHeaderThenNumberCountAndGap) {
    const NumberChart chart = numberChart(drawsOf(kSmallHistory));
    struct Case {
        ChartView view;
        QString header;
        QString line1;
        QString line20;
    };
    for (const Case& c : {
             Case{ChartView::Last10, QStringLiteral("数字\t出現回数(最近10回)\t未出現回数"),
                  QStringLiteral("1\t2\t3"), QStringLiteral("20\t1\t5")},
             // The gaps' own view copies the counts over all draws beside them.
             Case{ChartView::Gap, QStringLiteral("数字\t出現回数(通 算)\t未出現回数"),
                  QStringLiteral("1\t2\t3"), QStringLiteral("20\t1\t5")},
         }) {
        const QStringList lines = numberChartText(chart, c.view).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(),
                  33); // the header, 31 numbers and the empty rest after the last CR LF
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1], c.line1);
        EXPECT_EQ(lines[20], c.line20);
        EXPECT_EQ(lines[31], QStringLiteral("31\t0\t5"));
        EXPECT_EQ(lines[32], QString());
    }
}

// The model shows no box at any step. A missing file fails with a reason in the status and a zero
// chart, and a file with only a header reloads as 0 draws. A view picked before a reload survives
// it, and newest leaves out the bonus 20 of the newest draw.
TEST(NumberChartModelTest, ReloadFollowsTheFileAndNeverTouchesTheErrorMode) {
    test::TempFolder folder;
    test::FakePlatform platform;
    NumberChartModel model(platform, folder.path(), QString());

    EXPECT_FALSE(model.reload()); // no history yet: zeros and the reason, no box
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.status().startsWith(QStringLiteral("当選番号ﾌｧｲﾙを読めません: ")));
    EXPECT_EQ(model.chart().draws, 0);
    EXPECT_TRUE(platform.shown.empty());

    folder.write(kHistoryFileName, test::historyBytes({}));
    EXPECT_TRUE(model.reload());
    EXPECT_EQ(model.status(), QStringLiteral("0回分"));

    folder.write(kHistoryFileName, test::historyBytes(kSmallHistory.mid(0, 4)));
    model.pick(ChartView::Gap);
    EXPECT_TRUE(model.reload());
    EXPECT_FALSE(model.failed());
    EXPECT_EQ(model.status(), QStringLiteral("4回分　最新:15,16,17,18,19,20"));
    EXPECT_EQ(model.heading(), QStringLiteral("未出現回数　4回分"));
    EXPECT_EQ(model.view(), ChartView::Gap); // a reload keeps the choice
    EXPECT_EQ(model.chart().newest, maskOf({15, 16, 17, 18, 19}));

    model.pick(ChartView::Last20);
    EXPECT_EQ(model.heading(), QStringLiteral("出現回数（最近20回）　4回分"));
    // Copy puts the text of the view in use on the fake clipboard.
    model.copy();
    EXPECT_EQ(platform.clipboard, numberChartText(model.chart(), ChartView::Last20));
    EXPECT_TRUE(platform.shown.empty());
}

// platform.files holds the answers the fake dialog gives, one per question, and nullopt stands for
// a cancelled dialog. When datadir is empty or does not exist the dialog opens in the start
// folder; otherwise it opens in datadir.
TEST(NumberChartModelTest, SaveAsksForAPngNameInTheDataFolder) {
    test::FakePlatform platform;
    test::TempFolder start;
    ASSERT_TRUE(QDir(start.path()).mkpath(QStringLiteral("data")));
    // Without a data folder, or with one that is gone, the start folder: never the current one.
    for (const QString& datadir : {QString(), QStringLiteral("/nowhere/data")}) {
        platform.shown.clear();
        platform.files.push_back(std::nullopt);
        NumberChartModel model(platform, start.path(), datadir);
        EXPECT_EQ(model.askPngPath(), std::nullopt);
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].fileSetup.initialFolder, start.path());
    }
    NumberChartModel model(platform, start.path(), start.file(QStringLiteral("data")));
    struct Case {
        std::optional<QString> answer;
        std::optional<QString> path;
    };
    // A name without a suffix gets ".png" appended, ".PNG" is kept as given, and both a cancel and
    // a bare folder give nullopt.
    for (const Case& c : {
             Case{QStringLiteral("/data/chart"), QStringLiteral("/data/chart.png")},
             Case{QStringLiteral("/data/chart.PNG"), QStringLiteral("/data/chart.PNG")},
             Case{std::nullopt, std::nullopt},
             Case{QStringLiteral("/data/"), std::nullopt}, // no name chosen
         }) {
        platform.shown.clear();
        platform.files.push_back(c.answer);
        EXPECT_EQ(model.askPngPath(), c.path);
        ASSERT_EQ(platform.shown.size(), 1u);
        const FileDialogSetup& setup = platform.shown[0].fileSetup;
        EXPECT_EQ(setup.mode, FileDialogSetup::Mode::Save);
        EXPECT_EQ(setup.title, QStringLiteral("名前を付けて保存"));
        EXPECT_EQ(setup.initialFolder, start.file(QStringLiteral("data")));
        EXPECT_EQ(setup.filters, QStringList{QStringLiteral("PNG(*.png)")});
        EXPECT_EQ(setup.defaultSuffix, QStringLiteral("png"));
        EXPECT_TRUE(setup.confirmOverwrite);
    }

    // The picture never goes over the program's own files: the dialog asks again.
    platform.shown.clear();
    // The first answer names the history file in the start folder, which is refused with one
    // message. The second answer, "chart", is then accepted as chart.png.
    platform.files = {start.file(QStringLiteral("atarimgrp.txt")),
                      start.file(QStringLiteral("chart"))};
    EXPECT_EQ(model.askPngPath(), start.file(QStringLiteral("chart.png")));
    EXPECT_EQ(platform.messages(), QStringList{saveTargetRefusal(
                                       start.file(QStringLiteral("atarimgrp.txt")), start.path())});
}

TEST(NumberChartModelTest, ALineNoDrawCanGiveIsNotCountedAndIsNamed) {
    test::TempFolder folder;
    test::FakePlatform platform;
    folder.write(kHistoryFileName,
                 test::historyBytes({QStringLiteral(" 1, 2, 4, 5, 6, 8"),
                                     QStringLiteral(" 9,10,11,12,13, 9"), // the bonus among five
                                     QStringLiteral("15,16,17,18,19,20")}));
    NumberChartModel model(platform, folder.path(), QString());
    ASSERT_TRUE(model.reload());
    const NumberChart& chart = model.chart();
    EXPECT_EQ(chart.draws, 3);
    EXPECT_EQ(chart.value(ChartView::All, 9), 0);
    EXPECT_EQ(chart.value(ChartView::All, 1), 1);
    EXPECT_EQ(chart.value(ChartView::Gap, 10), 3); // never seen: every draw counted
    EXPECT_EQ(chart.value(ChartView::Gap, 1), 2);  // the line left out still passed as a draw
    EXPECT_EQ(model.status(),
              QStringLiteral("3回分　最新:15,16,17,18,19,20　数えていない行(当選番号としてありえ"
                             "ません): 3行目: 第2回のボーナス数字 9 が本数字と重なっています"));
}
