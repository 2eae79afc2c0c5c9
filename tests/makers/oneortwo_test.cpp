/*
 * Tests the maker that asks whether the next draw's smallest number is odd and builds ten rows
 * from the answer. Rows A..I start at fixed odd (1..17) or even (2..18) numbers, while row J draws
 * its start: 19, 21 or 23 for odd, and 20 or 22 for even. Every row must reach three recent hits,
 * pass the past-win limits and share at most two numbers with earlier rows. The tests run the
 * whole command on seeded histories, script the draws for the tenth start, and compare the
 * builder's exact candidate weights with its repeated attempts on a short head of a real history.
 */
#include "makerfixture.h"
#include "makers/blocks.h"
#include "makers/frame.h"
#include "makers/oneortwo.h"
#include "makers/wincount.h"

#include <QFile>

#include <bit>
#include <cmath>
#include <map>

using namespace sorabako;

namespace {

class OneOrTwoTest : public test::MakerTest {
protected:
    // The first draws of the real history: its latest three leave three hits above 18 only to a
    // row holding 21, 30 and 31, so 22 and 23 can never begin a row.
    void useRealHistoryHead(int draws) {
        // The macro is joined to the literal, so the path names the fixture file in the configured
        // folder.
        QFile real(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
        ASSERT_TRUE(real.open(QIODevice::ReadOnly));
        QByteArray head;
        // Copies draws + 1 lines, the first line and then `draws` records, so the loader sees a
        // shortened real file.
        for (int line = 0; line <= draws; ++line)
            head += real.readLine();
        dir.write(kHistoryFileName, head);
    }
};

// A random value that makes floor(n r + 1) give k.
float drawing(int k, int n) {
    // Aiming at the middle of bucket k keeps float rounding away from its edges: for k = 12 and n
    // = 14, 14r + 1 = 12.5, which floors to 12.
    return (static_cast<float>(k) - 0.5f) / static_cast<float>(n);
}

} // namespace

TEST_F(OneOrTwoTest, AsksTheOddOrEvenQuestionAndKeepsItInMsg) {
    platform.answers = {MsgAnswer::Yes};
    oneOrTwoRandomCommand(form);
    ASSERT_EQ(platform.shown.size(), 1u);
    const test::Shown& q = platform.shown[0];
    // The prompt's three lines are joined by carriage returns (character 13).
    EXPECT_EQ(q.prompt.split(QChar(13)),
              (QStringList{QStringLiteral("貴方は次回の当選番号の"),
                           QStringLiteral("   『 スタート(最小番号)は 奇数 である 』 "),
                           QStringLiteral("と予想しますか？")}));
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.title, kAppName);
    // msg keeps the full question text after the answer.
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
            // After the first run the list is full, so the clear question comes before the
            // odd/even one and is answered Ok.
            if (form.hasdata())
                platform.answers.push_back(MsgAnswer::Ok);
            platform.answers.push_back(c.answer);
            oneOrTwoRandomCommand(form);
            readtdata(form);
            const QStringList rows = list();
            ASSERT_EQ(rows.size(), 10);
            // Rows A..I start at fixed values, the odd or even numbers from 1 or 2 up to 17 or 18,
            // each padded to two characters.
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(rows[i].left(2), c.firstNine[i]);
            EXPECT_TRUE(c.tenth.contains(rows[9].left(2))) << rows[9].toStdString();
            // The sample history holds 300 draws, so the limits come from that count.
            const WinLimits limits = roundedFifth(300);
            for (int i = 0; i < 10; ++i) {
                EXPECT_GE(recenthits(form.tdata, 300, rows[i], 6), 3) << rows[i].toStdString();
                EXPECT_TRUE(limits.admit(countWinsByText(form.tdata, 300, rows[i])));
                for (int j = 0; j < i; ++j)
                    EXPECT_LE(samecount(rows[j], rows[i]), 2);
            }
            expectFinishedList();
            // Stop at the first seed that fails, so one fault is reported once rather than for
            // every seed and answer.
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
    // Under Odd the first draw is 14 wide with 9 added (10..23), an even value is followed by a
    // 12-wide draw with 9 added, and a taken value starts the 14-wide draw again; under Even each
    // draw is 12 wide with 10 added (11..22).
    const Case cases[] = {
        {"odd at once", StartKind::Odd, {drawing(12, 14)}, 21}, // 9 + 12
        {"even, then odd", StartKind::Odd, {drawing(1, 14), drawing(10, 12)}, 19},
        // 10, then 11, taken: the next try starts again with the 14-wide draw
        {"even, then taken", StartKind::Odd, {drawing(1, 14), drawing(2, 12), drawing(14, 14)}, 23},
        {"odd but taken", StartKind::Odd, {drawing(4, 14), drawing(14, 14)}, 23},
        {"even at once", StartKind::Even, {drawing(10, 12)}, 20}, // 10 + 10
        {"odd, then taken", StartKind::Even, {drawing(1, 12), drawing(8, 12), drawing(12, 12)}, 22},
    };
    for (const Case& c : cases) {
        test::FakePlatform scripted;
        scripted.randoms.assign(c.randoms.begin(), c.randoms.end());
        // Each case gets its own scripted platform, so randoms left over from one case cannot
        // reach the next.
        const std::array<int, 10> t = oddEvenStarts(scripted, c.kind);
        EXPECT_EQ(t[9], c.tenth) << c.name;
        // An empty queue shows that the case used exactly the scripted draws and made no extra
        // draw.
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
        // 32000 runs with a tolerance of 400 each, about 1.25% of the runs, per start value.
        ++odd[oddEvenStarts(platform, StartKind::Odd)[9]];
        ++even[oddEvenStarts(platform, StartKind::Even)[9]];
    }
    // Odd yields 19, 21 and 23 with shares 13/32, 13/32 and 6/32. Even yields only 20 and 22, half
    // each, since its 11..22 draw keeps only the even values that rows A..I do not hold.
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
    // Ok answers the clear question for the filled list, and Cancel answers the odd/even question,
    // so the list is already empty when the command stops.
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
    // Cancel on the clear question ends the command before any other question or change.
    platform.answers = {MsgAnswer::Cancel};
    oneOrTwoRandomCommand(form);
    EXPECT_EQ(list(), QStringList(10, QStringLiteral(" 1, 2, 3, 4, 5")));
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_EQ(form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
}

TEST_F(OneOrTwoTest, FillsTheListWhenTheDrawnTenthStartCannotBeginARow) {
    // In this head of the history 23 and 22 can never begin a row, so only 19 or 21 and 20 are
    // expected.
    useRealHistoryHead(55);
    struct Case {
        MsgAnswer answer;
        QStringList tenth; // the tenth start numbers that can begin a row here
    };
    const Case cases[] = {{MsgAnswer::Yes, {"19", "21"}}, {MsgAnswer::No, {"20"}}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            SCOPED_TRACE(seed);
            platform.generator.seed(seed);
            platform.shown.clear();
            if (form.hasdata())
                platform.answers.push_back(MsgAnswer::Ok);
            platform.answers.push_back(c.answer);
            oneOrTwoRandomCommand(form);
            // The command must still reach a tenth row from another start rather than give up with
            // the no-combination message.
            EXPECT_FALSE(platform.messages().contains(noCombinationMessage(kAdviceCheckHistory)));
            const QStringList rows = list();
            ASSERT_EQ(rows.size(), 10);
            EXPECT_TRUE(c.tenth.contains(rows[9].left(2))) << rows[9].toStdString();
            expectFinishedList();
            if (HasFailure())
                return;
        }
    }
}

