// Loading the draw history (`readtdata`) from generated files of several sizes, and from a real
// history file when SORABAKO_REAL_HISTORY names one.

#include "historygen.h"
#include "nullplatform.h"

#include "history/loader.h"
#include "model/form1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using sorabako::Form1;
using sorabako::bench::NullPlatform;

// One folder per draw count, holding atarimgrp.txt; made on first use, removed at exit.
QString sampleFolder(int draws) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[draws];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return {};
        const QString error = sorabako::bench::writeSampleHistory(
            sorabako::historyPath(folder->path()), draws);
        if (!error.isEmpty())
            return {};
    }
    return folder->path();
}

void loadRepeatedly(benchmark::State& state, const QString& folder) {
    NullPlatform platform;
    Form1 form(platform);
    form.startdir = folder;
    for (auto _ : state) {
        if (!sorabako::readtdata(form)) {
            state.SkipWithError("readtdata failed");
            break;
        }
        benchmark::DoNotOptimize(form.tdata.rowCount());
    }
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
BENCHMARK(BM_readtdataSample)->Arg(1300)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The real file is only linked from a temporary folder under the name the loader looks for.
void BM_readtdataReal(benchmark::State& state, const std::string& file) {
    QTemporaryDir folder;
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
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const char* real = std::getenv("SORABAKO_REAL_HISTORY");
    if (real != nullptr && *real != '\0')
        benchmark::RegisterBenchmark("BM_readtdataReal", BM_readtdataReal, std::string(real))
            ->Unit(benchmark::kMicrosecond);
    else
        std::fprintf(stderr, "SORABAKO_REAL_HISTORY is not set: the real-history benchmark is skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
