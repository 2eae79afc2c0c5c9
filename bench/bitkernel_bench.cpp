// The bit kernels (model/bitkernel.h) on the core of 回数ﾁｪｯｸ: ten rows, each against the five
// numbers of 100,000 draws, every draw that shares three or more collected. Each kernel the
// processor has, the one a run chooses, and the anchor: the plain AND-and-popcount loop built for
// this processor with -march=native (bitkernel_native.cpp), which only counts.
// Also the first-match scan a wheel's checker makes: every set of five of 1..31 against a set of
// lines, until a line shares three.

#include "bitkernel_native.h"
#include "historygen.h"

#include "makers/blocks.h"
#include "model/bitkernel.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace sorabako;

constexpr int kDraws = 100000;

std::vector<NumberMask> drawMasks(int count, std::uint64_t seed) {
    bench::SplitMix64 rng(seed);
    std::vector<NumberMask> masks;
    masks.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        NumberMask mask = 0;
        for (const int n : bench::sampleDraw(rng).main)
            mask |= NumberMask(1) << n;
        masks.push_back(mask);
    }
    return masks;
}

void sharingTenRows(benchmark::State& state, BitKernel kernel) {
    const std::vector<NumberMask> rows = drawMasks(10, 7);
    const std::vector<NumberMask> draws = drawMasks(kDraws, bench::kDefaultSeed);
    std::vector<int> out;
    for (auto _ : state) {
        size_t found = 0;
        for (const NumberMask row : rows) {
            out.clear();
            sharingAtLeastWith(kernel, row, draws.data(), kDraws, 3, out);
            found += out.size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(bitKernelName(kernel));
}

void BM_nativeAnchor(benchmark::State& state) {
    const std::vector<NumberMask> rows = drawMasks(10, 7);
    const std::vector<NumberMask> draws = drawMasks(kDraws, bench::kDefaultSeed);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bench::countSharingNative(rows.data(), 10, draws.data(), kDraws, 3));
}

void firstSharingEveryFive(benchmark::State& state, BitKernel kernel) {
    const std::vector<NumberMask> lines = drawMasks(static_cast<int>(state.range(0)), 11);
    for (auto _ : state) {
        long long total = 0;
        forEachCombination([&](NumberMask five) {
            total += firstSharingAtLeastWith(kernel, five, lines.data(),
                                             static_cast<int>(lines.size()), 3);
        });
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(bitKernelName(kernel));
}

} // namespace

// Only the kernels this processor has, so every figure is one that ran.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const BitKernel k : {BitKernel::Plain, BitKernel::Popcnt, BitKernel::Avx512}) {
        if (!processorHas(k))
            continue;
        benchmark::RegisterBenchmark((std::string("BM_sharingTenRows/") + bitKernelName(k)).c_str(),
                                     sharingTenRows, k)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_sharingTenRows/chosen", sharingTenRows, bitKernel())
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_nativeAnchor", BM_nativeAnchor)->Unit(benchmark::kMicrosecond);
    for (const BitKernel k : {BitKernel::Plain, BitKernel::Popcnt, BitKernel::Avx512}) {
        if (!processorHas(k))
            continue;
        benchmark::RegisterBenchmark(
            (std::string("BM_firstSharingEveryFive/") + bitKernelName(k)).c_str(),
            firstSharingEveryFive, k)
            ->Arg(50)
            ->Arg(2000)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
