// 組合せ保証: a carried set shown (looked up, mapped onto the pool and proven by both
// checkers); the proof alone of the largest cases (every five of 31 numbers against the lines;
// every four of 31 against about 7,000 lines); and the time to the first proven set of a case the
// program does not carry; and the player's seconds kept when a carried set is searched on from.

#include "wheels/carried.h"
#include "wheels/check.h"
#include "wheels/search.h"

#include <benchmark/benchmark.h>

#include <map>
#include <tuple>

namespace {

using namespace sorabako;

NumberMask firstNumbers(int v) {
    return ((NumberMask(1) << v) - 1) << 1;
}

// A proven set of a case, found once per run (a few seconds of search).
const std::vector<NumberMask>& foundSet(const WheelCase& c) {
    static std::map<std::tuple<NumberMask, int, int>, std::vector<NumberMask>> found;
    std::vector<NumberMask>& lines = found[{c.pool, c.match, c.ifDrawn}];
    if (lines.empty()) {
        WheelSearchOptions options;
        options.seconds = 3;
        const std::atomic<bool> stop = false;
        lines = searchWheel(c, options, stop, nullptr);
    }
    return lines;
}

void BM_carriedShown(benchmark::State& state) {
    const WheelCase c{firstNumbers(static_cast<int>(state.range(0))),
                      static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    std::size_t lines = 0;
    for (auto _ : state) {
        const std::optional<std::vector<NumberMask>> set = carriedWheel(c);
        if (!set || !verifyWheel(c, *set).holds)
            state.SkipWithError("no proven carried set");
        lines = set ? set->size() : 0;
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_carriedShown)
    ->Args({20, 4, 4})
    ->Args({20, 4, 5})
    ->Args({20, 3, 5})
    ->Unit(benchmark::kMillisecond);

void BM_proofOfLargest(benchmark::State& state) {
    const WheelCase c{firstNumbers(31), static_cast<int>(state.range(0)),
                      static_cast<int>(state.range(1))};
    const std::vector<NumberMask>& lines = foundSet(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(verifyWheel(c, lines).holds);
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["ways"] = static_cast<double>(wheelWays(c));
}
BENCHMARK(BM_proofOfLargest)
    ->Args({3, 5})
    ->Args({4, 5})
    ->Args({4, 4})
    ->Unit(benchmark::kMillisecond);

void BM_firstProvenSet(benchmark::State& state) {
    const WheelCase c{firstNumbers(31), static_cast<int>(state.range(0)),
                      static_cast<int>(state.range(1))};
    std::size_t lines = 0;
    for (auto _ : state) {
        WheelSearchOptions options;
        options.seconds = 0;
        // The first set reported stops the search (the report sets `first`, which the search
        // watches as its stop flag): the time to it is what the player waits.
        std::atomic<bool> first = false;
        lines = 0;
        std::vector<NumberMask> got =
            searchWheel(c, options, first, [&](const WheelSearchProgress& p) {
                lines = p.best.size();
                first = true;
            });
        benchmark::DoNotOptimize(got);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_firstProvenSet)
    ->Args({4, 4})
    ->Args({4, 5})
    ->Args({3, 5})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The player's seconds: a carried set of 31 numbers searched on from for one second, to the
// proven set returned. `--seconds S` ends within S + 0.2 s when this stays under 1.2 s, with the
// program's start and the last proof (BM_carriedShown) on top.
void BM_searchOnForOneSecond(benchmark::State& state) {
    const WheelCase c{firstNumbers(31), static_cast<int>(state.range(0)),
                      static_cast<int>(state.range(1))};
    const std::optional<std::vector<NumberMask>> carried = carriedWheel(c);
    for (auto _ : state) {
        WheelSearchOptions options;
        options.seconds = 1;
        options.start = carried.value_or(std::vector<NumberMask>{});
        const std::atomic<bool> stop = false;
        benchmark::DoNotOptimize(searchWheel(c, options, stop, nullptr));
    }
}
BENCHMARK(BM_searchOnForOneSecond)
    ->Args({2, 5})
    ->Args({3, 5})
    ->Args({4, 5})
    ->Args({4, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
BENCHMARK_MAIN();
