/*
 * Tests the random and text helpers the makers build on. `pick31` maps a float in [0,1) onto 1 to
 * 31, and `drawFive` draws five distinct numbers by redrawing repeats. `combtext` writes five
 * numbers as two-character fields, and `samecount` and `recenthits` compare texts field by field
 * as substrings. `RecentDraws` and `WinCounter` work on number masks and are checked to give the
 * same counts as the text functions, malformed records included.
 */
#include "fakeplatform.h"
#include "historygen.h"
#include "makers/blocks.h"
#include "makers/wincount.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

TEST(Blocks, Pick31MapsTheWholeUnitIntervalOntoOneToThirtyOne) {
    test::FakePlatform platform;
    // 0.5 times 31 is 15.5, which lands on 16, so the whole part plus one is taken.
    platform.randoms = {0.0f, 0.5f, 0x1.fffffep-1f, 30.0f / 31.0f};
    EXPECT_EQ(pick31(platform), 1);
    EXPECT_EQ(pick31(platform), 16);
    EXPECT_EQ(pick31(platform), 31); // the largest float below 1 stays below 32
    EXPECT_EQ(pick31(platform), 31);
}

TEST(Blocks, UniformRandomNeverReachesOne) {
    // The generator is seeded with 7, so the run repeats. A maximum above 0.999 shows that the
    // values reach close to the top of the interval.
    UniformRandom random(7);
    float top = 0.0f;
    for (int i = 0; i < 1'000'000; ++i)
        top = std::max(top, random.next());
    EXPECT_LT(top, 1.0f);
    EXPECT_GT(top, 0.999f);
}

TEST(Blocks, DrawFiveRedrawsRepeatsAgainstEveryEarlierPlace) {
    test::FakePlatform platform;
    // 3, 3 (again), 7, 3 (again), 7 (again), 13, 22, 13 (again), 30
    for (int n : {3, 3, 7, 3, 7, 13, 22, 13, 30})
        platform.randoms.push_back((static_cast<float>(n) - 0.5f) / 31.0f);
    // Each random is the middle of its number's slot, (n − 0.5)/31, so `pick31` gives n. The
    // second 3 comes after a 7, so the check against earlier places is not limited to the previous
    // one.
    Five five = drawFive(platform);
    EXPECT_EQ(five, (Five{3, 7, 13, 22, 30}));
    // All nine values are used, no more, so drawFive stops at the fifth distinct number.
    EXPECT_TRUE(platform.randoms.empty());
    Five unsorted{30, 3, 22, 7, 13};
    sort5(unsorted);
    EXPECT_EQ(unsorted, (Five{3, 7, 13, 22, 30}));
}

TEST(Blocks, CombtextWritesTwoCharactersANumber) {
    // A number below 10 gets a leading space, and the fields are joined by commas. The mask form
    // writes the same text.
    EXPECT_EQ(combtext(Five{1, 2, 13, 21, 31}), QStringLiteral(" 1, 2,13,21,31"));
    EXPECT_EQ(combtext(Five{10, 11, 12, 13, 14}), QStringLiteral("10,11,12,13,14"));
    EXPECT_EQ(combtext(maskOf(Five{3, 7, 13, 22, 30})), QStringLiteral(" 3, 7,13,22,30"));
}

TEST(Blocks, SamecountTestsFieldsAsSubstrings) {
    const QString c = QStringLiteral(" 3, 7,13,22,30");
    EXPECT_EQ(samecount(c, QStringLiteral("13,23,24,25,26")), 1); // " 3" is not in 13 or 23
    EXPECT_EQ(samecount(QStringLiteral("13,20,21,22,23"), QStringLiteral(" 1, 3, 5, 6, 8")), 0);
    EXPECT_EQ(samecount(c, c), 5);
    // " 3, 7" leaves three of its five fields empty, and an empty field occurs in any text, giving
    // 3.
    EXPECT_EQ(samecount(QStringLiteral(" 3, 7"), QStringLiteral("10,11,12,13,14")),
              3); // empty fields
}

