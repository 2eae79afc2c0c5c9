#include "wheels/search.h"

#include "model/rules.h"
#include "wheels/check.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>

namespace sorabako {
namespace {

using Clock = std::chrono::steady_clock;
using Positions = std::uint32_t; // a set of positions 0..v-1 in the pool

// The ways of one case: the t-subsets of the pool's positions, each known by its rank in
// co-lexicographic order, and which ways a line covers.
class Ways {
public:
    Ways(int v, int m, int t) : v_(v), m_(m), t_(t) {
        binomial_.assign(static_cast<size_t>((v + 1) * (t + 1)), 0);
        for (int n = 0; n <= v; ++n)
            for (int k = 0; k <= t; ++k)
                binomial_[static_cast<size_t>(n * (t + 1) + k)] = choose(n, k);
        count_ = static_cast<int>(choose(v, t));
        masks_.resize(static_cast<size_t>(count_));
        std::vector<int> at(static_cast<size_t>(t));
        for (int i = 0; i < t; ++i)
            at[static_cast<size_t>(i)] = i;
        for (;;) {
            Positions mask = 0;
            for (const int p : at)
                mask |= Positions(1) << p;
            masks_[static_cast<size_t>(rank(mask))] = mask;
            int i = t - 1;
            while (i >= 0 && at[static_cast<size_t>(i)] == v - t + i)
                --i;
            if (i < 0)
                break;
            ++at[static_cast<size_t>(i)];
            for (int j = i + 1; j < t; ++j)
                at[static_cast<size_t>(j)] = at[static_cast<size_t>(j - 1)] + 1;
        }
    }

    int v() const { return v_; }
    int m() const { return m_; }
    int t() const { return t_; }
    int count() const { return count_; }
    Positions mask(int rank) const { return masks_[static_cast<size_t>(rank)]; }

    int rank(Positions way) const {
        int r = 0;
        for (int k = 1; way != 0; ++k) {
            const int p = std::countr_zero(way);
            way &= way - 1;
            r += static_cast<int>(binomial_[static_cast<size_t>(p * (t_ + 1) + k)]);
        }
        return r;
    }

    // Calls `f(rank)` for every way that shares m or more positions with the line.
    template <typename F> void forCovered(Positions line, F&& f) const {
        const Positions all = v_ == 32 ? ~Positions(0) : (Positions(1) << v_) - 1;
        const Positions rest = all & ~line;
        for (int i = m_; i <= std::min(t_, kNumbersDrawn); ++i)
            forSubsets(line, i, [&](Positions inLine) {
                forSubsets(rest, t_ - i, [&](Positions outside) { f(rank(inLine | outside)); });
            });
    }

private:
    // Every k-subset of `set`, as masks (Gosper's walk over the set's own positions).
    template <typename F> static void forSubsets(Positions set, int k, F&& f) {
        const int n = std::popcount(set);
        if (k < 0 || k > n)
            return;
        if (k == 0) {
            f(Positions(0));
            return;
        }
        int positions[32];
        int count = 0;
        for (Positions s = set; s != 0; s &= s - 1)
            positions[count++] = std::countr_zero(s);
        std::uint64_t pick = (std::uint64_t(1) << k) - 1;
        const std::uint64_t end = std::uint64_t(1) << n;
        while (pick < end) {
            Positions chosen = 0;
            for (std::uint64_t p = pick; p != 0; p &= p - 1)
                chosen |= Positions(1) << positions[std::countr_zero(p)];
            f(chosen);
            const std::uint64_t low = pick & (~pick + 1);
            const std::uint64_t ripple = pick + low;
            pick = (((ripple ^ pick) >> 2) / low) | ripple;
        }
    }

    int v_;
    int m_;
    int t_;
    int count_ = 0;
    std::vector<qint64> binomial_;
    std::vector<Positions> masks_;
};

// The best set found by any thread, shared.
struct Shared {
    std::mutex lock;
    std::vector<Positions> best; // empty: none yet
    int bestSize() {
        std::lock_guard guard(lock);
        return best.empty() ? INT32_MAX : static_cast<int>(best.size());
    }
};

// One thread's local search: simulated annealing over a fixed number of lines, minimising the
// ways left uncovered; each time none is left, the set is offered and one line is taken away.
class Walker {
public:
    Walker(const Ways& ways, std::uint64_t seed) : ways_(&ways), random_(seed) {
        cover_.assign(static_cast<size_t>(ways.count()), 0);
        where_.assign(static_cast<size_t>(ways.count()), -1);
        for (int r = 0; r < ways.count(); ++r)
            markUncovered(r);
    }

