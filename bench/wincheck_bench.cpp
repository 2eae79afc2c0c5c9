// The win check of ten rows and the past-win count of one combination over generated histories
// held in memory, so the figures leave file reading out (history_bench.cpp measures that).

#include "historygen.h"
#include "nullplatform.h"

#include "makers/blocks.h"
#include "makers/wincount.h"
#include "model/form1.h"
#include "wincheck/wincheck.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using namespace sorabako;

// Loads a generated history straight into the model, as `readtdata` would leave it.
void loadSample(Form1& form, int draws) {
    QStringList records;
    for (const QString& line : bench::sampleHistoryLines(draws, bench::kDefaultSeed))
        records.append(line.mid(line.indexOf(u'=') + 1));
    form.tdata = DrawTable(records);
    form.maxn = static_cast<int>(records.size()) - 1;
}

void fillTenRows(Form1& form) {
    const char* rows[10] = {" 1, 5, 9,14,22", " 2, 7,13,22,30", " 3, 8,15,21,28", " 4,10,17,24,31",
                            " 6,11,16,20,27", "12,18,19,25,29", " 1, 2, 3, 4, 5", "26,27,28,29,30",
                            " 9,12,15,18,21", " 7,14,21,28,31"};
    for (int i = 1; i <= 10; ++i)
        form.MSFlexGrid2.setText(i, 1, QString::fromLatin1(rows[i - 1]));
}

// `resultinit` and `winjudge`: the win check without reading the file or drawing the grid.
void BM_winCheck(benchmark::State& state) {
    bench::NullPlatform platform;
    Form1 form(platform);
    loadSample(form, static_cast<int>(state.range(0)));
    fillTenRows(form);
    for (auto _ : state) {
        resultinit(form);
        winjudge(form);
        benchmark::DoNotOptimize(form.MSFlexGrid1.text(1, 1));
    }
    state.counters["draws"] = static_cast<double>(*form.maxn);
}
BENCHMARK(BM_winCheck)
    ->Arg(1300)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The anchor the win check is held to: the plain loop that ANDs each row's mask with each
// draw's five and counts the bits, with the processor's popcount instruction, nothing stored.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("popcnt")))
#endif
int sharingCount(const std::array<NumberMask, 10>& rows, const std::vector<NumberMask>& mains) {
    int count = 0;
    for (const NumberMask row : rows)
        for (const NumberMask main : mains)
            count += __builtin_popcount(row & main) >= 3;
    return count;
}

void BM_andPopcountAnchor(benchmark::State& state) {
    bench::NullPlatform platform;
    Form1 form(platform);
    loadSample(form, static_cast<int>(state.range(0)));
    fillTenRows(form);
    std::array<NumberMask, 10> rows{};
    for (int r = 0; r < 10; ++r)
        for (const QString& n : form.MSFlexGrid2.text(r + 1, 1).split(u','))
            rows[static_cast<size_t>(r)] |= NumberMask(1) << n.trimmed().toInt();
    for (auto _ : state)
        benchmark::DoNotOptimize(sharingCount(rows, form.tdata.mains()));
}
BENCHMARK(BM_andPopcountAnchor)->Arg(100000)->Unit(benchmark::kMillisecond);

// One past-win count over every draw, field by field, as a one-off call does it.
void BM_wincountByText(benchmark::State& state) {
    bench::NullPlatform platform;
    Form1 form(platform);
    loadSample(form, static_cast<int>(state.range(0)));
    const QString text = QStringLiteral(" 2, 7,13,22,30");
    for (auto _ : state)
        benchmark::DoNotOptimize(countWinsByText(form.tdata, *form.maxn, text));
}
BENCHMARK(BM_wincountByText)->Arg(1300)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The makers' counter: built once per command, then asked for each candidate.
void BM_winCounterBuild(benchmark::State& state) {
    bench::NullPlatform platform;
    Form1 form(platform);
    loadSample(form, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        WinCounter counter(form.tdata, *form.maxn);
        benchmark::DoNotOptimize(counter.count(maskOf(Five{2, 7, 13, 22, 30})));
    }
}
BENCHMARK(BM_winCounterBuild)->Arg(1300)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_winCounterEveryCombination(benchmark::State& state) {
    bench::NullPlatform platform;
    Form1 form(platform);
    loadSample(form, 20000);
    const WinCounter counter(form.tdata, *form.maxn);
    for (auto _ : state) {
        long long total = 0;
        forEachCombination([&](NumberMask c) { total += counter.count(c); });
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_winCounterEveryCombination)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