// Only the latest three records are read, and each of them adds its own hits.
TEST(Blocks, RecenthitsCountsEachLatestDrawAndMalformedRecordsAsText) {
    const QString c = QStringLiteral(" 3, 7,13,22,30");
    const NumberMask mask = maskOf(Five{3, 7, 13, 22, 30});
    struct Case {
        QStringList records; // oldest first; the last three are the latest
        int fields;
        int hits;
    };
    // In the short-record case the candidate's numbers are in neither of the first two records,
    // while " 1" has four empty fields, giving 4.
    const Case cases[] = {
        // 3 drawn in all three latest draws counts three times
        {{QStringLiteral(" 3, 8, 9,10,11,12"), QStringLiteral(" 3,14,15,16,17,18"),
          QStringLiteral(" 3,19,20,21,23,24")},
         5,
         3},
        // the bonus counts only with six fields
        {{QStringLiteral(" 1, 2, 4, 5, 6, 7"), QStringLiteral(" 1, 2, 4, 5, 6,13"),
          QStringLiteral(" 1, 2, 4, 5, 6,22")},
         5,
         0},
        {{QStringLiteral(" 1, 2, 4, 5, 6, 7"), QStringLiteral(" 1, 2, 4, 5, 6,13"),
          QStringLiteral(" 1, 2, 4, 5, 6,22")},
         6,
         3},
        // a draw without its bonus has an empty sixth field, which occurs in every candidate
        {{QStringLiteral(" 1, 2, 4, 5, 6"), QStringLiteral(" 1, 2, 4, 5, 8"),
          QStringLiteral(" 1, 2, 4, 5, 9")},
         6,
         3},
        // a short record: its missing fields are empty and occur everywhere
        {{QStringLiteral(" 1, 2, 4, 5, 6, 8"), QStringLiteral(" 1, 2, 4, 5, 6, 8"),
          QStringLiteral(" 1")},
         5,
         4},
    };
    for (const Case& k : cases) {
        // The first line is a header, so records are numbered from 1 and `maxn` is the last
        // record's number.
        const DrawTable table(QStringList{QStringLiteral("header")} + k.records);
        const int maxn = static_cast<int>(k.records.size());
        EXPECT_EQ(recenthits(table, maxn, c, k.fields), k.hits)
            << k.records.join(u'|').toStdString();
        EXPECT_EQ(RecentDraws(table, maxn, k.fields).hits(mask), k.hits)
            << k.records.join(u'|').toStdString();
    }
}

// The first record shares 3, 7 and 13, a win. The second shares only 3 and 7. The third's 22 is
// its bonus field and does not count.
TEST(WinCount, CountsThreeOrMoreMainNumbersButNeverTheBonus) {
    const DrawTable table({QStringLiteral("header"), QStringLiteral(" 3, 7,13,25,31, 1"),
                           QStringLiteral(" 3, 7,14,25,31, 1"),
                           QStringLiteral(" 3, 7,14,25,31,22")});
    EXPECT_EQ(countWinsByText(table, 3, QStringLiteral(" 3, 7,13,22,30")), 1);
    EXPECT_EQ(WinCounter(table, 3).count(maskOf(Five{3, 7, 13, 22, 30})), 1);
}

TEST(WinCount, ConstantTimeCountAgreesWithTheTextTestIncludingMalformedRecords) {
    QStringList lines = bench::sampleHistoryLines(300, 99);
    lines[17] = QStringLiteral("x= 3, 7");             // short record: empty fields match all
    lines[40] = QStringLiteral("x=13,13,13,20,21,22"); // repeated field counts each time
    // With no "=", `indexOf` gives −1 and `mid(0)` keeps the whole line, here an empty record.
    lines[41] = QString();
    QStringList records;
    for (const QString& line : lines)
        records.append(line.mid(line.indexOf(u'=') + 1));
    const DrawTable table(records);
    // The header row is not counted as a draw.
    const int maxn = static_cast<int>(records.size()) - 1;
    const WinCounter counter(table, maxn);
    test::FakePlatform platform;
    platform.seeded = true;
    for (int i = 0; i < 400; ++i) {
        Five five = drawFive(platform);
        sort5(five);
        // ASSERT stops at the first disagreement and names the combination.
        ASSERT_EQ(counter.count(maskOf(five)), countWinsByText(table, maxn, combtext(five)))
            << combtext(five).toStdString();
    }
}
