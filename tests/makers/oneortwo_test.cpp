#include "history/wincount.h"
#include "makers/blocks.h"
#include "makers/frame.h"
#include "makers/oneortwo.h"
#include "makerfixture.h"

#include <map>

using namespace sorabako;

namespace {

class OneOrTwoTest : public test::MakerTest {};

// A random value that makes floor(n r + 1) give k.
float drawing(int k, int n) {
    return (static_cast<float>(k) - 0.5f) / static_cast<float>(n);
}

} // namespace

TEST_F(OneOrTwoTest, AsksTheOddOrEvenQuestionAndKeepsItInMsg) {
    platform.answers = {MsgAnswer::Yes};
    oneOrTwoRandomCommand(form);
    ASSERT_EQ(platform.shown.size(), 1u);
    const test::Shown& q = platform.shown[0];
    EXPECT_EQ(q.prompt.split(QChar(13)),
              (QStringList{QStringLiteral("貴方は次回の当選番号の"),
                           QStringLiteral("   『 スタート(最小番号)は 奇数 である 』 "),
                           QStringLiteral("と予想しますか？")}));
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.title, kAppName);
    EXPECT_EQ(form.msg.text(), q.prompt);
}

TEST_F(OneOrTwoTest, StartNumbersAreOddOrEvenAndRowsMeetTheWeakRules) {
    struct Case {
        MsgAnswer answer;
        QStringList firstNine;
        QStringList tenth;
    };
    const Case cases[] = {
        {MsgAnswer::Yes,
         {" 1", " 3", " 5", " 7", " 9", "11", "13", "15", "17"},
         {"19", "21", "23"}},
        {MsgAnswer::No, {" 2", " 4", " 6", " 8", "10", "12", "14", "16", "18"}, {"20", "22"}},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(seed);
            platform.generator.seed(seed);
            if (form.hasdata())
                platform.answers.push_back(MsgAnswer::Ok);
            platform.answers.push_back(c.answer);
            oneOrTwoRandomCommand(form);
            readtdata(form);
            const QStringList rows = list();
            ASSERT_EQ(rows.size(), 10);
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(rows[i].left(2), c.firstNine[i]);
            EXPECT_TRUE(c.tenth.contains(rows[9].left(2))) << rows[9].toStdString();
            const WinLimits limits = roundedFifth(300);
            for (int i = 0; i < 10; ++i) {
                EXPECT_GE(recenthits(form.tdata, 300, rows[i], 6), 3) << rows[i].toStdString();
                EXPECT_TRUE(limits.admit(countWinsByText(form.tdata, 300, rows[i])));
                for (int j = 0; j < i; ++j)
                    EXPECT_LE(samecount(rows[j], rows[i]), 2);
            }
            expectFinishedList();
            if (HasFailure())
                return;
        }
    }
}

TEST_F(OneOrTwoTest, TenthStartNumberRedrawsEvenRepeatedAndOddValues) {
    struct Case {
        const char* name;
        StartKind kind;
        std::vector<float> randoms;
        int tenth;
    };
    const Case cases[] = {
        {"odd at once", StartKind::Odd, {drawing(12, 14)}, 21},        // 9 + 12
        {"even, then odd", StartKind::Odd, {drawing(1, 14), drawing(10, 12)}, 19},
        // 10, then 11, taken: the next try starts again with the 14-wide draw
        {"even, then taken", StartKind::Odd, {drawing(1, 14), drawing(2, 12), drawing(14, 14)}, 23},
        {"odd but taken", StartKind::Odd, {drawing(4, 14), drawing(14, 14)}, 23},
        {"even at once", StartKind::Even, {drawing(10, 12)}, 20},      // 10 + 10
        {"odd, then taken", StartKind::Even, {drawing(1, 12), drawing(8, 12), drawing(12, 12)}, 22},
    };
    for (const Case& c : cases) {
        test::FakePlatform scripted;
        scripted.randoms.assign(c.randoms.begin(), c.randoms.end());
        const std::array<int, 10> t = oddEvenStarts(scripted, c.kind);
        EXPECT_EQ(t[9], c.tenth) << c.name;
        EXPECT_TRUE(scripted.randoms.empty()) << c.name;
        EXPECT_EQ(t[0], c.kind == StartKind::Odd ? 1 : 2) << c.name;
        EXPECT_EQ(t[8], c.kind == StartKind::Odd ? 17 : 18) << c.name;
    }
}

TEST_F(OneOrTwoTest, TenthStartNumberHasItsChances) {
    const int runs = 32000;
    std::map<int, int> odd;
    std::map<int, int> even;
    for (int i = 0; i < runs; ++i) {
        ++odd[oddEvenStarts(platform, StartKind::Odd)[9]];
        ++even[oddEvenStarts(platform, StartKind::Even)[9]];
    }
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_NEAR(odd[19], runs * 13 / 32, 400);
    EXPECT_NEAR(odd[21], runs * 13 / 32, 400);
    EXPECT_NEAR(odd[23], runs * 3 / 16, 400);
    ASSERT_EQ(even.size(), 2u);
    EXPECT_NEAR(even[20], runs / 2, 400);
}

TEST_F(OneOrTwoTest, CancelOnTheQuestionLeavesTheClearedListAndHidesTheStatus) {
    fillList();
    form.Label2.visible = true;
    platform.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    oneOrTwoRandomCommand(form);
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.Label2.visible);
    EXPECT_EQ(form.msg.text(), oddEvenQuestion());
}

TEST_F(OneOrTwoTest, CancelOnTheClearQuestionLeavesTheStatusLineAlone) {
    fillList();
    form.Label2.caption = QStringLiteral("ﾃﾞｰﾀ作成終了");
    form.Label2.visible = true;
    platform.answers = {MsgAnswer::Cancel};
    oneOrTwoRandomCommand(form);
    EXPECT_EQ(list(), QStringList(10, QStringLiteral(" 1, 2, 3, 4, 5")));
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_EQ(form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
}
