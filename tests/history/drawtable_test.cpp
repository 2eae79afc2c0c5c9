/*
 * Checks that analyseRecord sets wellFormed only for a record in the canonical fixed-width form,
 * and fills a DrawRow's bit masks from it.
 */
#include "history/drawtable.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

// wellFormed needs exactly the form drawRecordText writes: six two-character fields, numbers 1 to
// 31, no repeats, nothing trailing. A leading zero, a missing bonus or any other separator fails.
TEST(DrawTable, MasksOnlyWellFormedRecords) {
    struct Case {
        const char* record;
        bool wellFormed;
    };
    const Case cases[] = {
        {" 3, 7,13,22,30,15", true},
        {"10,11,12,13,14, 1", true},
        {" 3, 7,13,22,30", false},      // no bonus
        {" 3, 7,13,22,30,15 ", false},  // trailing blank
        {"03, 7,13,22,30,15", false},   // not the canonical form
        {" 3, 7,13,22,32,15", false},   // out of range
        {" 3, 3,13,22,30,15", false},   // repeated number
        {" 3; 7,13,22,30,15", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyseRecord(QString::fromLatin1(c.record)).wellFormed, c.wellFormed)
            << c.record;
    const DrawRow row = analyseRecord(QStringLiteral(" 3, 7,13,22,30,15"));
    // Bit n stands for number n, so 3,7,13,22,30 set bits 3, 7, 13, 22 and 30, and all adds bit 15
    // for the bonus.
    EXPECT_EQ(row.main, (1u << 3) | (1u << 7) | (1u << 13) | (1u << 22) | (1u << 30));
    EXPECT_EQ(row.bonus, 15);
    EXPECT_EQ(row.all, row.main | (1u << 15));
}
