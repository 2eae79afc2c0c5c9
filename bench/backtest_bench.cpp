// 成績の検証 on the real history of 1,400 draws (tests/fixtures): the history's tests, one draw's
// exact chance for ten lines, and the walk of every maker with the list over the last 100, 500
// and all draws on two threads (the window's case), with its exact ranges; then the same with the
// real prize results of draws 1-1,353 brought in, so that 人気の少ない組合せ walks too.

#include "backtest/exactwins.h"
#include "backtest/historytests.h"
#include "backtest/walkforward.h"
#include "history/loader.h"

#include <QFile>
#include <QStringList>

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

// The real prize results as tousenkin.txt would hold them: 口数 and 賞金 tier by tier.
const std::map<int, PrizeRecord>& realPrizes() {
    static const std::map<int, PrizeRecord> prizes = [] {
        std::map<int, PrizeRecord> out;
        QFile csv(QStringLiteral(SORABAKO_FIXTURES "/real-prizes-1353.csv"));
        if (!csv.open(QIODevice::ReadOnly))
            return out;
        const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const auto figure = [](const QString& text) -> std::optional<qint64> {
            bool ok = false;
            const qint64 value = text.trimmed().toLongLong(&ok);
            return ok ? std::optional<qint64>(value) : std::nullopt;
        };
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QStringList f = rows[i].trimmed().split(u',');
            if (f.size() < 16)
                continue;
            PrizeRecord r;
            r.draw = f[0].toInt();
            for (int t = 1; t <= kTiers; ++t) {
                r.winners[static_cast<size_t>(t)] = figure(f[7 + t]);
                r.amounts[static_cast<size_t>(t)] = figure(f[11 + t]);
            }
            out[r.draw] = r;
        }
        return out;
    }();
    return prizes;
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
    if (state.range(1) != 0)
        setup.imported = realPrizes();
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
    ->ArgNames({"draws", "prizes"})
    ->ArgsProduct({{100, 500, 1400}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
