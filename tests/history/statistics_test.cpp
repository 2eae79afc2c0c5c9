#include "fakeplatform.h"
#include "history/statistics.h"
#include "model/form1.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

class StatisticsTest : public ::testing::Test {
protected:
    // Loads the records as draws 1..n, as the loader would leave them.
    void setDraws(const QStringList& draws) {
        form.tdata = DrawTable(QStringList{QStringLiteral("Header")} + draws);
        form.maxn = static_cast<int>(draws.size());
    }

    test::FakePlatform platform;
    Form1 form{platform};
};

} // namespace

TEST_F(StatisticsTest, ToukeiCountsOverAllAndTheLastTwentyAndTenDraws) {
    // Draw j holds j itself, the fillers 26..29 and the bonus 30; 31 is never drawn.
    struct Case {
        int maxn;
        int first20; // the first draw counted in [2]
        int first10; // the first draw counted in [3]
    };
    for (const Case c : {Case{25, 6, 16}, Case{8, 1, 1}}) {
        SCOPED_TRACE(c.maxn);
        QStringList draws;
        for (int j = 1; j <= c.maxn; ++j)
            draws.append(QStringLiteral("%1,26,27,28,29,30").arg(j, 2));
        setDraws(draws);
        toukeimake(form);
        for (int j = 1; j <= c.maxn; ++j)
            EXPECT_EQ(form.toukei[static_cast<size_t>(j)],
                      (std::array<int, 4>{j, 1, j >= c.first20, j >= c.first10}))
                << j;
        const int in20 = c.maxn - c.first20 + 1, in10 = c.maxn - c.first10 + 1;
        EXPECT_EQ(form.toukei[26], (std::array<int, 4>{26, c.maxn, in20, in10}));
        EXPECT_EQ(form.toukei[30], (std::array<int, 4>{30, c.maxn, in20, in10})); // the bonus
        EXPECT_EQ(form.toukei[31], (std::array<int, 4>{31, 0, 0, 0}));
    }
}

TEST_F(StatisticsTest, ToukeiLooksForTheTwoCharacterFieldAsText) {
    setDraws({
        QStringLiteral(" 1,15,25,26,27, 7"), // well formed: 7 only as the bonus
        QStringLiteral("15,25,26,27,28"),    // no bonus: read as text
        QStringLiteral("x115"),              // holds "11" and "15", but neither " 1" nor " 5"
        QStringLiteral("15, 5,9"),           // " 5" stands in it
    });
    toukeimake(form);
    EXPECT_EQ(form.toukei[5][1], 1);
    EXPECT_EQ(form.toukei[15][1], 4);
    EXPECT_EQ(form.toukei[11][1], 1);
    EXPECT_EQ(form.toukei[1][1], 1);
    EXPECT_EQ(form.toukei[7][1], 1);
    EXPECT_EQ(form.toukei[9][1], 0); // "9" alone is not " 9"
}

TEST_F(StatisticsTest, StmakeRanksStartNumbersByCountThenNumber) {
    setDraws({QStringLiteral(" 1, 5, 9,20,30, 2"), QStringLiteral(" 2, 5, 9,20,30, 1"),
              QStringLiteral(" 2, 6, 9,20,30, 1"), QStringLiteral(" 3, 5, 9,20,30, 1"),
              QStringLiteral(" 3, 7, 9,20,30, 1")});
    stmake(form);
    EXPECT_EQ(form.stdata[1], (std::array<int, 2>{2, 2}));
    EXPECT_EQ(form.stdata[2], (std::array<int, 2>{3, 2}));
    EXPECT_EQ(form.stdata[3], (std::array<int, 2>{1, 1}));
    for (int p = 4; p <= 31; ++p)
        EXPECT_EQ(form.stdata[static_cast<size_t>(p)], (std::array<int, 2>{p, 0})) << p;
    EXPECT_EQ(form.sttoukei, 1);
}

TEST_F(StatisticsTest, StmakeKeepsBlankAndOversizedStartsOutOfTheRanking) {
    setDraws({QStringLiteral("  , 5, 9,20,30, 1"), QStringLiteral(""), QStringLiteral("45, 1"),
              QStringLiteral("99"), QStringLiteral("31, 1, 2, 3, 4, 5")});
    stmake(form);
    EXPECT_EQ(form.stdata[0][1], 2); // the blank field and the empty record read 0
    EXPECT_EQ(form.stdata[1], (std::array<int, 2>{31, 1}));
    for (int p = 2; p <= 31; ++p)
        EXPECT_EQ(form.stdata[static_cast<size_t>(p)], (std::array<int, 2>{p - 1, 0})) << p;
}

TEST_F(StatisticsTest, NoDrawsLeaveEveryCountAtZero) {
    // Unset before any load, -1 after a failed one, 0 for a header alone.
    for (const std::optional<int> maxn :
         {std::optional<int>(), std::optional<int>(-1), std::optional<int>(0)}) {
        form.tdata = DrawTable();
        form.maxn = maxn;
        toukeimake(form);
        stmake(form);
        for (int n = 1; n <= 31; ++n) {
            EXPECT_EQ(form.toukei[static_cast<size_t>(n)][1], 0);
            EXPECT_EQ(form.stdata[static_cast<size_t>(n)], (std::array<int, 2>{n, 0}));
        }
    }
}
