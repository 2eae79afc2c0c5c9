#include "model/drawtable.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

TEST(DrawTable, MasksOnlyWellFormedRecords) {
    struct Case {
        const char* record;
        bool mainWellFormed;
        bool wellFormed;
    };
    const Case cases[] = {
        {" 3, 7,13,22,30,15", true, true},
        {"10,11,12,13,14, 1", true, true},
        {" 3, 7,13,22,30", true, false},     // no bonus
        {" 3, 7,13,22,30,15 ", true, false}, // trailing blank
        {" 3, 7,13,22,30, 0", true, false},  // no bonus number
        {"03, 7,13,22,30,15", false, false}, // not the canonical form
        {" 3, 7,13,22,32,15", false, false}, // out of range
        {" 3, 3,13,22,30,15", false, false}, // repeated number
        {" 3; 7,13,22,30,15", false, false},
        {" 3, 7,13,22,3", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const DrawRow row = analyseRecord(QString::fromLatin1(c.record));
        EXPECT_EQ(row.mainWellFormed, c.mainWellFormed) << c.record;
        EXPECT_EQ(row.wellFormed, c.wellFormed) << c.record;
    }
    const DrawRow row = analyseRecord(QStringLiteral(" 3, 7,13,22,30,15"));
    EXPECT_EQ(row.main, (1u << 3) | (1u << 7) | (1u << 13) | (1u << 22) | (1u << 30));
    EXPECT_EQ(row.bonus, 15);
    EXPECT_EQ(row.all, row.main | (1u << 15));
}

TEST(DrawTable, ARecordWhoseNumbersNoDrawGivesIsImpossible) {
    struct Case {
        const char* record;
        bool impossible;
    };
    const Case cases[] = {
        {" 3, 7,13,22,30,15", false},
        {" 5,12,19,23,30,12", true},    // the bonus among the five
        {" 3, 3,13,22,30,15", true},    // a number twice
        {"03, 3,13,22,30,15", true},    // twice, however it is written
        {" 3, 7,13,22,32,15", true},    // outside 1..31
        {" 3, 7,13,22,30, 0", true},    // 0 is no number of the draw
        {" 1, 2, 3, 4, 5, 6, 1", true}, // seven numbers, one of them twice
        {" 3, 7,13,22,30,15 ", false},  // blanks around a number change nothing
        {" 3, 7,13,22,30", false},      // no bonus: short, not impossible
        {" 3, 7,13,22,31;30", false},   // text that is no number is left to the text rule
        {"damaged", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const DrawRow row = analyseRecord(QString::fromLatin1(c.record));
        EXPECT_EQ(row.impossible, c.impossible) << c.record;
        // A well-formed record is always a possible draw.
        EXPECT_FALSE(row.wellFormed && row.impossible) << c.record;
    }
    // The five of a record with the bonus among them are still read; the whole is not.
    const DrawRow row = analyseRecord(QStringLiteral(" 5,12,19,23,30,12"));
    EXPECT_TRUE(row.mainWellFormed);
    EXPECT_FALSE(row.wellFormed);
}
