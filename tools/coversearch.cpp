// The long offline search for the wheels the program carries: simulated annealing after Nurmela
// and Östergård over sets of lines that a cyclic group maps onto themselves. The numbers are
// taken in cycles of n (1..n, n+1..2n, ...; those past the last whole cycle stay) and each cycle
// is turned by x -> x + 1 at once; a set is a list of lines, each standing for all its turns, so
// the search has about n times fewer unknowns (n = 1: every line on its own, the plain search). The
// cost is the number of ways left uncovered; a move takes an uncovered way and changes one number
// of a line (any turn of it) that holds m - 1 of the way's numbers, so that it holds m. Each time
// no way is left, the set is saved and one line dropped.
//
//   sorabako-coversearch M T V N SECONDS SEED DIR
//
// Keeps the smallest set in DIR/M-T-V.txt (one line of five numbers a row), written only when
// smaller than what the file holds and only after counting every way; with N = 1 the search
// starts from that file. `sorabako-wheelsearch src/wheels/carriedsets.cpp take DIR` proves the
// sets again with the program's own checkers and takes the smaller ones into the carried data.
// HOT, COLD and ROUND in the environment change the temperatures and the round (see main).
//
// Standalone on purpose: it builds in seconds with any compiler, so that it can run for hours
// on a machine that does not build the program.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Mask = std::uint32_t; // positions 0..v-1