    void load(const std::vector<Positions>& lines) {
        for (const Positions line : lines)
            addLine(line);
    }

    // Lines added one at a time, each the best of a few random lines that cover a way still
    // uncovered, until every way is covered.
    void greedy(const std::atomic<bool>& stop) {
        const int v = ways_->v();
        while (!uncovered_.empty() && !stop.load(std::memory_order_relaxed)) {
            const Positions way = ways_->mask(uncovered_[pick(uncovered_.size())]);
            Positions best = 0;
            int bestGain = -1;
            for (int tries = 0; tries < 12; ++tries) {
                Positions line = randomSubset(way, ways_->m());
                while (std::popcount(line) < kNumbersDrawn)
                    line |= Positions(1) << pick(static_cast<size_t>(v));
                int gain = 0;
                ways_->forCovered(line,
                                  [&](int r) { gain += cover_[static_cast<size_t>(r)] == 0; });
                if (gain > bestGain) {
                    bestGain = gain;
                    best = line;
                }
            }
            addLine(best);
        }
    }

    bool covered() const { return uncovered_.empty(); }
    // The first `count` lines loaded stay as they are: a construction the search completes.
    void keep(size_t count) { kept_ = std::min(count, lines_.size()); }
    bool canDrop() const { return lines_.size() > kept_ + 1; }
    const std::vector<Positions>& lines() const { return lines_; }

    // Takes away the line whose loss uncovers the fewest ways.
    void dropOne() {
        size_t worst = kept_;
        int fewest = INT32_MAX;
        for (size_t i = kept_; i < lines_.size(); ++i) {
            int alone = 0;
            ways_->forCovered(lines_[i],
                              [&](int r) { alone += cover_[static_cast<size_t>(r)] == 1; });
            if (alone < fewest) {
                fewest = alone;
                worst = i;
            }
        }
        removeLine(lines_[worst]);
        lines_[worst] = lines_.back();
        lines_.pop_back();
    }

    // Some moves of the annealing; returns when every way is covered, the moves are spent or
    // `over` says so (asked every few moves: a move of a large case takes a while).
    template <typename Over> void anneal(int moves, Over&& over) {
        for (int i = 0; i < moves && !uncovered_.empty(); ++i) {
            if (i % 16 == 0 && over())
                return;
            step();
            temperature_ *= kCooling;
            if (temperature_ < kColdest)
                temperature_ = kHottest;
        }
    }

private:
    // A move worse by one way is taken e^(-1/T) of the time: about one time in 19 at the hottest,
    // one in 260 at the coldest; the temperature wanders slowly between the two.
    static constexpr double kHottest = 0.34;
    static constexpr double kColdest = 0.18;
    static constexpr double kCooling = 0.99999;

    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    Positions randomSubset(Positions set, int k) {
        Positions out = 0;
        for (int have = 0; have < k; ++have) {
            const Positions left = set & ~out;
            size_t skip = pick(static_cast<size_t>(std::popcount(left)));
            Positions s = left;
            while (skip-- > 0)
                s &= s - 1;
            out |= s & (~s + 1);
        }
        return out;
    }

    void markUncovered(int r) {
        where_[static_cast<size_t>(r)] = static_cast<int>(uncovered_.size());
        uncovered_.push_back(r);
    }
    void markCovered(int r) {
        const int at = where_[static_cast<size_t>(r)];
        const int last = uncovered_.back();
        uncovered_[static_cast<size_t>(at)] = last;
        where_[static_cast<size_t>(last)] = at;
        uncovered_.pop_back();
        where_[static_cast<size_t>(r)] = -1;
    }

    void addLine(Positions line) {
        lines_.push_back(line);
        cover(line);
    }
    void cover(Positions line) {
        ways_->forCovered(line, [&](int r) {
            if (cover_[static_cast<size_t>(r)]++ == 0)
                markCovered(r);
        });
    }
    void removeLine(Positions line) {
        ways_->forCovered(line, [&](int r) {
            if (--cover_[static_cast<size_t>(r)] == 0)
                markUncovered(r);
        });
    }

