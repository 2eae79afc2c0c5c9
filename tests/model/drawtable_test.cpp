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
