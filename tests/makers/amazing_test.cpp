#include "makerfixture.h"
#include "makers/amazing.h"
#include "makers/frame.h"

#include <chrono>
#include <cmath>

using namespace sorabako;

namespace {

class AmazingTest : public test::MakerTest {
protected:
    // Every rule an amazing list meets. Each row holds a number of one of `seedDraws`, the
    // draws written the usual way; by default the history's well-formed ones.
    void expectAmazingList(QStringList seedDraws = {}) {
        readtdata(form);
        const int maxn = *form.maxn;
        if (seedDraws.isEmpty())
            for (int d = 1; d <= maxn; ++d)
                if (form.tdata.row(d).mainWellFormed)
                    seedDraws.append(form.tdata.record(d).toString());
        const QStringList rows = list();
        for (int i = 0; i < 10; ++i) {
            const QString& row = rows[i];
            ASSERT_EQ(row.size(), 14) << row.toStdString();
            EXPECT_GE(recenthits(form.tdata, maxn, row, 5), 3) << row.toStdString();
            if (i > 0) {
                EXPECT_LT(rows[i - 1].left(2), row.left(2)); // sorted, smallest numbers differ
            }
            for (int j = 0; j < i; ++j)
                EXPECT_LE(samecount(rows[j], row), 1)
                    << rows[j].toStdString() << " / " << row.toStdString();
            bool seeded = false;
            for (const QString& draw : seedDraws)
                seeded = seeded || samecount(row, draw.left(14)) > 0;
            EXPECT_TRUE(seeded) << row.toStdString();
        }
        expectFinishedList();
    }
};

// A history typed the ways a user may write it: leading zeros, "." or "/" between the fields.
// Beside each line, the same draw written the usual way, or nothing for a line that cannot seed.
struct Typed {
    const char* typed;
    const char* usual;
};
const Typed kTypedHistory[] = {
    {"01,04,08,14,16,20", " 1, 4, 8,14,16,20"},
    {" 2. 6.10.15.21.29", " 2, 6,10,15,21,29"},
    {"03,05,09,19,22,24", " 3, 5, 9,19,22,24"},
    {"04,08,14,16,32,20", nullptr}, // 32 is no number of a draw
    {"07.11.13.17.25.31", " 7,11,13,17,25,31"},
    {"01, 1,06,10,21, 3", nullptr}, // 1 twice
    {" 0,05,09,19,22,24", nullptr}, // 0 is no number of a draw
    {"00,08,14,16,26,20", nullptr},
    {"02,09,20,24,26,28", " 2, 9,20,24,26,28"},
    {"06/13/20/28/31/ 1", " 6,13,20,28,31, 1"},
    // the latest three; their fields occur in a combination text as the usual ones do
    {"12.18.23.27.30. 5", "12,18,23,27,30, 5"},
    {"12.18.23.27.30. 5", "12,18,23,27,30, 5"},
    {"12.18.23.27.30. 5", "12,18,23,27,30, 5"},
};

QStringList typedRecords() {
    QStringList records;
    for (const Typed& t : kTypedHistory)
        records.append(QString::fromLatin1(t.typed));
    return records;
}

// The lines that can seed, written the usual way; those that cannot are left out.
QStringList usualRecords() {
    QStringList records;
    for (const Typed& t : kTypedHistory)
        if (t.usual)
            records.append(QString::fromLatin1(t.usual));
    return records;
}

} // namespace

TEST_F(AmazingTest, RowsMeetEveryRuleOverManySeedsAndHistories) {
    struct Case {
        const char* name;
        QStringList latest; // appended to a sample history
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
    ASSERT_EQ(accepted, 100000); // every attempt holds a number of D
    EXPECT_EQ(exact[0], 0.0);
    for (size_t k = 1; k <= 5; ++k)
        EXPECT_NEAR(drawnShare[k] / accepted, exact[k] / total, 0.006) << k;
}

TEST_F(AmazingTest, FillsTheListFromAHistoryWithNoLineInTheUsualForm) {
    useRecords(typedRecords());
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        platform.generator.seed(seed);
        if (form.hasdata())
            platform.answers.push_back(MsgAnswer::Ok);
        amazingRandomCommand(form);
        expectAmazingList(usualRecords());
        if (HasFailure())
            return;
    }
}

TEST_F(AmazingTest, TypedLinesSeedAsTheirUsualSpelling) {
    // What the lines say, not how they are written, decides the chances; lines that cannot
    // seed count for nothing, as if they were not there.
    useRecords(usualRecords());
    readtdata(form);
    const std::vector<WeightedCandidate> usual = SprndOne(form).everyCandidate(1);
    useRecords(typedRecords());
    readtdata(form);
    SprndOne typed(form);

    // The exact chances the fill falls back on.
    const std::vector<WeightedCandidate> exact = typed.everyCandidate(1);
    ASSERT_EQ(exact.size(), usual.size());
    size_t differing = 0;
    for (size_t i = 0; i < exact.size(); ++i)
        if (exact[i].combination != usual[i].combination ||
            std::abs(exact[i].weight - usual[i].weight) > 1e-12 * usual[i].weight)
            ++differing;
    EXPECT_EQ(differing, 0u);

    // The attempts themselves. Each number's count among N accepted attempts is binomial with
    // its exact chance; every one of the 31 must lie within 4.5 standard deviations, which a
    // right maker misses at most once in 4,000 seeds (the generator is seeded, so a run repeats).
    std::array<double, 32> chance{};
    double total = 0.0;
    for (const WeightedCandidate& c : usual) {
        total += c.weight;
        for (int n = 1; n <= 31; ++n)
            if (c.combination >> n & 1u)
                chance[static_cast<size_t>(n)] += c.weight;
    }
    constexpr int kAccepted = 4000;
    std::array<int, 32> count{};
    int accepted = 0;
    for (int i = 0; i < 100 * kAccepted && accepted < kAccepted; ++i)
        if (const std::optional<NumberMask> c = typed.attempt(1)) {
            ++accepted;
            for (int n = 1; n <= 31; ++n)
                if (*c >> n & 1u)
                    ++count[static_cast<size_t>(n)];
        }
    ASSERT_EQ(accepted, kAccepted);
    for (size_t n = 1; n <= 31; ++n) {
        const double p = chance[n] / total;
        const double z = (count[n] - kAccepted * p) / std::sqrt(kAccepted * p * (1.0 - p));
        EXPECT_LT(std::abs(z), 4.5)
            << "number " << n << ": " << count[n] << " against " << kAccepted * p;
    }
}

TEST_F(AmazingTest, NoListWhenTheLatestDrawsLeaveTooFewSmallestNumbers) {
    // Every row needs a number of 1..5, so its smallest number is one of five.
    useRecords({QStringLiteral("10,20,25,28,31, 6"), QStringLiteral(" 1, 2, 3, 4, 5,20"),
                QStringLiteral(" 1, 2, 3, 4, 5,20"), QStringLiteral(" 1, 2, 3, 4, 5,21")});
    fillList();
    platform.answers = {MsgAnswer::Ok};
    const auto start = std::chrono::steady_clock::now();
    amazingRandomCommand(form);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)); // hang guard
    EXPECT_EQ(platform.messages(),
              (QStringList{kClearQuestion, noCombinationMessage(kAdviceCheckHistory)}));
    EXPECT_EQ(platform.shown.back().icon, MsgIcon::Error);
    EXPECT_EQ(form.hasdata(), 0);
    EXPECT_FALSE(form.Label2.visible);
    EXPECT_FALSE(form.msg.isOne());
    EXPECT_EQ(platform.busyDepth, 0);
}
