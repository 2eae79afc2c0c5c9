// 購入の記録, 収支 and 当選確率: the odds of ten lines counted over every set of five numbers, and
// of a set of 1,000 or 6,595 lines from a pool of 20 numbers with the counts by pool hits;
// 20,000 recorded lines settled against 1,400 draws; and 収支 opened on a start folder whose
// ledger holds 1,000 purchases of ten lines (reading the ledger and the history, settling,
// the totals and the expected counts), as the window does.

#include "historygen.h"

#include "model/historyfile.h"
#include "model/programfiles.h"
#include "platform/savefile.h"
#include "platform/textfile.h"
#include "purchases/balance.h"
#include "purchases/ledger.h"
#include "purchases/odds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <bit>
#include <set>

#include <fcntl.h>
#include <unistd.h>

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

// As many different lines as the argument, each five of the numbers 1..20, as a set for a pool
// of 20 numbers holds them.
void BM_oddsOfASet(benchmark::State& state) {
    bench::SplitMix64 rng(bench::kDefaultSeed);
    const NumberMask pool = 0x1FFFFE; // 1..20
    std::set<NumberMask> masks;
    while (masks.size() < static_cast<size_t>(state.range(0))) {
        NumberMask line = 0;
        while (std::popcount(line) < 5)
            line |= NumberMask(1) << (1 + rng.below(20));
        masks.insert(line);
    }
    std::vector<OddsLine> lines;
    for (const NumberMask m : masks)
        lines.push_back({QChar(), m});
    for (auto _ : state) {
        const Odds odds = computeOdds(lines, kDefaultLinePrice, pool);
        benchmark::DoNotOptimize(odds.byPoolHits[5].anyPrize);
    }
}
BENCHMARK(BM_oddsOfASet)->Arg(1'000)->Arg(6'595)->Unit(benchmark::kMillisecond);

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

// A ledger of about 100 MB: 180,000 purchases of ten lines, in the program's own CP932 and CR LF.
const QByteArray& largeLedgerBytes() {
    static const QByteArray bytes = [] {
        QString text;
        for (const QString& line : ledgerLines(180'000))
            text += line + QStringLiteral("\r\n");
        return encodeText(text).value();
    }();
    return bytes;
}

// 購入の記録's OK on the large ledger: ten lines appended, as safely as every save (the file is
// whole before and after, whatever happens in between).
void BM_appendToLargeLedger(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(kLedgerFileName);
    (void)saveFile(path, largeLedgerBytes());
    QByteArray expected = largeLedgerBytes();
    QStringList lines = ledgerLines(1);
    lines.removeFirst();
    for (auto _ : state) {
        const LedgerAppend appended = appendLedgerLines(path, lines, expected);
        if (!appended.error.isEmpty())
            state.SkipWithError(appended.error.toStdString().c_str());
        state.PauseTiming();
        expected = readFileBytes(path).bytes;
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(expected.size()) / 1e6;
}
BENCHMARK(BM_appendToLargeLedger)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same file copied once, read in one piece and written to a new file; with the
// argument 1 also flushed to the disk, as a copy that must survive a power cut is.
void BM_copyLargeLedgerAnchor(benchmark::State& state) {
    QTemporaryDir dir;
    const QString from = QDir(dir.path()).filePath(QStringLiteral("from.txt"));
    const QString to = QDir(dir.path()).filePath(QStringLiteral("to.txt"));
    (void)saveFile(from, largeLedgerBytes());
    for (auto _ : state) {
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        const QByteArray bytes = in.readAll();
        const int fd =
            ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n =
                ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        if (state.range(0) != 0)
            ::fsync(fd);
        ::close(fd);
        state.PauseTiming();
        QFile::remove(to);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_copyLargeLedgerAnchor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
