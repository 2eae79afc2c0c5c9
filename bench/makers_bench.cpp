// The makers' whole commands, history load included, on generated histories of 1,300 and
// 20,000 draws, and on a real history file when SORABAKO_REAL_HISTORY names one. Every run
// takes a fresh seed; max_ms is the slowest single run.

#include "benchutil.h"

#include "history/loader.h"
#include "makers/amazing.h"
#include "makers/oneortwo.h"
#include "makers/recommended.h"
#include "makers/semiauto.h"
#include "makers/strong.h"
#include "makers/weak.h"
#include "model/form1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace sorabako;
using bench::ScriptedRandomPlatform;

struct Maker {
    const char* name;
    void (*command)(Form1&);
    MsgAnswer answer = MsgAnswer::Yes; // to the maker's own Yes/No question
    const char* input = "";            // to its input box; null: limits around the mean
};

// Past-win limits around what a combination typically wins (about one draw in 43): "20,30" for
// 1,300 draws. The default "0,7" admits almost nothing on long histories.
QString typicalLimits(int draws) {
    return QString::number(draws / 65) + u',' + QString::number(draws * 3 / 130);
}

const std::vector<Maker>& makers() {
    static const std::vector<Maker> all = {
        {"strongRandom1", strongRandom1Command},
        {"strongRandom2", strongRandom2Command, MsgAnswer::Yes, "0,7"},
        {"strongRandom2_typical", strongRandom2Command, MsgAnswer::Yes, nullptr},
        {"weakRandom1", weakRandom1Command},
        {"weakRandom2", weakRandom2Command, MsgAnswer::Yes, "0,7"},
        {"weakRandom2_typical", weakRandom2Command, MsgAnswer::Yes, nullptr},
        {"recommendedTopTen", recommendedRandomCommand, MsgAnswer::Yes},
        {"recommendedOfFifteen", recommendedRandomCommand, MsgAnswer::No},
        {"amazingRandom", amazingRandomCommand},
        {"oneOrTwoOdd", oneOrTwoRandomCommand, MsgAnswer::Yes},
        {"oneOrTwoEven", oneOrTwoRandomCommand, MsgAnswer::No},
        {"semiAuto", semiAutoCommand, MsgAnswer::Yes, " 7,17"},
    };
    return all;
}

// Runs the command once per iteration in the folders given in turn, a new seed each time. The
// list stays filled from one run to the next, so each run also answers the clear question.
void runMaker(benchmark::State& state, const Maker& maker, const std::vector<QString>& folders,
              int draws) {
    for (const QString& folder : folders)
        if (folder.isEmpty()) {
            state.SkipWithError("no history file");
            return;
        }
    ScriptedRandomPlatform platform;
    platform.answer = maker.answer;
    platform.input = maker.input ? QString::fromUtf8(maker.input) : typicalLimits(draws);
    Form1 form(platform);
    double slowest = 0.0;
    std::uint64_t seed = 0;
    std::uint64_t filled = 0;
    for (auto _ : state) {
        form.startdir = folders[seed % folders.size()];
        platform.seed(++seed);
        const auto start = std::chrono::steady_clock::now();
        maker.command(form);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        if (!form.MSFlexGrid2.text(10, 1).isEmpty())
            ++filled;
    }
    state.counters["draws"] = form.maxn.value_or(0);
    state.counters["max_ms"] = slowest;
    // Below 1 only where the limits admit no list: the command then ends with its message.
    state.counters["filled"] =
        static_cast<double>(filled) / static_cast<double>(std::max<std::uint64_t>(seed, 1));
}

void registerGenerated() {
    for (const Maker& maker : makers())
        for (int draws : {1300, 20000})
            benchmark::RegisterBenchmark(
                (std::string("BM_") + maker.name + "/" + std::to_string(draws)).c_str(),
                [maker, draws](benchmark::State& state) {
                    runMaker(state, maker, {bench::sampleFolder(draws)}, draws);
                })
                ->Unit(benchmark::kMillisecond);

    // The amazing maker's dead ends depend on the latest draws: many histories, many seeds.
    const Maker amazing{"amazingRandom", amazingRandomCommand};
    benchmark::RegisterBenchmark("BM_amazingRandom_50histories/1300",
                                 [amazing](benchmark::State& state) {
                                     std::vector<QString> folders;
                                     for (std::uint32_t seed = 1; seed <= 50; ++seed)
                                         folders.push_back(bench::sampleFolder(1300, seed));
                                     runMaker(state, amazing, folders, 1300);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(500);
}

int drawsIn(const QString& folder) {
    ScriptedRandomPlatform platform;
    Form1 form(platform);
    form.startdir = folder;
    return !folder.isEmpty() && readtdata(form) ? form.maxn.value_or(0) : 0;
}

void registerReal(const QString& file) {
    for (const Maker& maker : makers())
        benchmark::RegisterBenchmark((std::string("BM_") + maker.name + "_real").c_str(),
                                     [maker, file](benchmark::State& state) {
                                         const QString folder = bench::linkedFolder(file);
                                         runMaker(state, maker, {folder}, drawsIn(folder));
                                     })
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerGenerated();
    const char* real = std::getenv("SORABAKO_REAL_HISTORY");
    if (real != nullptr && *real != '\0')
        registerReal(QString::fromLocal8Bit(real));
    else
        std::fprintf(stderr,
                     "SORABAKO_REAL_HISTORY is not set: the real-history benchmarks are skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