long long choose(int n, int k) {
    if (k < 0 || k > n)
        return 0;
    long long r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

struct Case {
    int m, t, v, n;
};

class Search {
public:
    Search(Case c, std::uint64_t seed) : c_(c), random_(seed) {
        for (int a = 0; a <= c.v; ++a)
            for (int b = 0; b <= 5; ++b)
                binomial_[a][b] = choose(a, b);
        const long long ways = choose(c.v, c.t);
        orbitOf_.assign(static_cast<size_t>(ways), -1);
        std::vector<Mask> all;
        forSubsets(full(), c.t, [&](Mask w) { all.push_back(w); });
        for (const Mask w : all) {
            const long long r = rank(w);
            if (orbitOf_[static_cast<size_t>(r)] >= 0)
                continue;
            const int id = static_cast<int>(orbitSize_.size());
            int size = 0;
            for (int g = 0; g < std::max(1, c.n); ++g) {
                const long long s = rank(turn(w, g));
                if (orbitOf_[static_cast<size_t>(s)] < 0) {
                    orbitOf_[static_cast<size_t>(s)] = id;
                    ++size;
                }
            }
            orbitSize_.push_back(size);
            orbitWay_.push_back(w);
        }
        // Each line's orbits are kept once worked out, where they fit in memory: the moves
        // then cost a merge of two short lists instead of walking the subsets again.
        const long long lines = choose(c.v, 5);
        long long perLine = 0;
        for (int i = c.m; i <= std::min(c.t, 5); ++i)
            perLine += choose(5, i) * choose(c.v - 5, c.t - i);
        if (lines * perLine <= 30'000'000LL)
            known_.assign(static_cast<size_t>(lines), {});
        cover_.assign(orbitSize_.size(), 0);
        where_.assign(orbitSize_.size(), -1);
        stamp_.assign(orbitSize_.size(), 0);
        for (int id = 0; id < static_cast<int>(orbitSize_.size()); ++id)
            markUncovered(id);
    }

    Mask full() const { return c_.v == 32 ? ~Mask(0) : (Mask(1) << c_.v) - 1; }

    // The numbers in cycles of n (1..n, n+1..2n, ...), each turned by g; those past the last
    // whole cycle stay.
    Mask turn(Mask x, int g) const {
        if (c_.n <= 1 || g == 0)
            return x;
        const Mask low = c_.n == 32 ? ~Mask(0) : (Mask(1) << c_.n) - 1;
        Mask out = 0;
        int at = 0;
        for (; at + c_.n <= c_.v; at += c_.n) {
            const Mask l = (x >> at) & low;
            out |= ((((l << g) | (l >> (c_.n - g))) & low) << at);
        }
        return out | (x & ~((Mask(1) << at) - 1));
    }

    // Every turn of the lines, without repeats: the set as the player gets it.
    std::vector<Mask> expand() const {
        std::set<Mask> out;
        for (const Mask b : blocks_)
            for (int g = 0; g < std::max(1, c_.n); ++g)
                out.insert(turn(b, g));
        return {out.begin(), out.end()};
    }
    size_t lineCount() const { return expand().size(); }

    void add(Mask b) {
        blocks_.push_back(b);
        apply(b, +1);
    }

    void greedy() {
        while (!uncovered_.empty()) {
            const Mask way = orbitWay_[static_cast<size_t>(uncovered_[pick(uncovered_.size())])];
            Mask best = 0;
            long long bestGain = -1;
            for (int tries = 0; tries < 16; ++tries) {
                const Mask b = randomLineThrough(way);
                long long gain = 0;
                covered(b, [&](int id) {
                    if (cover_[static_cast<size_t>(id)] == 0)
                        gain += orbitSize_[static_cast<size_t>(id)];
                });
                if (gain > bestGain) {
                    bestGain = gain;
                    best = b;
                }
            }
            add(best);
        }
    }

    bool done() const { return uncovered_.empty(); }
    const std::vector<Mask>& blocks() const { return blocks_; }

    // Drops the line whose loss uncovers the fewest ways.
    void dropOne() {
        size_t worst = 0;
        long long fewest = -1;
        for (size_t i = 0; i < blocks_.size(); ++i) {
            long long alone = 0;
            covered(blocks_[i], [&](int id) {
                if (cover_[static_cast<size_t>(id)] == 1)
                    alone += orbitSize_[static_cast<size_t>(id)];
            });
            if (fewest < 0 || alone < fewest) {
                fewest = alone;
                worst = i;
            }
        }
        apply(blocks_[worst], -1);
        blocks_[worst] = blocks_.back();
        blocks_.pop_back();
    }

    long long uncoveredWays() const { return uncoveredWays_; }

    // One move at temperature `temp` (in ways of one full turn).
    void step(double temp) {
        if (blind_) {
            // Any line, any number out for any number in.
            const size_t chosen = pick(blocks_.size());
            const Mask before = blocks_[chosen];
            const Mask after = (before & ~randomOf(before)) | randomOf(full() & ~before);
            const double delta = static_cast<double>(change(before, after)) / std::max(1, c_.n);
            if (delta <= 0 || unit_(random_) < std::exp(-delta / temp)) {
                apply(before, -1);
                apply(after, +1);
                blocks_[chosen] = after;
            }
            return;
        }
        const Mask way = orbitWay_[static_cast<size_t>(uncovered_[pick(uncovered_.size())])];
        size_t chosen = SIZE_MAX;
        Mask turned = 0;
        size_t seen = 0;
        const int n = std::max(1, c_.n);
        for (size_t i = 0; i < blocks_.size(); ++i)
            for (int g = 0; g < n; ++g) {
                const Mask b = turn(blocks_[i], g);
                if (std::popcount(b & way) == c_.m - 1 && pick(++seen) == 0) {
                    chosen = i;
                    turned = b;
                }
            }
        Mask after;
        if (chosen == SIZE_MAX) {
            chosen = pick(blocks_.size());
            after = randomLineThrough(way);
        } else {
            const Mask in = randomOf(way & ~turned);
            const Mask out = randomOf(turned & ~way);
            after = (turned & ~out) | in;
        }
        const Mask before = blocks_[chosen];
        const double delta = static_cast<double>(change(before, after)) / n;
        if (delta <= 0 || unit_(random_) < std::exp(-delta / temp)) {
            apply(before, -1);
            apply(after, +1);
            blocks_[chosen] = after;
        }
    }

    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

private:
    long long rank(Mask w) const {
        long long r = 0;
        for (int k = 1; w != 0; ++k) {
            r += binomial_[std::countr_zero(w)][k];
            w &= w - 1;
        }
        return r;
    }

    template <typename F> static void forSubsets(Mask set, int k, F&& f) {
        const int count = std::popcount(set);
        if (k < 0 || k > count)
            return;
        if (k == 0) {
            f(Mask(0));
            return;
        }
        int at[32];
        int c = 0;
        for (Mask s = set; s != 0; s &= s - 1)
            at[c++] = std::countr_zero(s);
        std::uint64_t p = (std::uint64_t(1) << k) - 1;
        const std::uint64_t end = std::uint64_t(1) << count;
        while (p < end) {
            Mask chosen = 0;
            for (std::uint64_t q = p; q != 0; q &= q - 1)
                chosen |= Mask(1) << at[std::countr_zero(q)];
            f(chosen);
            const std::uint64_t low = p & (~p + 1);
            const std::uint64_t ripple = p + low;
            p = (((ripple ^ p) >> 2) / low) | ripple;
        }
    }

    // Every orbit of ways the line's turns cover, each once.
    template <typename F> void covered(Mask line, F&& f) {
        ++stampNow_;
        const Mask rest = full() & ~line;
        for (int i = c_.m; i <= std::min(c_.t, 5); ++i)
            forSubsets(line, i, [&](Mask in) {
                forSubsets(rest, c_.t - i, [&](Mask out) {
                    const int id = orbitOf_[static_cast<size_t>(rank(in | out))];
                    if (stamp_[static_cast<size_t>(id)] != stampNow_) {
                        stamp_[static_cast<size_t>(id)] = stampNow_;
                        f(id);
                    }
                });
            });
    }

    // The orbits a line covers, sorted; worked out once per line where they are kept.
    const std::vector<int>& orbitsOf(Mask line) {
        if (known_.empty()) {
            scratch_.clear();
            covered(line, [&](int id) { scratch_.push_back(id); });
            std::sort(scratch_.begin(), scratch_.end());
            return scratch_;
        }
        std::vector<int>& ids = known_[static_cast<size_t>(rank(line))];
        if (ids.empty()) {
            covered(line, [&](int id) { ids.push_back(id); });
            std::sort(ids.begin(), ids.end());
        }
        return ids;
    }

    // How many more ways would be left uncovered with `after` in place of `before`.
    long long change(Mask before, Mask after) {
        // Kept lists stay where they are; a list worked out on the spot is copied, since the
        // next one reuses its place.
        std::vector<int> copied;
        const std::vector<int>* kept = &orbitsOf(before);
        if (known_.empty()) {
            copied = *kept;
            kept = &copied;
        }
        const std::vector<int>& lost = *kept;
        const std::vector<int>& gained = orbitsOf(after);
        long long delta = 0;
        size_t i = 0, j = 0;
        while (i < lost.size() || j < gained.size()) {
            if (j == gained.size() || (i < lost.size() && lost[i] < gained[j])) {
                if (cover_[static_cast<size_t>(lost[i])] == 1)
                    delta += orbitSize_[static_cast<size_t>(lost[i])];
                ++i;
            } else if (i == lost.size() || gained[j] < lost[i]) {
                if (cover_[static_cast<size_t>(gained[j])] == 0)
                    delta -= orbitSize_[static_cast<size_t>(gained[j])];
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        return delta;
    }

    void apply(Mask line, int sign) {
        for (const int id : orbitsOf(line)) {
            std::uint32_t& n = cover_[static_cast<size_t>(id)];
            if (sign > 0) {
                if (n++ == 0) {
                    markCovered(id);
                }
            } else if (--n == 0) {
                markUncovered(id);
            }
        }
    }

    void markUncovered(int id) {
        where_[static_cast<size_t>(id)] = static_cast<int>(uncovered_.size());
        uncovered_.push_back(id);
        uncoveredWays_ += orbitSize_[static_cast<size_t>(id)];
    }
    void markCovered(int id) {
        const int at = where_[static_cast<size_t>(id)];
        const int last = uncovered_.back();
        uncovered_[static_cast<size_t>(at)] = last;
        where_[static_cast<size_t>(last)] = at;
        uncovered_.pop_back();
        where_[static_cast<size_t>(id)] = -1;
        uncoveredWays_ -= orbitSize_[static_cast<size_t>(id)];
    }

    Mask randomOf(Mask set) {
        size_t skip = pick(static_cast<size_t>(std::popcount(set)));
        while (skip-- > 0)
            set &= set - 1;
        return set & (~set + 1);
    }
    Mask randomLineThrough(Mask way) {
        Mask line = 0;
        for (int i = 0; i < c_.m; ++i)
            line |= randomOf(way & ~line);
        while (std::popcount(line) < 5)
            line |= randomOf(full() & ~line);
        return line;
    }

    Case c_;
    std::mt19937_64 random_;
    std::uniform_real_distribution<double> unit_{0, 1};
    long long binomial_[33][6] = {};
    std::vector<int> orbitOf_;
    std::vector<int> orbitSize_;
    std::vector<Mask> orbitWay_;
    std::vector<std::uint32_t> cover_;
    std::vector<int> uncovered_;
    std::vector<int> where_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t stampNow_ = 0;
    long long uncoveredWays_ = 0;
    std::vector<Mask> blocks_;
    std::vector<std::vector<int>> known_; // by the line's rank among the sets of five
    std::vector<int> scratch_;

public:
    bool blind_ = false; // BLIND=1: moves not led by an uncovered way
};

std::string fileFor(const std::string& dir, int m, int t, int v) {
    return dir + "/" + std::to_string(m) + "-" + std::to_string(t) + "-" + std::to_string(v) +
           ".txt";
}

// The set a file holds (lines of five numbers 1..v), or nothing.
std::vector<Mask> readSet(const std::string& path) {
    std::ifstream in(path);
    std::vector<Mask> lines;
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#')
            continue;
        std::istringstream numbers(row);
        Mask line = 0;
        int x = 0;
        int count = 0;
        while (numbers >> x) {
            if (x < 1 || x > 32)
                return {};
            line |= Mask(1) << (x - 1);
            ++count;
        }
        if (count != 5 || std::popcount(line) != 5)
            return {};
        lines.push_back(line);
    }
    return lines;
}

// Every way counted against every line: nothing is written that does not hold.
bool holds(const Case& c, const std::vector<Mask>& lines) {
    std::vector<int> at(static_cast<size_t>(c.t));
    for (int i = 0; i < c.t; ++i)
        at[static_cast<size_t>(i)] = i;
    for (;;) {
        Mask way = 0;
        for (const int p : at)
            way |= Mask(1) << p;
        bool ok = false;
        for (const Mask l : lines)
            if (std::popcount(l & way) >= c.m) {
                ok = true;
                break;
            }
        if (!ok)
            return false;
        int i = c.t - 1;
        while (i >= 0 && at[static_cast<size_t>(i)] == c.v - c.t + i)
            --i;
        if (i < 0)
            return true;
        ++at[static_cast<size_t>(i)];
        for (int j = i + 1; j < c.t; ++j)
            at[static_cast<size_t>(j)] = at[static_cast<size_t>(j - 1)] + 1;
    }
}

// Writes the set if it holds and is smaller than the file's; true when written.
bool keep(const Case& c, const std::string& dir, std::vector<Mask> lines, const char* how) {
    const std::string path = fileFor(dir, c.m, c.t, c.v);
    const std::vector<Mask> earlier = readSet(path);
    if (!earlier.empty() && earlier.size() <= lines.size())
        return false;
    if (!holds(c, lines)) {
        std::fprintf(stderr, "%d if %d, %d: a set that does not hold (not written)\n", c.m, c.t,
                     c.v);
        return false;
    }
    std::sort(lines.begin(), lines.end());
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp);
        out << "# " << c.m << " if " << c.t << ", " << c.v << " numbers: " << lines.size()
            << " lines (" << how << ")\n";
        for (const Mask l : lines) {
            const char* sep = "";
            for (Mask s = l; s != 0; s &= s - 1) {
                out << sep << std::countr_zero(s) + 1;
                sep = " ";
            }
            out << '\n';
        }
        if (!out)
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: %s M T V N SECONDS SEED DIR\n", argv[0]);
        return 2;
    }
    const Case c{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const double seconds = std::atof(argv[5]);
    const std::uint64_t seed = std::strtoull(argv[6], nullptr, 10);
    const std::string dir = argv[7];
    if (c.m < 2 || c.m > c.t || c.t > 5 || c.v < 6 || c.v > 31 || c.n < 1 || c.n > c.v) {
        std::fprintf(stderr, "bad case\n");
        return 2;
    }
    // Processor seconds, not the clock's: at the lowest priority on a busy machine the budget
    // still buys the same search.
    const auto elapsed = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    Search search(c, seed);
    search.blind_ = std::getenv("BLIND") && std::atoi(std::getenv("BLIND")) != 0;
    std::vector<Mask> start = c.n == 1 ? readSet(fileFor(dir, c.m, c.t, c.v)) : std::vector<Mask>{};
    if (!start.empty() && holds(c, start)) {
        for (const Mask l : start)
            search.add(l);
    } else {
        search.greedy();
    }
    // TARGET=b: straight down to b lines, the search then at that size.
    if (const char* target = std::getenv("TARGET"))
        while (search.blocks().size() > static_cast<size_t>(std::max(1, std::atoi(target))))
            search.dropOne();
    const std::vector<Mask> before = readSet(fileFor(dir, c.m, c.t, c.v));
    size_t best = before.empty() ? SIZE_MAX : before.size();
    // The temperature falls from hot to cold over a round of moves and starts again; a round
    // grows with the number of unknowns.
    const double hot = std::getenv("HOT") ? std::atof(std::getenv("HOT")) : 0.25;
    const double cold = std::getenv("COLD") ? std::atof(std::getenv("COLD")) : 0.08;
    const long long round = (std::getenv("ROUND") ? std::atoll(std::getenv("ROUND")) : 5000LL) *
                            static_cast<long long>(search.blocks().size());
    const double cooling = std::pow(cold / hot, 1.0 / static_cast<double>(round));
    double temp = hot;
    // ONCE=1: one slow fall from hot to cold over the whole budget, never heated again (a line
    // dropped after a cover keeps the temperature): for the cases where heating again undoes
    // what the round found.
    const bool once = std::getenv("ONCE") && std::atoi(std::getenv("ONCE")) != 0;
    const double started = elapsed();
    long long moves = 0;
    long long leastLeft = search.uncoveredWays();
    while (elapsed() < seconds) {
        if (search.done()) {
            const size_t lines = search.lineCount();
            if (lines < best &&
                keep(c, dir, search.expand(),
                     ("turns of " + std::to_string(c.n) + ", seed " + std::to_string(seed))
                         .c_str())) {
                best = lines;
                std::printf("%d if %d, %d numbers, turns of %d: %zu lines after %.0f s\n", c.m, c.t,
                            c.v, c.n, lines, elapsed());
                std::fflush(stdout);
            }
            if (search.blocks().size() <= 1)
                break;
            search.dropOne();
            leastLeft = search.uncoveredWays();
            if (!once)
                temp = hot;
            continue;
        }
        if (once)
            temp = hot *
                   std::pow(cold / hot, (elapsed() - started) / std::max(1e-9, seconds - started));
        for (int i = 0; i < 256 && !search.done(); ++i) {
            search.step(temp);
            leastLeft = std::min(leastLeft, search.uncoveredWays());
            if (once)
                continue;
            temp *= cooling;
            if (temp < cold)
                temp = hot;
        }
        moves += 256;
    }
    std::printf("%d if %d, %d numbers, turns of %d: best %zu (%lld moves, %.0f s; at %zu lines, "
                "%lld ways at the least left)\n",
                c.m, c.t, c.v, c.n, best, moves, elapsed(), search.blocks().size(), leastLeft);
    return 0;
}
