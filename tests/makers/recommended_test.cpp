/*
 * Tests the recommended maker through the MakerTest fixture. Each test scripts the platform's
 * answers or seeds its generator, runs recommendedRandomCommand on the form, then checks the list
 * rows, the shown boxes and the msg and Label2 state. expectRecommendedList rebuilds start
 * histories from the reread draws and checks each row against myosoMeans of the row's own smallest
 * number. It returns the starts so a test can compare them with the ranked stdata. The remaining
 * tests call myosoMeans, replaceSome and usableStarts directly on handmade records.
 */
#include "history/statistics.h"
#include "makerfixture.h"
#include "makers/frame.h"
#include "makers/recommended.h"

#include <set>

using namespace sorabako;

namespace {

class RecommendedTest : public test::MakerTest {
protected:
    // The numbers of a row text.
    static std::set<int> numbers(const QString& row) {
        // A set both orders the numbers and drops repeats, so a row with a repeated number yields
        // fewer than five entries and fails the size check below.
        std::set<int> out;
        for (const QString& f : row.split(u','))
            out.insert(f.trimmed().toInt());
        return out;
    }
    // Each row: five different numbers, its start number smallest, one to three of the means
    // replaced by numbers above the start number. Returns the start numbers in row order.
    std::vector<int> expectRecommendedList() {
        readtdata(form);
        const StartHistories histories = startHistories(form.tdata, *form.maxn);
        std::vector<int> starts;
        for (const QString& row : list()) {
            const std::set<int> n = numbers(row);
            EXPECT_EQ(n.size(), 5u) << row.toStdString();
            // The set is ascending, so its first element is the row's smallest number, which is
            // taken as the start.
            const int s = *n.begin();
            starts.push_back(s);
            // Index 0 of the means holds the start itself (2 in MeansGoUpOnlyFromSixTenths), so
            // only the four places after it are compared with the row.
            const Five means = myosoMeans(s, histories[static_cast<size_t>(s)]);
            int kept = 0;
            for (size_t k = 1; k < 5; ++k)
                kept += static_cast<int>(n.count(means[k]));
            EXPECT_GE(kept, 1) << row.toStdString();
            EXPECT_LE(kept, 3) << row.toStdString();
        }
        expectFinishedList();
        return starts;
    }
};

// Draws with the given start numbers, each completed above it.
QStringList drawsStartingWith(std::initializer_list<int> starts) {
    // Each start s becomes the run s..s+4 with a sixth field of 31; s = 27 gives 27, 28, 29, 30,
    // 31 and then 31.
    QStringList records;
    for (int s : starts)
        records.append(
            combtext(Five{static_cast<std::int16_t>(s), static_cast<std::int16_t>(s + 1),
                          static_cast<std::int16_t>(s + 2), static_cast<std::int16_t>(s + 3),
                          static_cast<std::int16_t>(s + 4)}) +
            QStringLiteral(",31"));
    return records;
}

} // namespace

TEST_F(RecommendedTest, CancelOnTheStartQuestionLeavesAnEmptyList) {
    fillList();
    // fillList leaves data in the list, so the first box shown is answered Ok; the second, the
    // start question, gets Cancel.
    platform.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    recommendedRandomCommand(form);
    ASSERT_EQ(platform.shown.size(), 2u);
    const test::Shown& q = platform.shown[1];
    // The prompt's lines are joined by carriage returns (character 13).
    EXPECT_EQ(q.prompt.split(QChar(13)),
              (QStringList{QStringLiteral("各データのスタート番号の選択"),
                           QStringLiteral("　　はい(Y)   ： 上位１０ を選出"),
                           QStringLiteral("　　いいえ(N) ： 上位１５ から任意選出")}));
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    // After Cancel the list holds no data and msg keeps the start question's text.
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.Label2.visible);
    EXPECT_EQ(form.msg.text(), q.prompt);
}

TEST_F(RecommendedTest, YesTakesTheTenBestStartNumbers) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        platform.generator.seed(seed);
        // From the second seed on, the previous run's rows are in the list, so an Ok is queued for
        // the box shown before the start question.
        if (form.hasdata())
            platform.answers.push_back(MsgAnswer::Ok);
        platform.answers.push_back(MsgAnswer::Yes);
        recommendedRandomCommand(form);
        std::vector<int> starts = expectRecommendedList();
        std::vector<int> best;
        // stdata rows 1 to 10 hold the ranked start numbers in column 0; both sides are sorted
        // because list row order need not follow rank.
        for (size_t p = 1; p <= 10; ++p)
            best.push_back(form.stdata[p][0]);
        std::sort(starts.begin(), starts.end());
        std::sort(best.begin(), best.end());
        EXPECT_EQ(starts, best);
        EXPECT_EQ(form.msg.text(), startChoiceQuestion());
        if (HasFailure())
            return;
    }
}

