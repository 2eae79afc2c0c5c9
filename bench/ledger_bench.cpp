// 購入の記録, 収支 and 当選確率: the odds of ten lines counted over every set of five numbers;
// 20,000 recorded lines settled against 1,400 draws; and 収支 opened on a start folder whose
// ledger holds 1,000 purchases of ten lines (reading the ledger and the history, settling,
// the totals and the expected counts), as the window does.

#include "historygen.h"

#include "analysis/balance.h"
#include "analysis/ledger.h"
#include "analysis/odds.h"
#include "model/historyfile.h"
#include "model/programfiles.h"
#include "platform/textfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace sorabako;

NumberMask maskOf(const std::array<int, 5>& numbers) {
    NumberMask m = 0;
    for (const int n : numbers)
        m |= NumberMask(1) << n;
    return m;
}

// `purchases` purchases of ten lines each, one draw each, over the draws 1..1,400.
QStringList ledgerLines(int purchases) {
    bench::SplitMix64 rng(bench::kDefaultSeed);
    QStringList lines{kLedgerHeader};
    for (int p = 1; p <= purchases; ++p)
        for (int row = 0; row < 10; ++row) {
            PurchaseLine line;
            line.purchase = p;
            line.firstDraw = 1 + (p - 1) % 1400;
            line.row = QChar(u'A' + row);
            line.numbers = maskOf(bench::sampleDraw(rng).main);
            line.recorded = QStringLiteral("2026/12/13 15:50");
            lines.append(purchaseLineText(line));
        }
    return lines;
}

DrawTable historyTable(int draws) {
    QStringList records;
    for (const QString& line : bench::sampleHistoryLines(draws, bench::kDefaultSeed))
        records.append(line.mid(line.indexOf(u'=') + 1));
    return DrawTable(records);
}

void BM_oddsOfTenLines(benchmark::State& state) {
    bench::SplitMix64 rng(bench::kDefaultSeed);
    std::vector<OddsLine> lines;
    for (int row = 0; row < 10; ++row)
        lines.push_back({QChar(u'A' + row), maskOf(bench::sampleDraw(rng).main)});
    for (auto _ : state) {
        const Odds odds = computeOdds(lines);
        benchmark::DoNotOptimize(odds.anyPrize);
    }
}
BENCHMARK(BM_oddsOfTenLines)->Unit(benchmark::kMillisecond);

void BM_settle20000Lines(benchmark::State& state) {
    const Ledger ledger = parseLedger(ledgerLines(2'000));
    const DrawTable table = historyTable(1'400);
    for (auto _ : state) {
        const std::vector<DrawBalance> rows = settle(ledger, table);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_settle20000Lines)->Unit(benchmark::kMillisecond);

void BM_openBalance1000Purchases(benchmark::State& state) {
    QTemporaryDir dir;
    bench::writeSampleHistory(QDir(dir.path()).filePath(kHistoryFileName), 1'400);
    writeTextLines(QDir(dir.path()).filePath(kLedgerFileName), ledgerLines(1'000));
    for (auto _ : state) {
        const BalanceModel model = openBalance(dir.path());
        benchmark::DoNotOptimize(model.rows.data());
    }
}
BENCHMARK(BM_openBalance1000Purchases)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