TEST_F(OneOrTwoTest, TenthStartNumberFollowsTheRuleWhereOneCannotBeginARow) {
    // Row J draws its start number v anew for every attempt (19 and 21 with 13/32 each, 23 with
    // 6/32) and then four numbers above it, until the row passes: three hits, the past-win
    // limits, at most two numbers shared with each of rows A..I. Given those rows, an attempt
    // passes with start v with the chance P(v) x (the fillings above v that pass) / C(31 - v, 4),
    // so the start of the accepted row follows these in proportion; 23 never passes here.
    useRealHistoryHead(55);
    // Loads the history into tdata and maxn for the exhaustive count below.
    readtdata(form);
    const int maxn = *form.maxn;
    const WinLimits limits = roundedFifth(maxn);
    const std::map<int, double> drawChance = {
        {19, 13.0 / 32.0}, {21, 13.0 / 32.0}, {23, 6.0 / 32.0}};
    std::map<int, QStringList> passing;
    std::map<int, int> fillings;
    // Bit n of a mask stands for number n, so the count of trailing zeros is the row's smallest
    // number, its start.
    forEachCombination([&](NumberMask mask) {
        const int v = std::countr_zero(mask);
        if (!drawChance.contains(v))
            return;
        const QString row = combtext(mask);
        // fillings counts every combination with start v, passing or not; these are the C(31 - v,
        // 4) of the comment above.
        ++fillings[v];
        if (recenthits(form.tdata, maxn, row, 6) >= 3 &&
            limits.admit(countWinsByText(form.tdata, maxn, row)))
            passing[v].append(row);
    });
    // These checks keep the statistics below meaningful: 23 has no passing row, while 19 and 21
    // have some.
    ASSERT_TRUE(passing[23].isEmpty());
    ASSERT_FALSE(passing[19].isEmpty());
    ASSERT_FALSE(passing[21].isEmpty());

    const int runs = 2000;
    std::map<int, int> seen;
    double expected19 = 0.0;
    double variance19 = 0.0;
    // One builder serves all runs; oddevenmk fills the ten rows with it and reports success.
    OddEvenRows builder(form, StartKind::Odd, limits);
    for (int run = 0; run < runs; ++run) {
        ASSERT_TRUE(oddevenmk(form, builder));
        const QStringList rows = list();
        std::map<int, double> weight;
        double total = 0.0;
        for (const auto& [v, p] : drawChance) {
            int fitting = 0;
            for (const QString& candidate : passing[v]) {
                bool fits = true;
                // Only rows A..I constrain a candidate here, because hits and limits were already
                // applied when passing was built.
                for (int j = 0; j < 9 && fits; ++j)
                    fits = samecount(candidate, rows[j]) <= 2;
                fitting += fits ? 1 : 0;
            }
            // For example, if 10 of the 495 fillings of 19 pass and fit, 19 weighs 13/32 × 10 /
            // 495 before normalising by the total.
            weight[v] = p * fitting / fillings[v];
            total += weight[v];
        }
        ASSERT_GT(total, 0.0);
        const double p19 = weight[19] / total;
        expected19 += p19;
        // Each run's row J starts at 19 with its own chance p19, so the count of 19s has mean Σp19
        // and variance Σp19(1 - p19).
        variance19 += p19 * (1.0 - p19);
        ++seen[rows[9].left(2).toInt()];
    }
    EXPECT_EQ(seen[23], 0);
    EXPECT_EQ(seen[19] + seen[21], runs);
    // A drawn tenth start kept until its row is found would give 19 about half the time here;
    // the rule gives it about one time in eight.
    const double z = (seen[19] - expected19) / std::sqrt(variance19);
    // A z-score within 3.5 accepts the observed count of 19s as drawn from those chances.
    EXPECT_LT(std::abs(z), 3.5) << "19: " << seen[19] << " seen, " << expected19 << " expected";
}

