// Loading the draw history (`readtdata`) from generated files of several sizes, and from a real
// history file when SORABAKO_REAL_HISTORY names one; and the figures of 出現回数グラフ, alone
// and with the read that its 更新 button does.

#include "historygen.h"
#include "nullplatform.h"

#include "history/loader.h"
#include "history/numberchart.h"
#include "model/form1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using sorabako::Form1;
using sorabako::bench::NullPlatform;

// One folder per draw count, holding atarimgrp.txt; made on first use, removed at exit.
QString sampleFolder(int draws) {
    // Keyed by draw count, so benchmarks that share an argument (1,300 is used by three of them)
    // write the file only once. The unique_ptr keeps each QTemporaryDir alive until the program
    // exits, and the folder is deleted then.
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[draws];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return {};
        // writeSampleHistory returns the empty text on success. Any other text makes this return
        // an empty folder name, which each caller turns into a skipped benchmark.
        const QString error =
            sorabako::bench::writeSampleHistory(sorabako::historyPath(folder->path()), draws);
        if (!error.isEmpty())
            return {};
    }
    return folder->path();
}

// One Form1 is reused across iterations, so each readtdata call loads into a form that already
// holds the previous table.
void loadRepeatedly(benchmark::State& state, const QString& folder) {
    NullPlatform platform;
    Form1 form(platform);
    form.startdir = folder;
    for (auto _ : state) {
        // A failed load stops the loop at once. Without the break, every later iteration would
        // time the failure instead of a load.
        if (!sorabako::readtdata(form)) {
            state.SkipWithError("readtdata failed");
            break;
        }
        benchmark::DoNotOptimize(form.tdata.rowCount());
    }
    // maxn from the last load, or 0 if it was never set. Multiplying by the iterations makes the
    // items-per-second figure read as draws per second.
    const int draws = form.maxn.value_or(0);
    state.counters["draws"] = draws;
    state.SetItemsProcessed(state.iterations() * draws);
}

void BM_readtdataSample(benchmark::State& state) {
    const QString folder = sampleFolder(static_cast<int>(state.range(0)));
    if (folder.isEmpty()) {
        state.SkipWithError("cannot write the sample history");
        return;
    }
    loadRepeatedly(state, folder);
}
BENCHMARK(BM_readtdataSample)
    ->Arg(1300)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// The anchor loading is held to: the same file read in one piece and each line's six numbers
// parsed into a table of plain integers, nothing else.
void BM_plainReadAndParse(benchmark::State& state) {
    const QString folder = sampleFolder(static_cast<int>(state.range(0)));
    if (folder.isEmpty()) {
        state.SkipWithError("cannot write the sample history");
        return;
    }
    // Declared outside the loop so its capacity survives clear(). After the first pass, iterations
    // time parsing rather than the vector's growth.
    std::vector<std::array<std::uint8_t, 6>> table;
    for (auto _ : state) {
        QFile file(sorabako::historyPath(folder));
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the sample history");
            break;
        }
        const QByteArray bytes = file.readAll();
        table.clear();
        const char* p = bytes.constData();
        const char* end = p + bytes.size();
        // Each line is bounded by memchr on '\n'. A last line without one runs to the end of the
        // bytes.
        while (p < end) {
            const char* eol =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!eol)
                eol = end;
            const char* eq =
                static_cast<const char*>(std::memchr(p, '=', static_cast<size_t>(eol - p)));
            // Only lines containing '=' are parsed. The record after it, such as " 3,
            // 7,13,22,30,15\r", is read digit by digit, and blanks are ignored.
            if (eq) {
                std::array<std::uint8_t, 6> numbers{};
                int k = 0;
                int value = 0;
                for (const char* c = eq + 1; c < eol && k < 6; ++c) {
                    if (*c >= '0' && *c <= '9')
                        value = value * 10 + (*c - '0');
                    else if (*c == ',' || *c == '\r') {
                        numbers[static_cast<size_t>(k++)] = static_cast<std::uint8_t>(value);
                        value = 0;
                    }
                }
                table.push_back(numbers);
            }
            p = eol + 1;
        }
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["draws"] = static_cast<double>(table.size());
}
BENCHMARK(BM_plainReadAndParse)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The chart's counts and gaps over a table already in memory.
void BM_numberChart(benchmark::State& state) {
    const QString folder = sampleFolder(static_cast<int>(state.range(0)));
    // The table is loaded before the folder is checked. Both checks happen before anything uses
    // it.
    const std::optional<sorabako::DrawTable> table = sorabako::loadHistoryTable(folder);
    if (folder.isEmpty() || !table) {
        state.SkipWithError("cannot write or read the sample history");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sorabako::numberChart(*table).gaps);
    // Counted as rowCount() less one, the same way lastDraw() does in the backtest benchmark.
    state.counters["draws"] = table->rowCount() - 1;
}
BENCHMARK(BM_numberChart)->Arg(1300)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What the user waits for on 更新: the file read again, then counted.
void BM_numberChartReload(benchmark::State& state) {
    const QString folder = sampleFolder(static_cast<int>(state.range(0)));
    if (folder.isEmpty()) {
        state.SkipWithError("cannot write the sample history");
        return;
    }
    NullPlatform platform;
    // The model is built once. reload() reads the file again and recounts it on each iteration,
    // which is the work the 更新 button does.
    sorabako::NumberChartModel model(platform, folder, QString());
    for (auto _ : state) {
        if (!model.reload()) {
            state.SkipWithError("the history could not be read");
            break;
        }
        benchmark::DoNotOptimize(model.chart().draws);
    }
    state.counters["draws"] = model.chart().draws;
}
BENCHMARK(BM_numberChartReload)
    ->Arg(1300)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The real file is only linked from a temporary folder under the name the loader looks for.
void BM_readtdataReal(benchmark::State& state, const std::string& file) {
    // The QTemporaryDir removes the folder when this function returns, after the loop. Only the
    // link inside it is deleted, never the target file.
    QTemporaryDir folder;
    // A relative path in the variable is resolved against the current directory.
    const QString target = QDir(QString::fromLocal8Bit(file.c_str())).absolutePath();
    if (!folder.isValid() || !QFile::exists(target) ||
        !QFile::link(target, sorabako::historyPath(folder.path()))) {
        state.SkipWithError("SORABAKO_REAL_HISTORY does not name a readable file");
        return;
    }
    loadRepeatedly(state, folder.path());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Any argument the library did not consume ends the run with status 1 before anything is
    // measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const char* real = std::getenv("SORABAKO_REAL_HISTORY");
    // Registered only when the variable is set and non-empty. The benchmarks declared with
    // BENCHMARK above are registered at static initialisation and run either way.
    if (real != nullptr && *real != '\0')
        benchmark::RegisterBenchmark("BM_readtdataReal", BM_readtdataReal, std::string(real))
            ->Unit(benchmark::kMicrosecond);
    else
        std::fprintf(stderr,
                     "SORABAKO_REAL_HISTORY is not set: the real-history benchmark is skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