TEST_F(RecommendedTest, NoTakesTenDifferentOfTheFifteenBest) {
    std::set<int> seen;
    // Each run's ten starts must be distinct and within the fifteen best, and across all thirty
    // seeds every one of the fifteen must appear.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        platform.generator.seed(seed);
        if (form.hasdata())
            platform.answers.push_back(MsgAnswer::Ok);
        platform.answers.push_back(MsgAnswer::No);
        recommendedRandomCommand(form);
        std::set<int> fifteen;
        for (size_t p = 1; p <= 15; ++p)
            fifteen.insert(form.stdata[p][0]);
        const std::vector<int> starts = expectRecommendedList();
        const std::set<int> distinct(starts.begin(), starts.end());
        EXPECT_EQ(distinct.size(), 10u);
        for (int s : starts)
            EXPECT_TRUE(fifteen.contains(s)) << s;
        seen.insert(starts.begin(), starts.end());
        if (HasFailure())
            return;
    }
    EXPECT_EQ(seen.size(), 15u);
}

TEST_F(RecommendedTest, MeansGoUpOnlyFromSixTenths) {
    struct Case {
        std::vector<int> seconds;
        int mean;
    };
    // Each case lists the second numbers of draws starting with 2, and the mean rounds up only
    // from a fraction of 0.6. For example, 5,6,8 averages 6.33 to 6 and 6,7 averages 6.5 to 6,
    // while 6,7,7 averages 6.67 to 7.
    const Case cases[] = {{{5, 6, 8}, 6}, {{6, 7}, 6}, {{6, 7, 7}, 7}, {{9}, 9}};
    for (const Case& c : cases) {
        QStringList records;
        for (int second : c.seconds)
            records.append(QStringLiteral(" 2,%1,23,24,25, 1").arg(second, 2, 10, QChar(u' ')));
        const DrawTable table(QStringList{QStringLiteral("header")} + records);
        const StartHistories h = startHistories(table, static_cast<int>(records.size()));
        EXPECT_EQ(h[2].draws, static_cast<int>(c.seconds.size()));
        EXPECT_EQ(myosoMeans(2, h[2]), (Five{2, static_cast<std::int16_t>(c.mean), 23, 24, 25}))
            << c.seconds.size();
    }
}

TEST_F(RecommendedTest, ReplacementsAreAboveTheStartAndNewToTheRow) {
    // drawing(k, n) lies midway in the k-th of n equal slots of [0,1), for example drawing(1, 3) =
    // 0.5/3 ≈ 0.167, so a pick among n choices scaled by it lands on choice k.
    auto drawing = [](int k, int n) {
        return (static_cast<float>(k) - 0.5f) / static_cast<float>(n);
    };
    struct Case {
        const char* name;
        std::vector<float> randoms;
        Five expected;
    };
    const Case cases[] = {
        // one replacement at place 2: 1 is not above 2, 10 is in the row, 6 is the value replaced
        {"redraws",
         {drawing(1, 3), drawing(1, 4), drawing(1, 31), drawing(10, 31), drawing(6, 31),
          drawing(7, 31)},
         Five{2, 7, 10, 14, 18}},
        // two: place 3 gets 20; place 3 again is drawn anew; 20 is now in the row
        {"two places",
         {drawing(2, 3), drawing(2, 4), drawing(20, 31), drawing(2, 4), drawing(4, 4),
          drawing(20, 31), drawing(21, 31)},
         Five{2, 6, 20, 14, 21}},
    };
    for (const Case& c : cases) {
        test::FakePlatform scripted;
        scripted.randoms.assign(c.randoms.begin(), c.randoms.end());
        Five w{2, 6, 10, 14, 18};
        replaceSome(scripted, w);
        EXPECT_EQ(w, c.expected) << c.name;
        // Every scripted random must be consumed, so replaceSome made exactly the draws the case
        // lists.
        EXPECT_TRUE(scripted.randoms.empty()) << c.name;
    }
}

TEST_F(RecommendedTest, StartNumbersWithoutMeansOrRoomGiveWayToTheNextRank) {
    // 27 began most draws but leaves no number free above its means; the numbers after 11
    // never began a draw and have no means.
    QStringList records = drawsStartingWith({27, 27, 27, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    useRecords(records);
    readtdata(form);
    // stmake ranks start numbers into stdata; 27 leads because it began three draws.
    stmake(form);
    ASSERT_EQ(form.stdata[1][0], 27);
    // usableStarts drops 27 and every start after 11, leaving exactly 1 to 11.
    const std::vector<int> usable = usableStarts(form, startHistories(form.tdata, *form.maxn));
    EXPECT_EQ(usable, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // The list is empty here, so no box comes before the start question and a single No answers
    // it.
    platform.answers = {MsgAnswer::No};
    recommendedRandomCommand(form);
    const std::vector<int> starts = expectRecommendedList();
    for (int s : starts)
        EXPECT_LE(s, 11);
}

TEST_F(RecommendedTest, FewerThanTenStartNumbersEndBeforeAnyQuestion) {
    useRecords(drawsStartingWith({27, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}));
    fillList();
    recommendedRandomCommand(form);
    // The command stops with one error message; the list filled beforehand still holds data and
    // msg is not set to one.
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_TRUE(platform.messages()[0].startsWith(
        QStringLiteral("スタート番号(最小番号)になった数字が10種類に足りません。")));
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(form.hasdata(), 1);
    EXPECT_FALSE(form.msg.isOne());
}