TEST_F(OneOrTwoTest, ExactChancesOfTheTenthRowMatchItsAttempts) {
    // The exact draw that takes over from the attempts must give each start number the share
    // the attempts give it.
    useRealHistoryHead(55);
    readtdata(form);
    const WinLimits limits = roundedFifth(*form.maxn);
    for (const StartKind kind : {StartKind::Odd, StartKind::Even}) {
        SCOPED_TRACE(kind == StartKind::Odd ? "odd" : "even");
        OddEvenRows builder(form, kind, limits);
        std::map<int, double> exact;
        double total = 0.0;
        // everyCandidate lists each admissible tenth row with its weight, and summing the weights
        // by start gives each start's exact share.
        for (const WeightedCandidate& c : builder.everyCandidate(10)) {
            exact[std::countr_zero(c.combination)] += c.weight;
            total += c.weight;
        }
        std::map<int, int> drawn;
        int accepted = 0;
        // attempt(10) makes one try at row J and returns no value when the try fails, so only
        // accepted tries enter the shares.
        for (int i = 0; i < 200000; ++i)
            if (const std::optional<NumberMask> c = builder.attempt(10)) {
                ++drawn[std::countr_zero(*c)];
                ++accepted;
            }
        // Too few accepted tries would leave the shares dominated by noise.
        ASSERT_GT(accepted, 1000);
        // In this history 23 for odd and 22 for even must be absent from both the exact list and
        // the draws.
        EXPECT_EQ(exact.count(kind == StartKind::Odd ? 23 : 22), 0u);
        EXPECT_EQ(drawn.count(kind == StartKind::Odd ? 23 : 22), 0u);
        for (const auto& [v, w] : exact)
            EXPECT_NEAR(static_cast<double>(drawn[v]) / accepted, w / total, 0.015) << v;
    }
}