    // One move: an uncovered way, a line one number short of covering it, that number swapped
    // in for one of the line's numbers outside the way.
    void step() {
        const Positions way = ways_->mask(uncovered_[pick(uncovered_.size())]);
        const int need = ways_->m() - 1;
        size_t chosen = SIZE_MAX;
        size_t seen = 0;
        for (size_t i = kept_; i < lines_.size(); ++i)
            if (std::popcount(lines_[i] & way) == need && pick(++seen) == 0)
                chosen = i;
        Positions before;
        Positions after;
        if (chosen == SIZE_MAX) {
            chosen = kept_ + pick(lines_.size() - kept_);
            before = lines_[chosen];
            after = randomSubset(way, ways_->m());
            while (std::popcount(after) < kNumbersDrawn)
                after |= Positions(1) << pick(static_cast<size_t>(ways_->v()));
        } else {
            before = lines_[chosen];
            const Positions in = randomSubset(way & ~before, 1);
            const Positions out = randomSubset(before & ~way, 1);
            after = (before & ~out) | in;
        }
        const int was = static_cast<int>(uncovered_.size());
        removeLine(before);
        cover(after);
        const int delta = static_cast<int>(uncovered_.size()) - was;
        if (delta <= 0 || std::uniform_real_distribution<double>(0, 1)(random_) <
                              std::exp(-delta / temperature_)) {
            lines_[chosen] = after;
            return;
        }
        removeLine(after);
        cover(before);
    }

