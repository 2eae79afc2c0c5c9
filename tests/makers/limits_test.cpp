/*
 * Tests the number-of-wins limits. `limitHints` and the fifths of `maxn` are derived from the
 * number of draws, and `limitPrompt` puts the hints into six CR-separated lines. `parseLimits`
 * turns a typed "x,y" into a status and a lower and upper limit, capped for 500 draws.
 */
#include "makers/limits.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <string>

using namespace sorabako;

TEST(Limits, HintsAndFixedLimitsFollowTheNumberOfDraws) {
    struct Case {
        int maxn, shown, advised, cap, rounded;
    };
    for (const Case& c : {Case{20, -1, -3, 2, 4}, Case{100, 7, 3, 10, 20},
                          Case{300, 25, 17, 28, 60}, Case{500, 43, 31, 46, 100}}) {
        const LimitHints h = limitHints(c.maxn);
        EXPECT_EQ(h.shown, c.shown) << c.maxn;
        EXPECT_EQ(h.advised, c.advised) << c.maxn;
        EXPECT_EQ(h.cap, c.cap) << c.maxn;
        EXPECT_EQ(roundedFifth(c.maxn).upper, c.rounded) << c.maxn;
    }
    // 12/5 = 2.4 rounds to 2, 13/5 = 2.6 rounds to 3, and 14/5 = 2.8 truncates to 2 but rounds to
    // 3.
    EXPECT_EQ(roundedFifth(12).upper, 2);
    EXPECT_EQ(roundedFifth(13).upper, 3);
    EXPECT_EQ(truncatedFifth(14).upper, 2);
    EXPECT_EQ(roundedFifth(14).upper, 3);
}

TEST(Limits, PromptHasSixLinesWithTheHintsWrittenAsNumbers) {
    // The lines are split on CR (13), not LF.
    const QStringList lines = limitPrompt(500).split(QChar(13));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("当選回数の制限をします。例のように入力して下さい。"));
    // The 43 here is `limitHints(500).shown`, and the 31 in the next two notes is its `advised`.
    EXPECT_EQ(lines[1], QStringLiteral("<例 1>  x,y  （ただし、 0≦x,y≦ 43)"));
    EXPECT_EQ(lines[2], QStringLiteral("<例 2>　3,5"));
    EXPECT_EQ(lines[3], QStringLiteral("注意 1：x は 31 以下にして下さい。"));
    EXPECT_EQ(lines[4], QStringLiteral("注意 2：x=y でも良いが、その場合には 31 以下を入力"));
    EXPECT_EQ(lines[5], QStringLiteral("　　　　   して下さい。(それ以外は、危険です。)"));
    // With 20 draws the shown hint is negative, and it is written as "-1".
    EXPECT_TRUE(limitPrompt(20).split(QChar(13))[1].endsWith(QStringLiteral("≦-1)")));
}

TEST(Limits, ParsesExchangesCapsAndFloors) {
    using S = LimitAnswer::Status;
    struct Case {
        const char* answer;
        S status;
        int lower, upper;
    };
    // Without an exponent, only the mantissa's length tells too small from too large.
    const std::string tinyMantissa = "0." + std::string(400, '0') + "1,5";
    const std::string hugeMantissa = "1" + std::string(400, '0') + ",5";
    // 7.5 gives 8 and 6.5 gives 6, so halves go to the even neighbour. The same rule takes 32767.5
    // to 32768, out of range, and −32768.5 to −32768, inside it. The upper value is capped at 46,
    // and a lower value above the cap stays, as "50,60" gives 50 and 46.
    const Case cases[] = {
        {"0,7", S::Ok, 0, 7},
        {"7,3", S::Ok, 3, 7},
        {"7.5,3", S::Ok, 3, 8},
        {"6.5,3", S::Ok, 3, 6},
        {"3.7,5.2", S::Ok, 3, 5},
        {"-5,3", S::Ok, 0, 3},
        {"-5,90", S::Ok, -5, 46},
        {"50,60", S::Ok, 50, 46},
        {",", S::Ok, 0, 0},
        {",5", S::Ok, 0, 5},
        {"5,", S::Ok, 0, 5},
        {"3,5,9", S::Ok, 3, 5},
        {"1 2,17", S::Ok, 12, 17},
        {"a,b", S::Ok, 0, 0},
        {"5", S::NoComma, 0, 0},
        {"", S::NoComma, 0, 0},
        {"40000,1", S::OutOfRange, 0, 0},
        {"-40000,1", S::OutOfRange, 0, 0},
        {"1e999,2", S::OutOfRange, 0, 0},
        // The 16-bit edges, before and after the ",", and where rounding crosses them.
        {"0,32767", S::Ok, 0, 46},
        {"32767,0", S::Ok, 0, 46},
        {"32767,32767", S::Ok, 32767, 46},
        {"0,32768", S::OutOfRange, 0, 0},
        {"32768,0", S::OutOfRange, 0, 0},
        {"-32768,0", S::Ok, 0, 0},
        {"0,-32768", S::Ok, 0, 0},
        {"-32768,32767", S::Ok, -32768, 46},
        {"-32769,0", S::OutOfRange, 0, 0},
        {"0,-32769", S::OutOfRange, 0, 0},
        {"32767.5,0", S::OutOfRange, 0, 0},
        {"-32768.5,0", S::Ok, 0, 0},
        // Too small for a double reads as 0; only too large is out of range.
        {"1e-400,5", S::Ok, 0, 5},
        {"3,1e-330", S::Ok, 0, 3},
        {"-1e-400,5", S::Ok, 0, 5},
        {"1000e-327,2", S::Ok, 0, 2},
        {"0.0001e400,2", S::OutOfRange, 0, 0},
        {"2,-1e999", S::OutOfRange, 0, 0},
        {tinyMantissa.c_str(), S::Ok, 0, 5},
        {hugeMantissa.c_str(), S::OutOfRange, 0, 0},
    };
    for (const Case& c : cases) {
        // Every case is parsed for 500 draws, and the limits are compared only when the status is
        // Ok.
        const LimitAnswer a = parseLimits(QString::fromUtf8(c.answer), 500);
        EXPECT_EQ(a.status, c.status) << c.answer;
        if (c.status == S::Ok) {
            EXPECT_EQ(a.limits.lower, c.lower) << c.answer;
            EXPECT_EQ(a.limits.upper, c.upper) << c.answer;
        }
    }
}
