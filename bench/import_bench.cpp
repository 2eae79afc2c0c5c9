// 当選番号の取り込み: what happens between a paste and the preview on screen. The clipboard's
// text is split into lines, every line read (importDraws), checked against the history
// (previewImport) and put into words (importReport). Three sizes: 100,000 lines of CSV, with and
// without a header row, against a history of 1,400 draws; 100,000 lines of a results page with
// each draw over six lines; and the real history of 1,400 draws read against itself (every draw
// agrees), as when a player pastes a whole history file; and the real prize results of 1,353
// draws.

#include "historygen.h"

#include "history/importdraws.h"
#include "history/importpreview.h"
#include "platform/textfile.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

using namespace sorabako;

// A result table's CSV: draw number, date, five numbers, bonus, winners and prize.
QString sampleCsv(int draws, bool header) {
    bench::SplitMix64 rng(bench::kDefaultSeed);
    QStringList lines;
    if (header)
        lines.append(QStringLiteral("回,抽選日,本数字1,本数字2,本数字3,本数字4,本数字5,"
                                    "ボーナス数字,1等口数,1等賞金"));
    for (int n = 1; n <= draws; ++n) {
        const bench::SampleDraw d = bench::sampleDraw(rng);
        lines.append(QStringLiteral("%1,20%2/%3/%4,%5,%6,%7,%8,%9,%10,1,\"200,000,000\"")
                         .arg(n)
                         .arg(10 + n % 80)
                         .arg(1 + n % 12, 2, 10, QChar(u'0'))
                         .arg(1 + n % 28, 2, 10, QChar(u'0'))
                         .arg(d.main[0], 2, 10, QChar(u'0'))
                         .arg(d.main[1], 2, 10, QChar(u'0'))
                         .arg(d.main[2], 2, 10, QChar(u'0'))
                         .arg(d.main[3], 2, 10, QChar(u'0'))
                         .arg(d.main[4], 2, 10, QChar(u'0'))
                         .arg(d.bonus, 2, 10, QChar(u'0')));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void preview(benchmark::State& state, const QString& text, const QStringList& history) {
    int added = 0;
    for (auto _ : state) {
        const QStringList lines = splitLines(text);
        const ImportPreview p = previewImport(history, importDraws(lines));
        const QString report = importReport(p);
        benchmark::DoNotOptimize(report.size());
        added = static_cast<int>(p.added.size());
        state.counters["lines"] = static_cast<double>(lines.size());
    }
    state.counters["added"] = added;
}

void BM_importCsv(benchmark::State& state) {
    const bool header = state.range(1) != 0;
    const QString text = sampleCsv(static_cast<int>(state.range(0)), header);
    // The same draws' first 1,400 are already in the history: they are compared, not added.
    const QStringList history = bench::sampleHistoryLines(1400, bench::kDefaultSeed);
    preview(state, text, history);
}
BENCHMARK(BM_importCsv)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->ArgNames({"lines", "header"})
    ->Unit(benchmark::kMillisecond);

// A results page copied from a browser: a record of six lines a draw (number, date, numbers,
// bonus, two prize lines), newest first, the same 100,000 lines as the CSV.
QString samplePage(int lines) {
    bench::SplitMix64 rng(bench::kDefaultSeed);
    const int draws = lines / 6;
    QStringList out;
    out.reserve(lines);
    for (int n = draws; n >= 1; --n) {
        const bench::SampleDraw d = bench::sampleDraw(rng);
        out.append(QStringLiteral("第%1回").arg(n));
        out.append(
            QStringLiteral("20%1年%2月%3日(火)").arg(10 + n % 80).arg(1 + n % 12).arg(1 + n % 28));
        out.append(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(d.main[0], 2, 10, QChar(u'0'))
                       .arg(d.main[1], 2, 10, QChar(u'0'))
                       .arg(d.main[2], 2, 10, QChar(u'0'))
                       .arg(d.main[3], 2, 10, QChar(u'0'))
                       .arg(d.main[4], 2, 10, QChar(u'0')));
        out.append(QStringLiteral("(%1)").arg(d.bonus, 2, 10, QChar(u'0')));
        out.append(QStringLiteral("1等 該当なし"));
        out.append(QStringLiteral("2等 3口 1,234,500円"));
    }
    return out.join(QStringLiteral("\r\n"));
}

void BM_importPage(benchmark::State& state) {
    const QString text = samplePage(static_cast<int>(state.range(0)));
    preview(state, text, bench::sampleHistoryLines(1400, bench::kDefaultSeed));
}
BENCHMARK(BM_importPage)->Arg(100000)->ArgName("lines")->Unit(benchmark::kMillisecond);

void BM_importRealHistory(benchmark::State& state) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no real history fixture");
        return;
    }
    const QString text = decodeText(file.readAll()).value_or(QString());
    preview(state, text, splitLines(text));
}
BENCHMARK(BM_importRealHistory)->Unit(benchmark::kMillisecond);

// The real results of draws 1..1,353 with their prizes, in the common download's layout, read and
// previewed against the real history (the usual case: the numbers are there, the prizes are new).
// Held to 0.2 s.
void BM_importRealPrizes(benchmark::State& state) {
    QFile csv(QStringLiteral(SORABAKO_FIXTURES "/real-prizes-1353.csv"));
    QFile history(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    if (!csv.open(QIODevice::ReadOnly) || !history.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no real prizes or history fixture");
        return;
    }
    const QString text = decodeText(csv.readAll()).value_or(QString());
    const QStringList historyLines = splitLines(decodeText(history.readAll()).value_or(QString()));
    const PrizeFile none = parsePrizeFile({});
    int prizes = 0;
    for (auto _ : state) {
        const ImportPreview p = previewImport(historyLines, importDraws(splitLines(text)), &none);
        const QString report = importReport(p);
        benchmark::DoNotOptimize(report.size());
        prizes = static_cast<int>(p.prizes.written.size());
    }
    state.counters["prizes"] = prizes;
}
BENCHMARK(BM_importRealPrizes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
