// The ten-row fill's last resort, and the random integers staying in range.

#include "makerfixture.h"
#include "makers/blocks.h"
#include "makers/tenfill.h"

#include <chrono>

using namespace sorabako;

namespace {

NumberMask maskOfNumbers(std::initializer_list<int> numbers) {
    NumberMask mask = 0;
    for (int n : numbers)
        mask |= NumberMask{1} << n;
    return mask;
}

// Ten rows that fit together under share limit 1: heads 1..10, each with a line of a 4 x 4 grid
// of the numbers 11..26 (four rows, four columns, two diagonals meet in at most one number).
// Beside each, a heavy trap: it holds 30 and 31, so traps exclude each other, and two numbers of
// the next head's line, so it excludes that head's row. A fill that takes any trap is a dead end,
// and a random fill takes one almost surely; the only list is the ten lines.
class TrapBuilder : public RowBuilder {
public:
    TrapBuilder(Platform& platform, bool alike, int missingLine)
        : platform_(platform), alike_(alike) {
        auto cell = [](int r, int c) { return 11 + 4 * r + c; };
        std::vector<std::array<int, 4>> lines;
        for (int r = 0; r < 4; ++r)
            lines.push_back({cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3)});
        for (int c = 0; c < 4; ++c)
            lines.push_back({cell(0, c), cell(1, c), cell(2, c), cell(3, c)});
        lines.push_back({cell(0, 0), cell(1, 1), cell(2, 2), cell(3, 3)});
        lines.push_back({cell(0, 3), cell(1, 2), cell(2, 1), cell(3, 0)});
        for (int h = 1; h <= 10; ++h) {
            const auto& line = lines[static_cast<size_t>(h - 1)];
            const auto& next = lines[static_cast<size_t>(h % 10)];
            if (h != missingLine)
                good.push_back(maskOfNumbers({h, line[0], line[1], line[2], line[3]}));
            traps.push_back(maskOfNumbers({h, next[0], next[1], 30, 31}));
        }
    }

    std::optional<NumberMask> attempt(int row) override {
        const std::vector<WeightedCandidate> all = everyCandidate(row);
        double target = static_cast<double>(platform_.random()) * total(all);
        for (const WeightedCandidate& c : all) {
            target -= c.weight;
            if (target < 0.0)
                return c.combination;
        }
        return all.back().combination;
    }
    std::vector<WeightedCandidate> everyCandidate(int row) override {
        std::vector<WeightedCandidate> all;
        for (NumberMask g : good)
            if (alike_ || (g & (NumberMask{1} << row)))
                all.push_back({g, 1.0});
        for (NumberMask t : traps)
            if (alike_ || (t & (NumberMask{1} << row)))
                all.push_back({t, 1000.0});
        return all;
    }
    int candidateKey(int row) const override { return alike_ ? 0 : row; }

    std::vector<NumberMask> good;
    std::vector<NumberMask> traps;

private:
    static double total(const std::vector<WeightedCandidate>& all) {
        double sum = 0.0;
        for (const WeightedCandidate& c : all)
            sum += c.weight;
        return sum;
    }
    Platform& platform_;
    bool alike_;
};

class TenfillTest : public test::MakerTest {};

} // namespace

TEST_F(TenfillTest, FindsTheOneListThatEveryRandomFillMisses) {
    for (bool alike : {true, false}) {
        SCOPED_TRACE(alike ? "rows alike" : "a list per row");
        TrapBuilder builder(platform, alike, 0);
        ASSERT_EQ(tenfill(form, builder, FillRules{true, 1}), FillResult::Filled);
        QStringList expected;
        for (NumberMask g : builder.good)
            expected.append(combtext(g));
        expected.sort();
        EXPECT_EQ(list(), expected);
        EXPECT_EQ(platform.busyDepth, 0);
    }
}

TEST_F(TenfillTest, GivesUpQuicklyWhenNoListExists) {
    for (bool alike : {true, false}) {
        SCOPED_TRACE(alike ? "rows alike" : "a list per row");
        fillList();
        TrapBuilder builder(platform, alike, 5);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(tenfill(form, builder, FillRules{true, 1}), FillResult::Impossible);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)); // hang guard
        EXPECT_EQ(list(), QStringList(10, QStringLiteral(" 1, 2, 3, 4, 5")));
        EXPECT_EQ(platform.busyDepth, 0);
    }
}

TEST(PickUpTo, StaysWithinOneToNForTheLargestRandomBelowOne) {
    // n r + 1 rounds up to n + 1 in single precision when n is a power of two.
    for (int n : {1, 2, 4, 5, 12, 14, 15, 16, 31, 1024, 16384, 20000}) {
        test::FakePlatform platform;
        platform.randoms = {0.0f, 0x1.fffffep-1f};
        EXPECT_EQ(pickUpTo(platform, n), 1) << n;
        EXPECT_EQ(pickUpTo(platform, n), n) << n;
    }
}
