#include "history/statistics.h"
#include "makerfixture.h"
#include "makers/blocks.h"
#include "makers/frame.h"
#include "makers/limits.h"
#include "makers/weak.h"
#include "makers/wincount.h"

using namespace sorabako;

namespace {

class WeakTest : public test::MakerTest {
protected:
    // Every rule a weak list meets: row starts are the given start numbers, three hits on the
    // latest draws counting their bonus numbers, past wins within the limits, at most two
    // numbers shared.
    void expectWeakList(const std::array<int, 10>& starts, const WinLimits& limits) {
        readtdata(form);
        const int maxn = *form.maxn;
        const QStringList rows = list();
        QStringList heads;
        for (int i = 0; i < 10; ++i) {
            const QString& row = rows[i];
            ASSERT_EQ(row.size(), 14) << row.toStdString();
            heads.append(row.left(2));
            EXPECT_GE(recenthits(form.tdata, maxn, row, 6), 3) << row.toStdString();
            const int w = countWinsByText(form.tdata, maxn, row);
            EXPECT_TRUE(limits.admit(w)) << row.toStdString() << " wins " << w;
            for (int j = 0; j < i; ++j)
                EXPECT_LE(samecount(rows[j], row), 2)
                    << rows[j].toStdString() << " / " << row.toStdString();
        }
        QStringList expected;
        for (int s : starts)
            expected.append(combtext(Five{static_cast<std::int16_t>(s), 28, 29, 30, 31}).left(2));
        expected.sort();
        EXPECT_EQ(heads, expected);
        expectFinishedList();
    }
};

} // namespace

TEST_F(WeakTest, MakerOneStartsRowsWithTheTenBestRanksOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        platform.generator.seed(seed);
        if (seed > 1)
            platform.answers.push_back(MsgAnswer::Ok); // the clear question
        weakRandom1Command(form);
        ASSERT_EQ(form.sttoukei, 1);
        std::array<int, 10> ranked{};
        for (size_t i = 0; i < 10; ++i)
            ranked[i] = form.stdata[i + 1][0];
        expectWeakList(ranked, truncatedFifth(300));
        if (HasFailure())
            return;
    }
}

TEST_F(WeakTest, MakerOneCutsItsUpperLimitWhereTheStrongMakerRoundsIt) {
    // 14 draws, the latest three alike: a row holding three of them has three past wins, which
    // the strong maker's limit (3) would admit and this maker's (2) does not.
    QStringList records;
    for (int i = 0; i < 11; ++i)
        records.append(
            QStringLiteral("%1,%2,24,26,28,%3").arg(2 + i, 2, 10, QChar(u' ')).arg(12 + i).arg(30));
    for (int i = 0; i < 3; ++i)
        records.append(QStringLiteral(" 1, 8,15,22,29,30"));
    useRecords(records);
    ASSERT_EQ(truncatedFifth(14).upper, 2);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        platform.generator.seed(seed);
        if (seed > 1)
            platform.answers.push_back(MsgAnswer::Ok);
        weakRandom1Command(form);
        ASSERT_EQ(form.hasdata(), 1);
        for (const QString& row : list())
            EXPECT_LE(countWinsByText(form.tdata, 14, row), 2) << row.toStdString();
        if (HasFailure())
            return;
    }
}

TEST_F(WeakTest, MakerTwoAsksForLimitsAndSetsMsgToZero) {
    platform.inputs = {QStringLiteral("2,12")};
    weakRandom2Command(form);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].kind, test::Shown::Kind::Input);
    EXPECT_EQ(platform.shown[0].title, QStringLiteral("当選回数の制限"));
    EXPECT_EQ(platform.shown[0].defaultText, QStringLiteral("0,7"));
    EXPECT_EQ(platform.shown[0].prompt, limitPrompt(300));
    std::array<int, 10> ranked{};
    for (size_t i = 0; i < 10; ++i)
        ranked[i] = form.stdata[i + 1][0];
    expectWeakList(ranked, {2, 12});
    EXPECT_TRUE(form.msg.isNumber(0));
}

