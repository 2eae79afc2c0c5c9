/*
 * Tests the two strong makers: strongRandom1Command takes roundedFifth(300) as its win limits, and
 * strongRandom2Command asks for them as "lower,upper" in an input box. expectStrongList rereads
 * the draws and checks every rule a finished list meets. The other tests cover the clear question,
 * cancels, input errors, too few draws, a missing history file and limits no list can meet.
 */
#include "history/loader.h"
#include "makerfixture.h"
#include "makers/blocks.h"
#include "makers/frame.h"
#include "makers/strong.h"
#include "makers/wincount.h"
#include "model/form1.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace sorabako;

namespace {

class StrongTest : public test::MakerTest {
protected:
    // Every rule a strong list must meet.
    void expectStrongList(const WinLimits& limits) {
        readtdata(form);
        const int maxn = *form.maxn;
        const WinCounter wins(form.tdata, maxn);
        const QStringList rows = list();
        for (int i = 0; i < 10; ++i) {
            const QString& row = rows[i];
            // Fourteen characters means five two-character numbers and four commas.
            ASSERT_EQ(row.size(), 14) << row.toStdString();
            EXPECT_GE(recenthits(form.tdata, maxn, row, 5), 3) << row.toStdString();
            const int w = countWinsByText(form.tdata, maxn, row);
            EXPECT_TRUE(limits.admit(w)) << row.toStdString() << " wins " << w;
            // Grid column 0 labels the rows from A onward: index 0 gets A and index 9 gets J.
            EXPECT_EQ(form.MSFlexGrid2.text(i + 1, 0), QString(QChar(u'A' + i)));
            if (i > 0) {
                EXPECT_LT(rows[i - 1], row); // sorted, so smallest numbers strictly rise
                EXPECT_NE(rows[i - 1].left(2), row.left(2));
            }
            // Each pair of rows may share at most two numbers.
            for (int j = 0; j < i; ++j)
                EXPECT_LE(samecount(rows[j], row), 2)
                    << rows[j].toStdString() << " / " << row.toStdString();
        }
        EXPECT_EQ(form.Label2.caption, kFinished);
        EXPECT_EQ(form.Label2.toolTip, kFinishedTip);
        EXPECT_TRUE(form.Label2.visible);
    }
};

} // namespace

TEST_F(StrongTest, MakerOneMeetsEveryRuleOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        platform.generator.seed(seed);
        // From the second seed on the list holds rows, so the clear question is answered Ok.
        if (seed > 1)
            platform.answers.push_back(MsgAnswer::Ok); // the clear question
        strongRandom1Command(form);
        expectStrongList(roundedFifth(300));
        EXPECT_EQ(form.Label2.fontSize, 11);
        if (HasFailure())
            return;
    }
    // busyDepth back at 0 shows that each busy state entered was left again.
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(StrongTest, MakerTwoAsksForLimitsAndKeepsThem) {
    useSample(500, 8);
    platform.inputs = {QStringLiteral("2,7")};
    strongRandom2Command(form);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].kind, test::Shown::Kind::Input);
    EXPECT_EQ(platform.shown[0].title, QStringLiteral("当選回数の制限"));
    EXPECT_EQ(platform.shown[0].defaultText, QStringLiteral("0,7"));
    // The prompt follows the 500 passed to useSample; the fixture's own draws give
    // limitPrompt(300), as the next test shows.
    EXPECT_EQ(platform.shown[0].prompt, limitPrompt(500));
    expectStrongList({2, 7});
    EXPECT_TRUE(form.msg.isNumber(0));
    EXPECT_EQ(form.sttoukei, 1);
}

TEST_F(StrongTest, MakerTwoWithoutACommaEndsShowingWorking) {
    platform.inputs = {QStringLiteral("5")};
    form.Label2.fontSize = 12;
    strongRandom2Command(form);
    // An answer without a comma ends the command with the working caption still shown, the font
    // size unchanged, msg holding the prompt and the list empty.
    EXPECT_EQ(form.Label2.caption, kWorking);
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_EQ(form.Label2.fontSize, 12);
    EXPECT_EQ(form.msg.text(), limitPrompt(300));
    EXPECT_EQ(form.hasdata(), 0);
}