TEST_F(OneOrTwoTest, ExactWeightsOfTheTenthRowAreItsChanceOverItsFillings) {
    // Each combination that starts with v weighs P(v) over the number of fillings above v, the
    // C(31 - v, 4) sets of four numbers from v + 1..31, counted here one by one.
    useRealHistoryHead(55);
    readtdata(form);
    std::map<int, int> fillings;
    // Counts every combination by its start, not only the passing ones.
    forEachCombination([&](NumberMask mask) { ++fillings[std::countr_zero(mask)]; });
    for (const StartKind kind : {StartKind::Odd, StartKind::Even}) {
        SCOPED_TRACE(kind == StartKind::Odd ? "odd" : "even");
        std::map<int, double> chance;
        for (const StartChance& c : tenthStartChances(kind))
            chance[c.start] = c.chance;
        OddEvenRows builder(form, kind, roundedFifth(*form.maxn));
        const std::vector<WeightedCandidate> all = builder.everyCandidate(10);
        ASSERT_FALSE(all.empty());
        for (const WeightedCandidate& c : all) {
            const int v = std::countr_zero(c.combination);
            ASSERT_TRUE(chance.contains(v)) << v;
            // Compared exactly, with no tolerance, so the weight must be this very quotient.
            EXPECT_EQ(c.weight, chance[v] / fillings[v]) << v;
        }
    }
}

TEST_F(OneOrTwoTest, NoListWhenNoTenthStartNumberCanBeginARow) {
    // 18 is in each of the latest draws, so rows A..I can reach three hits; nothing above 18 is.
    QStringList records(12, QStringLiteral("19,20,21,22,23,24"));
    // These last three records are the latest draws, each holding 1..5 and 18.
    records += QStringList(3, QStringLiteral(" 1, 2, 3, 4,18, 5"));
    useRecords(records);
    readtdata(form);
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        // Yes maps to Odd and No to Even, matching the command.
        OddEvenRows rows(form, answer == MsgAnswer::Yes ? StartKind::Odd : StartKind::Even,
                         roundedFifth(*form.maxn));
        // Rows A..I still have candidates; only row J has none.
        for (int i = 1; i <= 9; ++i)
            ASSERT_FALSE(rows.everyCandidate(i).empty()) << i;
        ASSERT_TRUE(rows.everyCandidate(10).empty());
        platform.shown.clear();
        // The list stays empty across both passes, so no clear question is asked and only the
        // odd/even answer is needed.
        platform.answers = {answer};
        oneOrTwoRandomCommand(form);
        // messages() includes the odd/even question itself, followed by the no-combination advice.
        EXPECT_EQ(platform.messages(),
                  (QStringList{oddEvenQuestion(), noCombinationMessage(kAdviceCheckHistory)}));
        EXPECT_EQ(form.hasdata(), 0);
        EXPECT_FALSE(form.Label2.visible);
        // Any busy state entered during the run must be left again, even on this early exit.
        EXPECT_EQ(platform.busyDepth, 0);
    }
}
