// 組合せ保証: the pool as typed, the case's words, the two checkers against a count over every
// draw, the bounds, the carried sets and the search.

#include "wheels/bounds.h"
#include "wheels/carried.h"
#include "wheels/carriedsets.h"
#include "wheels/check.h"
#include "wheels/findwheel.h"
#include "wheels/search.h"
#include "wheels/wheel.h"

#include <QFile>

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>

using namespace sorabako;

namespace {

NumberMask numbers(std::initializer_list<int> ns) {
    NumberMask m = 0;
    for (const int n : ns)
        m |= NumberMask(1) << n;
    return m;
}

NumberMask firstNumbers(int v) {
    return ((NumberMask(1) << v) - 1) << 1;
}

// The guarantee counted the plain way: every draw of five from 1..31 with t or more numbers in
// the pool must share m with some line; and the ways (t-subsets of the pool) no line meets in m.
struct Brute {
    bool holds = true;
    qint64 uncovered = 0;
};
Brute bruteForce(const WheelCase& c, const std::vector<NumberMask>& lines) {
    Brute b;
    const auto covered = [&](NumberMask set) {
        for (const NumberMask l : lines)
            if (std::popcount(l & set) >= c.match)
                return true;
        return false;
    };
    for (int a = 1; a <= 27; ++a)
        for (int bb = a + 1; bb <= 28; ++bb)
            for (int cc = bb + 1; cc <= 29; ++cc)
                for (int d = cc + 1; d <= 30; ++d)
                    for (int e = d + 1; e <= 31; ++e) {
                        const NumberMask draw = numbers({a, bb, cc, d, e});
                        if (std::popcount(draw & c.pool) >= c.ifDrawn && !covered(draw))
                            b.holds = false;
                    }
    // Subsets of the pool with t numbers, walked as submasks.
    for (NumberMask s = c.pool;; s = (s - 1) & c.pool) {
        if (std::popcount(s) == c.ifDrawn && !covered(s))
            ++b.uncovered;
        if (s == 0)
            break;
    }
    return b;
}

TEST(WheelPool, TypedPools) {
    struct Case {
        const char16_t* text;
        NumberMask pool;
        const char16_t* error;
    };
    const Case cases[] = {
        {u"1-12", firstNumbers(12), u""},
        {u"3 7 13 22 30 31", numbers({3, 7, 13, 22, 30, 31}), u""},
        {u"１－５、９", numbers({1, 2, 3, 4, 5, 9}), u""},
        {u"1～5, 9 9", 0, u"9 が2回あります"},
        {u"1 2 3 4 5 6 6", 0, u"6 が2回あります"},
        {u"1 1 2 3 4 5", 0, u"1 が2回あります"},
        {u"1-5 3", 0, u"3 が2回あります"},
        {u"１ 1", 0, u"1 が2回あります"},
        {u"①②③ 4 5 6", 0, u"「①」は丸数字です。数字は 1～31 を半角か全角で入力してください"},
        {u"1 2 3 4 5 ⑩", 0, u"「⑩」は丸数字です。数字は 1～31 を半角か全角で入力してください"},
        {u"1 2 3 4 5 6²", 0,
         u"「²」は上付きの数字です。数字は 1～31 を半角か全角で入力してください"},
        {u"1 2 3 4 5 ₆", 0,
         u"「₆」は下付きの数字です。数字は 1～31 を半角か全角で入力してください"},
        {u"1-5 ⑽", 0, u"「⑽」は数字の記号です。数字は 1～31 を半角か全角で入力してください"},
        {u"1-5 123456789012345678901234567890", 0,
         u"「1234567890123456…」は1～31の数字ではありません"},
        {u"1 - 3,31", numbers({1, 2, 3, 31}), u""},
        {u"", 0, u""},
        {u"0 1 2", 0, u"「0」は1～31の数字ではありません"},
        {u"1 32", 0, u"「32」は1～31の数字ではありません"},
        {u"7-3", 0, u"「7-3」は範囲の始めが終わりより大きくなっています"},
        {u"1 2x", 0, u"「2x」は1～31の数字ではありません"},
        {u"1-2-3", 0, u"「1-2-3」は1～31の数字ではありません"},
        // After numbers read well: the pool is refused whole, not kept in part.
        {u"3 3\u0012", 0, u"「3\u0012」は1～31の数字ではありません"},
        {u"1-12 9-5", 0, u"「9-5」は範囲の始めが終わりより大きくなっています"},
    };
    for (const Case& c : cases) {
        const PoolText got = parsePool(QString::fromUtf16(c.text));
        EXPECT_EQ(got.error, QString::fromUtf16(c.error))
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(got.pool, c.pool) << QString::fromUtf16(c.text).toStdString();
        if (got.error.isEmpty()) {
            EXPECT_EQ(parsePool(poolText(got.pool)).pool, got.pool);
        }
    }
    EXPECT_EQ(poolText(numbers({1, 2, 3, 4, 5, 9, 11, 12, 31})), QStringLiteral("1-5 9 11 12 31"));
}

TEST(WheelCase, ReasonsAndWords) {
    struct Case {
        NumberMask pool;
        int m;
        int t;
        const char16_t* error;
    };
    const Case cases[] = {
        {firstNumbers(12), 3, 4, u""},
        {firstNumbers(5), 2, 2, u"プールの数字が5個です。6個以上選んでください"},
        {firstNumbers(12), 4, 3,
         u"一致する数(4個)が、プールの数字が当たる数(3個)より多くなっています"},
        {firstNumbers(12), 1, 3, u"一致する数は2～5個です(1個)"},
        {firstNumbers(12), 2, 6, u"当たる数は2～5個です(6個)"},
        {firstNumbers(31), 5, 5, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheelCaseError({c.pool, c.m, c.t}), QString::fromUtf16(c.error));
    EXPECT_EQ(
        guaranteeText({firstNumbers(12), 3, 4}),
        QStringLiteral("プールの数字が4個当たれば、3個以上一致する行が必ずあります(4等以上)"));
    EXPECT_EQ(
        guaranteeText({firstNumbers(12), 4, 5}),
        QStringLiteral("プールの数字が5個当たれば、4個以上一致する行が必ずあります(3等以上)"));
    EXPECT_EQ(wheelLineText(numbers({3, 7, 13, 22, 30})), QStringLiteral("03 07 13 22 30"));
}

// Random small pools, guarantees and lines: both checkers agree with the count over every draw,
// on sets that hold and sets that fail.
TEST(WheelCheck, CheckersAgreeWithEveryDraw) {
    std::mt19937 random(7);
    for (int round = 0; round < 24; ++round) {
        const int v = 6 + static_cast<int>(random() % 5);
        NumberMask pool = 0;
        while (std::popcount(pool) < v)
            pool |= NumberMask(1) << (1 + random() % 31);
        const int t = 2 + static_cast<int>(random() % std::min(4, v - 1));
        const int m = 2 + static_cast<int>(random() % (t - 1));
        const WheelCase c{pool, m, t};
        ASSERT_EQ(wheelCaseError(c), QString());
        std::vector<int> in;
        for (int n = 1; n <= 31; ++n)
            if (pool >> n & 1u)
                in.push_back(n);
        std::vector<NumberMask> lines(1 + random() % 6);
        for (NumberMask& l : lines) {
            std::shuffle(in.begin(), in.end(), random);
            l = numbers({in[0], in[1], in[2], in[3], in[4]});
        }
        const Brute brute = bruteForce(c, lines);
        for (const WheelVerdict& got :
             {checkByWays(c, lines), checkByMarks(c, lines), verifyWheel(c, lines)}) {
            EXPECT_EQ(got.holds, brute.holds) << round;
            EXPECT_EQ(got.uncovered, brute.uncovered) << round;
            EXPECT_EQ(got.ways, choose(v, t));
            if (!got.holds) {
                EXPECT_EQ(std::popcount(got.firstMiss), t);
                EXPECT_EQ(got.firstMiss & ~pool, 0u);
            }
        }
    }
}

TEST(WheelCheck, NamesWhatItCannotProve) {
    const WheelCase c{firstNumbers(8), 3, 4};
    const std::vector<NumberMask> outside = {numbers({1, 2, 3, 4, 9})};
    EXPECT_FALSE(verifyWheel(c, outside).holds);
    EXPECT_EQ(verifyWheel(c, outside).error,
              QStringLiteral("1行目がプールの5個の数字ではありません"));
    const std::vector<NumberMask> four = {numbers({1, 2, 3, 4, 5}), numbers({1, 2, 3, 4})};
    EXPECT_EQ(verifyWheel(c, four).error, QStringLiteral("2行目がプールの5個の数字ではありません"));
    EXPECT_FALSE(verifyWheel(c, {}).holds);

    const WheelCase twelve{firstNumbers(12), 3, 4};
    const std::optional<std::vector<NumberMask>> lines = carriedWheel(twelve);
    ASSERT_TRUE(lines);
    EXPECT_EQ(verdictText(verifyWheel(twelve, *lines)),
              QStringLiteral("保証を確かめました(全 495 通り)"));
    std::vector<NumberMask> short_ = *lines;
    short_.pop_back();
    EXPECT_TRUE(verdictText(verifyWheel(twelve, short_))
                    .startsWith(QStringLiteral("保証が成り立ちません(全 495 通りのうち")));
}

// The smallest sets of small cases, found by trying every smaller set: no set below a proven
// minimum holds, and the lower bounds never pass the true minimum.
TEST(WheelBounds, ProvenMinimaByExhaustion) {
    struct Case {
        int v;
        int m;
        int t;
        int minimum;
    };
    for (const Case& c : {Case{7, 2, 2, 3}, Case{8, 3, 4, 3}, Case{6, 3, 3, 4}}) {
        const WheelCase wc{firstNumbers(c.v), c.m, c.t};
        std::vector<NumberMask> all;
        for (NumberMask s = wc.pool;; s = (s - 1) & wc.pool) {
            if (std::popcount(s) == 5)
                all.push_back(s);
            if (s == 0)
                break;
        }
        // Every set of minimum - 1 lines fails.
        const int k = c.minimum - 1;
        std::vector<size_t> at(static_cast<size_t>(k));
        for (int i = 0; i < k; ++i)
            at[static_cast<size_t>(i)] = static_cast<size_t>(i);
        bool anyHolds = false;
        for (;;) {
            std::vector<NumberMask> lines;
            for (const size_t i : at)
                lines.push_back(all[i]);
            anyHolds = anyHolds || checkByWays(wc, lines).holds;
            int i = k - 1;
            while (i >= 0 && at[static_cast<size_t>(i)] == all.size() - static_cast<size_t>(k - i))
                --i;
            if (i < 0)
                break;
            ++at[static_cast<size_t>(i)];
            for (int j = i + 1; j < k; ++j)
                at[static_cast<size_t>(j)] = at[static_cast<size_t>(j - 1)] + 1;
        }
        EXPECT_FALSE(anyHolds) << c.v << " " << c.m << " if " << c.t;
        const WheelBounds b = wheelBounds(c.v, c.m, c.t);
        EXPECT_LE(b.lower, c.minimum);
        ASSERT_TRUE(b.best);
        EXPECT_EQ(*b.best, c.minimum);
        EXPECT_TRUE(b.bestProven);
    }
    EXPECT_EQ(schoenheimBound(31, 5, 2), 50);
    EXPECT_EQ(schoenheimBound(12, 5, 4), 113);
}

// The table of best-known sizes the program carries is the repository's table, line by line;
// and no lower bound passes a size that a set reaches.
TEST(WheelBounds, TableAsPublished) {
    QFile file(QStringLiteral(SORABAKO_SOURCE "/wheels/covering-5-best-known.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int rows = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split('\t');
        if (line.startsWith('#') || f.size() != 4 || f[0] == "t")
            continue;
        const int t = f[0].toInt();
        const int v = f[1].toInt();
        const WheelBounds b = wheelBounds(v, t, t);
        ASSERT_TRUE(b.best) << t << " " << v;
        EXPECT_EQ(*b.best, f[2].toInt()) << t << " " << v;
        EXPECT_EQ(b.bestProven, f[3] == "yes") << t << " " << v;
        EXPECT_LE(b.lower, *b.best) << t << " " << v;
        ++rows;
    }
    EXPECT_EQ(rows, 78);
}

// The sizes published for m < t, every row, with which of them are proven minima: a proven one
// is marked 最小(証明済み) and ends もっと探す once reached.
TEST(WheelBounds, LottoTableAsPublished) {
    struct Row {
        int match;
        int ifDrawn;
        int v;
        int size;
        bool proven;
    };
    const Row rows[] = {
        {3, 4, 8, 3, true},    {3, 4, 9, 5, true},    {3, 4, 10, 7, true},    {3, 4, 12, 12, false},
        {3, 4, 13, 16, false}, {3, 4, 16, 31, false}, {3, 4, 18, 43, false},  {3, 5, 11, 5, true},
        {3, 5, 14, 10, false}, {3, 5, 15, 13, false}, {3, 5, 18, 22, false},  {4, 5, 8, 5, true},
        {4, 5, 9, 9, true},    {4, 5, 14, 69, false}, {4, 5, 16, 132, false},
    };
    std::set<std::tuple<int, int, int>> listed;
    for (const Row& r : rows) {
        const WheelBounds b = wheelBounds(r.v, r.match, r.ifDrawn);
        const std::string name = std::to_string(r.match) + " if " + std::to_string(r.ifDrawn) +
                                 ", " + std::to_string(r.v);
        ASSERT_TRUE(b.best) << name;
        EXPECT_EQ(*b.best, r.size) << name;
        EXPECT_EQ(b.bestProven, r.proven) << name;
        EXPECT_LE(b.lower, r.size) << name;
        listed.insert({r.match, r.ifDrawn, r.v});
    }
    // No other case of m < t has a published size.
    for (int m = 2; m <= 4; ++m)
        for (int t = m + 1; t <= 5; ++t)
            for (int v = 6; v <= 31; ++v)
                if (!listed.count({m, t, v})) {
                    EXPECT_FALSE(wheelBounds(v, m, t).best) << m << " if " << t << ", " << v;
                }
}

// The cases where the sets carried are still larger than the sizes they are held to, each with
// the size it is held to instead: the search has not reached the published sizes there
// (docs/wheels.md lists every case with both sizes and the gap).
struct Gap {
    int match;
    int ifDrawn;
    int v;
    int size;
};
constexpr Gap kShortOfPublished[] = {
    {2, 2, 28, 41},   {2, 2, 30, 49},   {2, 2, 31, 51},  {3, 3, 21, 160},  {3, 3, 27, 325},
    {3, 4, 18, 48},   {4, 4, 14, 233},  {4, 4, 15, 300}, {4, 4, 21, 1311}, {4, 4, 24, 2254},
    {4, 4, 25, 2780}, {4, 4, 31, 7006}, {4, 5, 16, 150},
};

const Gap* shortOfPublished(int m, int t, int v) {
    for (const Gap& g : kShortOfPublished)
        if (g.match == m && g.ifDrawn == t && g.v == v)
            return &g;
    return nullptr;
}

// Every set the program carries holds, and is as small as the sizes it is held to: for m = t the
// table's size up to 15 numbers and its proven minima, at most 5% above it from 16 numbers on;
// for m < t the sizes published, at most 5% or one line above them, the proven minima exactly;
// every guarantee is carried for every pool of 6 to 31 numbers.
TEST(WheelCarried, EveryCarriedSetHoldsAndIsSmall) {
    std::set<std::tuple<int, int, int>> carried;
    for (const CarriedSet& set : carriedSets()) {
        const WheelCase c{firstNumbers(set.v), set.match, set.ifDrawn};
        const std::vector<NumberMask> lines(set.lines.begin(), set.lines.end());
        const std::string name = std::to_string(set.match) + " if " + std::to_string(set.ifDrawn) +
                                 ", " + std::to_string(set.v);
        EXPECT_TRUE(verifyWheel(c, lines).holds) << name;
        const WheelBounds b = wheelBounds(set.v, set.match, set.ifDrawn);
        EXPECT_GE(static_cast<qint64>(lines.size()), b.lower) << name;
        const auto size = static_cast<int>(lines.size());
        if (const Gap* gap = shortOfPublished(set.match, set.ifDrawn, set.v)) {
            EXPECT_LE(size, gap->size) << name;
        } else if (b.best) {
            const int best = *b.best;
            if (b.bestProven || (set.match == set.ifDrawn && set.v <= 15))
                EXPECT_LE(size, best) << name;
            else if (set.match == set.ifDrawn)
                EXPECT_LE(size * 100, best * 105) << name;
            else
                EXPECT_TRUE(size <= best + 1 || size * 100 <= best * 105) << name;
        }
        carried.insert({set.match, set.ifDrawn, set.v});
    }
    for (int m = 2; m <= 4; ++m)
        for (int t = m; t <= 5; ++t)
            for (int v = 6; v <= kCarriedPoolMax; ++v)
                EXPECT_TRUE(carried.count({m, t, v})) << m << " if " << t << ", " << v;
}

TEST(WheelCarried, MappedOntoThePool) {
    const NumberMask pool = numbers({2, 5, 8, 11, 14, 17, 20, 23});
    const std::optional<std::vector<NumberMask>> lines = carriedWheel({pool, 3, 4});
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 3u);
    for (const NumberMask l : *lines)
        EXPECT_EQ(l & ~pool, 0u);
    EXPECT_TRUE(verifyWheel({pool, 3, 4}, *lines).holds);
    // Pools over 20 numbers are carried too.
    const std::optional<std::vector<NumberMask>> large = carriedWheel({firstNumbers(25), 3, 4});
    ASSERT_TRUE(large);
    EXPECT_TRUE(verifyWheel({firstNumbers(25), 3, 4}, *large).holds);
    EXPECT_FALSE(carriedWheel({firstNumbers(12), 4, 3}));
}

TEST(WheelSearch, FindsProvenSetsAndStops) {
    const WheelCase c{numbers({1, 4, 6, 9, 12, 15, 18, 21, 24, 27}), 3, 3};
    WheelSearchOptions options;
    options.seconds = 60;
    options.target = 17; // the proven minimum for ten numbers
    const std::atomic<bool> stop = false;
    int reports = 0;
    size_t last = SIZE_MAX;
    const std::vector<NumberMask> found =
        searchWheel(c, options, stop, [&](const WheelSearchProgress& p) {
            ++reports;
            EXPECT_LT(p.best.size(), last);
            last = p.best.size();
            EXPECT_TRUE(bruteForce(c, p.best).holds);
        });
    EXPECT_EQ(found.size(), 17u);
    EXPECT_GE(reports, 1);

    // Stopped before it begins: nothing, or a set that holds, and it returns.
    const std::atomic<bool> stopped = true;
    const std::vector<NumberMask> none =
        searchWheel({firstNumbers(31), 4, 4}, options, stopped, nullptr);
    EXPECT_TRUE(none.empty() || verifyWheel({firstNumbers(31), 4, 4}, none).holds);

    // Out of time before the first set: the greedy start is finished, proven and returned all
    // the same (with 31 numbers it takes longer than such a time).
    WheelSearchOptions brief;
    brief.seconds = 0.001;
    for (const WheelCase large :
         {WheelCase{firstNumbers(31), 3, 5}, WheelCase{firstNumbers(31), 2, 5},
          WheelCase{firstNumbers(31), 4, 5}}) {
        const std::vector<NumberMask> first = searchWheel(large, brief, stop, nullptr);
        ASSERT_FALSE(first.empty()) << large.match << " if " << large.ifDrawn;
        EXPECT_TRUE(verifyWheel(large, first).holds);
    }

    // Given a proven set and little time: that set at once, or a smaller one.
    const WheelCase twenty{firstNumbers(20), 3, 3};
    const std::optional<std::vector<NumberMask>> carried = carriedWheel(twenty);
    ASSERT_TRUE(carried);
    WheelSearchOptions onward = brief;
    onward.start = *carried;
    int shown = 0;
    const std::vector<NumberMask> on =
        searchWheel(twenty, onward, stop, [&](const WheelSearchProgress&) { ++shown; });
    EXPECT_GE(shown, 1);
    EXPECT_LE(on.size(), carried->size());
    EXPECT_TRUE(verifyWheel(twenty, on).holds);

    // Five of five: every five of the pool.
    EXPECT_EQ(searchWheel({firstNumbers(8), 5, 5}, options, stop, nullptr).size(), 56u);

    // With no time limit, reaching the target ends the search; the guard stops it only where it
    // would run on.
    options.seconds = 0;
    std::atomic<bool> guardStop = false;
    bool guardFired = false;
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread guard([&] {
        std::unique_lock held(lock);
        if (!ended.wait_for(held, std::chrono::minutes(2), [&] { return done; })) {
            guardFired = true;
            guardStop = true;
        }
    });
    const std::vector<NumberMask> untimed = searchWheel(c, options, guardStop, nullptr);
    {
        const std::lock_guard held(lock);
        done = true;
    }
    ended.notify_one();
    guard.join();
    EXPECT_FALSE(guardFired);
    EXPECT_EQ(untimed.size(), 17u);
}

TEST(WheelFind, CarriedOrSearchedAndProvenBeforeHandedOn) {
    const std::atomic<bool> stop = false;
    std::vector<int> found;
    std::vector<ProvenWheel> proven;
    WheelFindReports reports;
    reports.found = [&](int lines) { found.push_back(lines); };
    reports.proven = [&](const ProvenWheel& p) { proven.push_back(p); };

    // The carried set, at once.
    const WheelCase carried{firstNumbers(9), 3, 4};
    const std::optional<ProvenWheel> set = findWheel(carried, {}, stop, reports);
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->carried);
    EXPECT_TRUE(bruteForce(carried, set->lines).holds);
    EXPECT_EQ(found, std::vector<int>{static_cast<int>(set->lines.size())});
    ASSERT_EQ(proven.size(), 1u);
    EXPECT_EQ(proven[0].lines, set->lines);

    // Searched instead: each set handed on is proven and smaller than the one before, and the
    // search stops at the case's proven minimum.
    const WheelCase c{numbers({1, 4, 6, 9, 12, 15, 18, 21, 24, 27}), 3, 3};
    WheelFindOptions options;
    options.tryCarried = false;
    options.seconds = 60;
    found.clear();
    proven.clear();
    const std::optional<ProvenWheel> searched = findWheel(c, options, stop, reports);
    ASSERT_TRUE(searched);
    EXPECT_FALSE(searched->carried);
    EXPECT_EQ(searched->lines.size(), 17u);
    ASSERT_FALSE(proven.empty());
    EXPECT_EQ(proven.back().lines, searched->lines);
    for (size_t i = 0; i < proven.size(); ++i) {
        EXPECT_TRUE(proven[i].verdict.holds);
        EXPECT_TRUE(bruteForce(c, proven[i].lines).holds);
        if (i > 0) {
            EXPECT_LT(proven[i].lines.size(), proven[i - 1].lines.size());
        }
    }
    EXPECT_EQ(found.back(), 17);

    // With no one to hand sets to on the way, the last one is proven all the same.
    const std::optional<ProvenWheel> quiet = findWheel(c, options, stop);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->lines.size(), 17u);
    EXPECT_TRUE(bruteForce(c, quiet->lines).holds);
}

} // namespace