    const Ways* ways_;
    std::mt19937_64 random_;
    std::vector<std::uint32_t> cover_; // lines covering each way
    std::vector<int> uncovered_;       // the ways no line covers
    std::vector<int> where_;           // a way's place in uncovered_, or -1
    std::vector<Positions> lines_;
    double temperature_ = kHottest;
    size_t kept_ = 0;
};

std::vector<int> positionsOf(NumberMask pool) {
    std::vector<int> numbers;
    for (int n = 1; n <= kHighestNumber; ++n)
        if (pool >> n & 1u)
            numbers.push_back(n);
    return numbers;
}

std::vector<NumberMask> toNumbers(const std::vector<Positions>& lines,
                                  const std::vector<int>& numbers) {
    std::vector<NumberMask> out;
    out.reserve(lines.size());
    for (Positions line : lines) {
        NumberMask mask = 0;
        for (; line != 0; line &= line - 1)
            mask |= NumberMask(1) << numbers[static_cast<size_t>(std::countr_zero(line))];
        out.push_back(mask);
    }
    sortLines(out);
    return out;
}

std::vector<Positions> toPositions(const std::vector<NumberMask>& lines,
                                   const std::vector<int>& numbers) {
    std::vector<Positions> out;
    for (const NumberMask line : lines) {
        Positions p = 0;
        for (size_t i = 0; i < numbers.size(); ++i)
            if (line >> numbers[i] & 1u)
                p |= Positions(1) << i;
        out.push_back(p);
    }
    return out;
}

void offerToShared(Shared& shared, const std::vector<Positions>& lines) {
    std::lock_guard guard(shared.lock);
    if (shared.best.empty() || lines.size() < shared.best.size())
        shared.best = lines;
}

void walk(const Ways& ways, std::uint64_t seed, const std::vector<Positions>& start, size_t keep,
          Shared& shared, const std::atomic<bool>& stop, const std::atomic<bool>& done) {
    const auto over = [&] {
        return stop.load(std::memory_order_relaxed) || done.load(std::memory_order_relaxed);
    };
    Walker walker(ways, seed);
    // The greedy start is finished even when the time is up, so that there is always a set to
    // show; only the player's stop ends it early.
    if (start.empty())
        walker.greedy(stop);
    else
        walker.load(start);
    walker.keep(keep);
    while (!over()) {
        if (walker.covered()) {
            offerToShared(shared, walker.lines());
            if (!walker.canDrop())
                return;
            walker.dropOne();
        }
        // A walker behind the best set found elsewhere starts again from that set.
        const int best = shared.bestSize();
        if (static_cast<int>(walker.lines().size()) >= best) {
            std::vector<Positions> from;
            {
                std::lock_guard guard(shared.lock);
                from = shared.best;
            }
            walker = Walker(ways, seed += 0x9e3779b97f4a7c15ULL);
            walker.load(from);
            walker.keep(keep);
            continue;
        }
        walker.anneal(4096, over);
    }
    if (walker.covered())
        offerToShared(shared, walker.lines());
}

} // namespace

std::vector<NumberMask>
searchWheel(const WheelCase& c, const WheelSearchOptions& options, const std::atomic<bool>& stop,
            const std::function<void(const WheelSearchProgress&)>& improved) {
    if (!wheelCaseError(c).isEmpty())
        return {};
    const Clock::time_point began = Clock::now();
    const std::vector<int> numbers = positionsOf(c.pool);
    const int v = static_cast<int>(numbers.size());
    const auto seconds = [&] {
        return std::chrono::duration<double>(Clock::now() - began).count();
    };
    WheelSearchProgress progress;
    const auto offer = [&](std::vector<NumberMask> lines) {
        if (!progress.best.empty() && lines.size() >= progress.best.size())
            return;
        if (!verifyWheel(c, lines).holds)
            return;
        progress.best = std::move(lines);
        progress.seconds = seconds();
        if (improved)
            improved(progress);
    };
    if (!options.start.empty()) {
        if (options.startProven) {
            progress.best = options.start;
            if (improved)
                improved(progress);
        } else {
            offer(options.start);
        }
    }
    if (c.match == kNumbersDrawn) {
        // Five of five: every five of the pool is a line, and no fewer will do.
        std::vector<NumberMask> all;
        const Ways fives(v, kNumbersDrawn, kNumbersDrawn);
        for (int r = 0; r < fives.count(); ++r)
            all.push_back(fives.mask(r));
        offer(toNumbers(all, numbers));
        return progress.best;
    }
    const Ways ways(v, c.match, c.ifDrawn);
    Shared shared;
    // In the caller's order, so that the lines it keeps come first.
    if (!progress.best.empty())
        shared.best = toPositions(options.start, numbers);
    std::atomic<bool> done = false;
    const std::vector<Positions> start = shared.best;
    const int threads = std::max(1, options.threads);
    std::vector<std::thread> walkers;
    for (int i = 0; i < threads; ++i)
        walkers.emplace_back(walk, std::cref(ways),
                             options.seed * 1000003 + static_cast<unsigned>(i), std::cref(start),
                             static_cast<size_t>(std::max(0, options.keep)), std::ref(shared),
                             std::cref(stop), std::cref(done));
    // Each smaller set is proven before it is shown, but not more often than a few times a
    // second: early on the sets shrink a line at a time.
    Clock::time_point lastOffer = began;
    const auto reached = [&] {
        return options.target > 0 && !progress.best.empty() &&
               static_cast<int>(progress.best.size()) <= options.target;
    };
    size_t lastSize = 0;
    double lastChange = 0;
    const auto timeUp = [&] { return options.seconds > 0 && seconds() >= options.seconds; };
    for (;;) {
        // Woken in time for the end: the player's seconds are kept to within a few
        // milliseconds here, the walkers' last moves and the last proof after.
        const double left = options.seconds > 0 ? options.seconds - seconds() : 1;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(left, 0.0005, 0.02)));
        std::vector<Positions> best;
        {
            std::lock_guard guard(shared.lock);
            best = shared.best;
        }
        // The first set at once (the greedy start, or the one given); the smaller ones after
        // it a few times a second.
        if (!best.empty() &&
            (progress.best.empty() || Clock::now() - lastOffer >= std::chrono::milliseconds(250))) {
            offer(toNumbers(best, numbers));
            lastOffer = Clock::now();
        }
        if (best.size() != lastSize) {
            lastSize = best.size();
            lastChange = seconds();
        }
        if (stop.load() || reached() || timeUp() ||
            (options.stallSeconds > 0 && seconds() - lastChange >= options.stallSeconds))
            break;
    }
    done = true;
    for (std::thread& t : walkers)
        t.join();
    std::vector<Positions> last;
    {
        std::lock_guard guard(shared.lock);
        last = shared.best;
    }
    if (!last.empty())
        offer(toNumbers(last, numbers));
    return progress.best;
}

} // namespace sorabako