TEST_F(StrongTest, ImpossibleLimitsEndQuicklyWithAMessageAndTheListAsCleared) {
    useSample(500, 3);
    fillList(QStringLiteral(" 1, 2, 3, 4, 5"));
    // The Ok answers the clear question, so the list is already cleared when the search fails.
    platform.answers = {MsgAnswer::Ok};
    platform.inputs = {QStringLiteral("50,60")};
    const auto start = std::chrono::steady_clock::now();
    strongRandom2Command(form);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(5)); // a hang guard, not a speed measurement
    const QStringList shown = platform.messages();
    // Two messages are shown: the clear question, then the failure message under an error icon.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("条件に合う組合せが見つかりませんでした。")));
    EXPECT_EQ(platform.shown.back().icon, MsgIcon::Error);
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.Label2.visible);
    EXPECT_FALSE(form.msg.isOne());
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(StrongTest, OutOfRangeLimitsAreAnInputError) {
    // An out-of-range lower limit yields the input-error message, and msg is not set to one.
    platform.inputs = {QStringLiteral("40000,1")};
    strongRandom2Command(form);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_TRUE(platform.messages()[0].startsWith(QStringLiteral("入力ミスです。")));
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.msg.isOne());
}

TEST_F(StrongTest, CancelOnTheClearQuestionKeepsTheList) {
    fillList(QStringLiteral(" 1, 2, 3, 4, 5"));
    platform.answers = {MsgAnswer::Cancel};
    strongRandom1Command(form);
    // Cancel on the OK/Cancel clear question ends the command with the old rows kept and Label2
    // hidden.
    EXPECT_EQ(platform.shown.at(0).prompt, kClearQuestion);
    EXPECT_EQ(platform.shown.at(0).buttons, MsgButtons::OkCancel);
    EXPECT_EQ(platform.shown.at(0).icon, MsgIcon::Question);
    EXPECT_EQ(list(), QStringList(10, QStringLiteral(" 1, 2, 3, 4, 5")));
    EXPECT_FALSE(form.Label2.visible);
}

TEST_F(StrongTest, OkThenCancelOfTheLimitPromptLeavesAnEmptyList) {
    fillList(QStringLiteral(" 1, 2, 3, 4, 5"));
    // Ok clears the list, then an empty input, as from Cancel, ends the command and leaves the
    // list empty.
    platform.answers = {MsgAnswer::Ok};
    platform.inputs = {QString()};
    strongRandom2Command(form);
    EXPECT_EQ(form.hasdata(), 0);
}

TEST_F(StrongTest, TooFewDrawsEndBeforeTheListIsTouched) {
    // A history of a single draw is too few, so the command stops with that message alone, keeping
    // the list and leaving msg empty.
    dir.write(kHistoryFileName, test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5, 6")}));
    fillList(QStringLiteral(" 1, 2, 3, 4, 5"));
    strongRandom1Command(form);
    EXPECT_EQ(platform.messages(), QStringList{tooFewDrawsMessage()});
    EXPECT_EQ(form.hasdata(), 1);
    EXPECT_TRUE(form.msg.isEmpty());
}

TEST_F(StrongTest, ErrorModeDoesNothing) {
    // With msg at 1 and the history file removed, only the absent-history message is shown and no
    // rows are made.
    form.msg = 1;
    QFile::remove(dir.file(kHistoryFileName));
    strongRandom1Command(form);
    EXPECT_EQ(platform.messages(), QStringList{historyAbsentMessage(dir.path(), false)});
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.Label2.visible);
}

TEST_F(StrongTest, RareCandidatesAreStillDrawnWithinTheRules) {
    // About one candidate in 700 has no past win: the fill leans on the exact draw.
    useSample(300, 5);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        platform.generator.seed(seed);
        if (seed > 1)
            platform.answers.push_back(MsgAnswer::Ok);
        platform.inputs.push_back(QStringLiteral("0,0"));
        // Each seed answers with 0,0, so the fill depends on the rare candidates the comment above
        // describes.
        strongRandom2Command(form);
        expectStrongList({0, 0});
        if (HasFailure())
            return;
    }
}

TEST_F(StrongTest, DeadEndsGiveUpWhenTooFewSmallestNumbersQualify) {
    // Only a handful of smallest numbers have 16 to 18 past wins: no ten rows can differ.
    useSample(300, 5);
    // Limits 16,18 are accepted as input; the failure shows as a single no-combination message,
    // and the list is left empty.
    platform.inputs = {QStringLiteral("16,18")};
    strongRandom2Command(form);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_TRUE(platform.messages()[0].startsWith(
        QStringLiteral("条件に合う組合せが見つかりませんでした。")));
    EXPECT_EQ(form.hasdata(), 0);
}
