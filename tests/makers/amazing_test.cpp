#include "makers/amazing.h"
#include "makers/frame.h"
#include "makerfixture.h"

#include <chrono>

using namespace sorabako;

namespace {

class AmazingTest : public test::MakerTest {
protected:
    // Every rule an amazing list meets.
    void expectAmazingList() {
        readtdata(form);
        const int maxn = *form.maxn;
        const QStringList rows = list();
        for (int i = 0; i < 10; ++i) {
            const QString& row = rows[i];
            ASSERT_EQ(row.size(), 14) << row.toStdString();
            EXPECT_GE(recenthits(form.tdata, maxn, row, 5), 3) << row.toStdString();
            if (i > 0) {
                EXPECT_LT(rows[i - 1].left(2), row.left(2));  // sorted, smallest numbers differ
            }
            for (int j = 0; j < i; ++j)
                EXPECT_LE(samecount(rows[j], row), 1)
                    << rows[j].toStdString() << " / " << row.toStdString();
            bool seeded = false;
            for (int d = 1; d <= maxn && !seeded; ++d)
                seeded = form.tdata.row(d).mainWellFormed &&
                         samecount(row, form.tdata.record(d).left(14)) > 0;
            EXPECT_TRUE(seeded) << row.toStdString();
        }
        expectFinishedList();
    }
};

} // namespace

TEST_F(AmazingTest, RowsMeetEveryRuleOverManySeedsAndHistories) {
    struct Case {
        const char* name;
        QStringList latest;  // appended to a sample history
        QStringList malformed;
    };
    const Case cases[] = {
        {"sample", {}, {}},
        // half of all random fills end in a dead end here
        {"dead ends",
         {QStringLiteral(" 1, 3, 5, 7, 9,20"), QStringLiteral(" 1, 3, 5, 7, 9,20"),
          QStringLiteral("11,13,15,17,19,21")},
         {}},
        // rows that cannot seed a combination are passed over
        {"malformed rows", {}, {QStringLiteral("13,13,13,20,21,22"), QStringLiteral(" 3, 7")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList records;
        for (const QString& line : bench::sampleHistoryLines(200, 7).mid(1))
            records.append(line.mid(line.indexOf(u'=') + 1));
        for (int i = 0; i < c.malformed.size(); ++i)
            records[10 + 20 * i] = c.malformed[i];
        useRecords(records + c.latest);
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            platform.generator.seed(seed);
            if (form.hasdata())
                platform.answers.push_back(MsgAnswer::Ok);
            amazingRandomCommand(form);
            expectAmazingList();
            if (HasFailure())
                return;
        }
    }
}

TEST_F(AmazingTest, ExactChancesMatchTheAttempts) {
    // With three equal draws D every combination holding a number of D is accepted, and its
    // chance depends only on how many numbers of D it holds.
    const QString d = QStringLiteral(" 3, 9,14,20,27,30");
    useRecords({d, d, d});
    readtdata(form);
    SprndOne builder(form);
    const NumberMask drawn = form.tdata.row(1).main;
    std::array<double, 6> exact{};
    double total = 0.0;
    for (const WeightedCandidate& c : builder.everyCandidate(1)) {
        exact[static_cast<size_t>(popcount(c.combination & drawn))] += c.weight;
        total += c.weight;
    }
    std::array<double, 6> drawnShare{};
    int accepted = 0;
    for (int i = 0; i < 100000; ++i)
        if (const std::optional<NumberMask> c = builder.attempt(1)) {
            ++drawnShare[static_cast<size_t>(popcount(*c & drawn))];
            ++accepted;
        }
    ASSERT_EQ(accepted, 100000);  // every attempt holds a number of D
    EXPECT_EQ(exact[0], 0.0);
    for (size_t k = 1; k <= 5; ++k)
        EXPECT_NEAR(drawnShare[k] / accepted, exact[k] / total, 0.006) << k;
}

TEST_F(AmazingTest, NoListWhenTheLatestDrawsLeaveTooFewSmallestNumbers) {
    // Every row needs a number of 1..5, so its smallest number is one of five.
    useRecords({QStringLiteral("10,20,25,28,31, 6"), QStringLiteral(" 1, 2, 3, 4, 5,20"),
                QStringLiteral(" 1, 2, 3, 4, 5,20"), QStringLiteral(" 1, 2, 3, 4, 5,21")});
    fillList();
    platform.answers = {MsgAnswer::Ok};
    const auto start = std::chrono::steady_clock::now();
    amazingRandomCommand(form);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));  // hang guard
    EXPECT_EQ(platform.messages(),
              (QStringList{kClearQuestion, noCombinationMessage(kAdviceCheckHistory)}));
    EXPECT_EQ(platform.shown.back().icon, MsgIcon::Error);
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.Label2.visible);
    EXPECT_FALSE(form.msg.isOne());
    EXPECT_EQ(platform.busyDepth, 0);
}
