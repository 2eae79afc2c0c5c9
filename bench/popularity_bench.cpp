// 人気 on the real prize results of draws 1–1,353 (tests/fixtures): the fit with its check on
// the newest 30%, one line's factor, and the least popular fifth of all 169,911 lines.

#include "history/popularity.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace sorabako;

// The draws with their 1等 口数, and what an average line got from the 4等 口数.
const std::vector<PopularityDraw>& realDraws() {
    static const std::vector<PopularityDraw> draws = [] {
        std::vector<PopularityDraw> out;
        QFile csv(QStringLiteral(SORABAKO_FIXTURES "/real-prizes-1353.csv"));
        if (!csv.open(QIODevice::ReadOnly))
            return out;
        const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        std::optional<Line5> before;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QStringList f = rows[i].trimmed().split(u',');
            PopularityDraw d;
            d.draw = f[0].toInt();
            for (int k = 0; k < 5; ++k)
                d.numbers[static_cast<size_t>(k)] = f[2 + k].toInt();
            std::sort(d.numbers.begin(), d.numbers.end());
            d.previous = before;
            d.firstWinners = f[8].toInt();
            d.averageWinners = f[11].toDouble() / 3250.0;
            out.push_back(d);
            before = d.numbers;
        }
        return out;
    }();
    return draws;
}

const Popularity& realPopularity() {
    static const Popularity p = estimatePopularity(realDraws(), realDraws().back().numbers);
    return p;
}

void BM_popularityFit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(estimatePopularity(realDraws(), realDraws().back().numbers));
}
BENCHMARK(BM_popularityFit)->Unit(benchmark::kMillisecond);

void BM_popularityOneLine(benchmark::State& state) {
    const Popularity& p = realPopularity();
    Line5 line{6, 12, 18, 24, 30};
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.factor(line));
        line[4] = line[4] == 31 ? 25 : line[4] + 1;
    }
}
BENCHMARK(BM_popularityOneLine);

void BM_leastPopularFifth(benchmark::State& state) {
    const Popularity& p = realPopularity();
    for (auto _ : state)
        benchmark::DoNotOptimize(leastPopularLines(p, 0.2));
}
BENCHMARK(BM_leastPopularFifth)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
