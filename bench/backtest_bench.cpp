// 成績の検証 on the real history of 1,400 draws (tests/fixtures): the history's tests, one draw's
// exact chance for ten lines, and the walk of every maker with the list over the last 100, 500
// and all draws on two threads (the window's case), with its exact ranges.

#include "backtest/exactwins.h"
#include "backtest/historytests.h"
#include "backtest/walkforward.h"
#include "history/loader.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

using namespace sorabako;

const DrawTable& realHistory() {
    static const DrawTable table = [] {
        QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return DrawTable();
        return historyTable(QString::fromLatin1(file.readAll())); // the records are ASCII
    }();
    return table;
}

int lastDraw() {
    return realHistory().rowCount() - 1;
}

void BM_historyTests(benchmark::State& state) {
    fiveSetDistributions(); // worked out once per run of the program
    for (auto _ : state)
        benchmark::DoNotOptimize(historyTests(realHistory(), lastDraw()));
}
BENCHMARK(BM_historyTests)->Unit(benchmark::kMillisecond);

// The first 成績の検証 of a run counts these once.
void BM_fiveSetDistributions(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(countFiveSetDistributions());
}
BENCHMARK(BM_fiveSetDistributions)->Unit(benchmark::kMillisecond);

void BM_lineWinCounts(benchmark::State& state) {
    // Ten lines of one draw's walk: the latest ten draws' numbers.
    std::vector<NumberMask> lines;
    for (int n = lastDraw() - 9; n <= lastDraw(); ++n)
        lines.push_back(realHistory().row(n).main);
    for (auto _ : state)
        benchmark::DoNotOptimize(lineWinCounts(lines));
}
BENCHMARK(BM_lineWinCounts)->Unit(benchmark::kMicrosecond);

void BM_walkForward(benchmark::State& state) {
    WalkForwardSetup setup;
    setup.lastDraw = lastDraw();
    setup.firstDraw = std::max(1, setup.lastDraw - static_cast<int>(state.range(0)) + 1);
    setup.list = {realHistory().row(1).main, realHistory().row(2).main};
    setup.threads = 2;
    for (auto _ : state) {
        WalkForwardProgress progress;
        const WalkForwardReport report = walkForward(realHistory(), setup, progress);
        benchmark::DoNotOptimize(report.methods.data());
        ++setup.seed;
    }
    state.counters["draws"] = static_cast<double>(setup.lastDraw - setup.firstDraw + 1);
}
BENCHMARK(BM_walkForward)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