TEST_F(WeakTest, MakerTwoEndsAtAnAnswerWithoutAComma) {
    fillList();
    platform.answers = {MsgAnswer::Ok};
    platform.inputs = {QString()}; // Cancel
    form.Label2.fontSize = 12;
    weakRandom2Command(form);
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_EQ(form.Label2.caption, kWorking);
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_EQ(form.Label2.fontSize, 12);
    EXPECT_EQ(form.msg.text(), limitPrompt(300));
}

TEST_F(WeakTest, LimitsNoRowCanMeetEndWithAMessage) {
    platform.inputs = {QStringLiteral("25,27")};
    weakRandom2Command(form);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0], noCombinationMessage(kAdviceChangeLimits));
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.Label2.visible);
}

TEST_F(WeakTest, StartNumbersWithoutFourNumbersAboveThemGiveWayToTheNextRank) {
    // Records whose first field is not their smallest number rank 29 and 28 first.
    QStringList records;
    for (int i = 0; i < 4; ++i)
        records.append(QStringLiteral("29, 1, 2, 3, 4, 5"));
    for (int i = 0; i < 3; ++i)
        records.append(QStringLiteral("28, 1, 2, 3, 4, 5"));
    records.append(QStringLiteral(" 9,10,11,12,13,14"));
    useRecords(records);
    readtdata(form);
    stmake(form);
    ASSERT_EQ(form.stdata[1][0], 29);
    ASSERT_EQ(form.stdata[2][0], 28);
    EXPECT_EQ(weakStarts(form), (std::array<int, 10>{9, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
}

TEST_F(WeakTest, StartOneFollowsTheStartNumberAndCountsEveryBonusField) {
    struct Case {
        const char* name;
        QString latest; // the record of each of the three latest draws
        int start;
        std::size_t candidates;
    };
    const Case cases[] = {
        // 27 leaves only 28..31, which the latest draws hit
        {"27", QStringLiteral(" 1, 2,28,29,30,31"), 27, 1},
        // nothing above 20 is drawn: no row can start there ...
        {"bonus drawn", QStringLiteral(" 1, 2, 3, 4, 5, 6"), 20, 0},
        // ... unless the bonus is missing: its empty field occurs in every candidate
        {"bonus missing", QStringLiteral(" 1, 2, 3, 4, 5"), 20, 330},
        // the bonus counts as a hit: 25 drawn as bonus three times
        {"bonus hit", QStringLiteral(" 1, 2, 3, 4, 5,25"), 20, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useRecords({c.latest, c.latest, c.latest});
        readtdata(form);
        std::array<int, 10> starts{};
        starts.fill(c.start);
        StartOne builder(form, starts, {0, 3});
        const std::vector<WeightedCandidate> all = builder.everyCandidate(1);
        EXPECT_EQ(all.size(), c.candidates);
        for (const WeightedCandidate& w : all)
            EXPECT_EQ(w.combination & -w.combination, NumberMask{1} << c.start);
        if (c.start == 27) {
            EXPECT_EQ(builder.attempt(1), maskOf(Five{27, 28, 29, 30, 31}));
        }
    }
}

TEST_F(WeakTest, StartOneStaysWithinThirtyOneForTheLargestRandom) {
    // Above 15 there are 16 numbers: 16 r + 1 would round up to 17 for the largest r.
    useRecords({QStringLiteral("15,16,17,18,19,20"), QStringLiteral("15,16,17,18,19,20"),
                QStringLiteral("15,16,17,18,19,20")});
    readtdata(form);
    std::array<int, 10> starts{};
    starts.fill(15);
    StartOne builder(form, starts, {0, 3});
    platform.randoms = {0x1.fffffep-1f, 0.0f, 0.07f, 0.13f};
    EXPECT_EQ(builder.attempt(1), maskOf(Five{15, 16, 17, 18, 31}));
}
