/*
 * Estimates how popular each five-number line is with players. It compares each past draw's
 * first-prize winner count with an expected count, derived from sales or, failing that, from
 * fourth-tier winners. popularityDraws turns the table and prize records into PopularityDraw rows.
 * estimatePopularity fits a Poisson log-linear model with a ridge penalty (fitPopularity) on the
 * older draws and checks it by rank correlation on the newest share. Only when that correlation
 * clears kPopularityMinimumRank does it refit on all draws and normalise the factors to average 1
 * over every line. popularityFor adds the recent pool figures that firstPrizeEstimate uses, and
 * LineRanking reuses one fit to pick the lowest-scoring share of all lines.
 */
#include "history/popularity.h"

#include "model/rules.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace sorabako {

namespace {

// Weight 0 is the intercept; weights 1.. follow the features in popularityFeatures order.
constexpr int kParameters = kPopularityFeatures + 1; // the intercept first
// Where the count of numbers from the draw before sits among the features: the only one that
// depends on that draw.
constexpr size_t kFromBeforeFeature = 31 + 6;

// Solves m x = v for a symmetric positive definite m (Cholesky); false when m is not.
bool solveSymmetric(std::vector<double> m, std::vector<double>& v, int n) {
    // m is taken by value and factored in place into a lower-triangular L with m = L Lᵀ; only the
    // lower triangle of the input is read. The test !(d > 0) also rejects a NaN pivot.
    for (int j = 0; j < n; ++j) {
        double d = m[j * n + j];
        for (int k = 0; k < j; ++k)
            d -= m[j * n + k] * m[j * n + k];
        if (!(d > 0))
            return false;
        d = std::sqrt(d);
        m[j * n + j] = d;
        for (int i = j + 1; i < n; ++i) {
            double s = m[i * n + j];
            for (int k = 0; k < j; ++k)
                s -= m[i * n + k] * m[j * n + k];
            m[i * n + j] = s / d;
        }
    }
    // Forward substitution solves L y = v, writing y over v.
    for (int i = 0; i < n; ++i) {
        double s = v[i];
        for (int k = 0; k < i; ++k)
            s -= m[i * n + k] * v[k];
        v[i] = s / m[i * n + i];
    }
    // Back substitution solves Lᵀ x = y, reading column i of L as row i of Lᵀ; the solution
    // replaces v.
    for (int i = n - 1; i >= 0; --i) {
        double s = v[i];
        for (int k = i + 1; k < n; ++k)
            s -= m[k * n + i] * v[k];
        v[i] = s / m[i * n + i];
    }
    return true;
}

// One usable draw: its features with a leading 1 for the intercept, its observed first-prize
// winners, and the log of its expected winners, which enters with a fixed coefficient of 1.
struct Row {
    std::array<double, kParameters> x; // 1, then the features
    double winners;
    double logExpected;
};

// The penalised negative log-likelihood (without the terms that do not depend on the weights).
double objective(const std::vector<Row>& rows, const std::vector<double>& b, double shrinkage) {
    double value = 0;
    for (const Row& r : rows) {
        const double eta = std::inner_product(r.x.begin(), r.x.end(), b.begin(), 0.0);
        value += std::exp(eta + r.logExpected) - r.winners * eta;
    }
    // The penalty starts at j = 1, so the intercept is never shrunk.
    for (int j = 1; j < kParameters; ++j)
        value += shrinkage * b[j] * b[j];
    return value;
}

// Ranks are 1-based, and tied values share the mean of their positions. For example, {5, 3, 5}
// sorts to order 1, 0, 2 and gives ranks {2.5, 1, 2.5}.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<int> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
            ++j;
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
        for (size_t k = i; k <= j; ++k)
            rank[order[k]] = mean;
        i = j + 1;
    }
    return rank;
}

// Visits each strictly increasing five-number line from 1..31 in lexicographic order, 169,911 in
// all. The same Line5 object is overwritten between calls, so a visitor must copy it to keep it.
template <typename Visit> void forEachLine(Visit visit) {
    Line5 l;
    for (l[0] = 1; l[0] <= 27; ++l[0])
        for (l[1] = l[0] + 1; l[1] <= 28; ++l[1])
            for (l[2] = l[1] + 1; l[2] <= 29; ++l[2])
                for (l[3] = l[2] + 1; l[3] <= 30; ++l[3])
                    for (l[4] = l[3] + 1; l[4] <= 31; ++l[4])
                        visit(l);
}

// Bit n is set for each number n; bit 0 stays clear.
unsigned maskOf(const Line5& line) {
    unsigned mask = 0;
    for (int n : line)
        mask |= 1u << n;
    return mask;
}

} // namespace

// Slots 0..30 flag the line's numbers; the shape features follow from slot 31. Steps are
// differences of neighbouring entries, so a line in ascending order, as forEachLine yields, has
// positive steps.
PopularityFeatures popularityFeatures(const Line5& line, const Line5* previous) {
    PopularityFeatures f{};
    for (int n : line)
        f[n - 1] = 1.0;
    std::array<int, 4> step{};
    for (int i = 0; i < 4; ++i)
        step[i] = line[i + 1] - line[i];
    int mostCommonStep = 0;
    int consecutive = 0;
    bool threeInARow = false;
    for (int i = 0; i < 4; ++i) {
        // The largest count of equal steps. For example, 1 2 3 10 20 has steps 1, 1, 7, 10, giving
        // 2.
        mostCommonStep = std::max(mostCommonStep,
                                  static_cast<int>(std::count(step.begin(), step.end(), step[i])));
        consecutive += step[i] == 1;
        // Set when two neighbouring steps are both 1, i.e. three consecutive numbers.
        threeInARow = threeInARow || (i < 3 && step[i] == 1 && step[i + 1] == 1);
    }
    // The mark sheet runs 1..31 down columns of ten.
    std::array<int, 4> column{};
    std::array<int, 10> row{};
    int low = 0;
    int fives = 0;
    int sum = 0;
    unsigned lastDigits = 0;
    for (int n : line) {
        // 1..10 fall in column 0 and 31 alone in column 3; the row is the position within a
        // column.
        ++column[(n - 1) / 10];
        ++row[(n - 1) % 10];
        low += n <= 12; // a month of a date
        fives += n % 5 == 0;
        sum += n;
        // One bit per final digit, so the popcount later gives how many distinct last digits the
        // line has.
        lastDigits |= 1u << (n % 10);
    }
    int fromBefore = 0;
    if (previous)
        for (int n : line)
            fromBefore += std::count(previous->begin(), previous->end(), n) > 0;
    double* p = f.data() + 31;
    p[0] = mostCommonStep == 4; // equal steps: 6 12 18 24 30
    // 0 when all four steps differ, 3 when they are all equal.
    p[1] = mostCommonStep - 1;
    p[2] = consecutive;
    p[3] = threeInARow;
    // Minus 1, so a line with no two numbers in one column scores 0; the same holds for rows
    // below.
    p[4] = *std::max_element(column.begin(), column.end()) - 1;
    p[5] = *std::max_element(row.begin(), row.end()) - 1;
    p[6] = fromBefore; // kFromBeforeFeature
    p[7] = low;
    p[8] = fives;
    // The sum is centred on 80 and scaled by 20: a sum of 100 gives 1.0, a sum of 60 gives -1.0.
    p[9] = (sum - 80) / 20.0;
    p[10] = std::popcount(lastDigits);
    p[11] = *std::max_element(step.begin(), step.end()) / 10.0;
    return f;
}

// The intercept is left out, so scores of different lines compare directly; estimatePopularity
// supplies the normalisation.
double PopularityFit::score(const Line5& line, const Line5* previous) const {
    const PopularityFeatures f = popularityFeatures(line, previous);
    return std::inner_product(f.begin(), f.end(), weights.begin(), 0.0);
}

PopularityFit fitPopularity(const std::vector<PopularityDraw>& draws, double shrinkage) {
    std::vector<Row> rows;
    rows.reserve(draws.size());
    for (const PopularityDraw& d : draws) {
        // Draws whose expected count is not positive (NaN included) or whose winner count is
        // negative are dropped. With none left, the default fit is returned.
        if (!(d.averageWinners > 0) || d.firstWinners < 0)
            continue;
        Row r;
        r.x[0] = 1.0;
        const PopularityFeatures f =
            popularityFeatures(d.numbers, d.previous ? &*d.previous : nullptr);
        std::copy(f.begin(), f.end(), r.x.begin() + 1);
        r.winners = d.firstWinners;
        r.logExpected = std::log(d.averageWinners);
        rows.push_back(r);
    }
    std::vector<double> b(kParameters, 0.0);
    PopularityFit fit;
    if (rows.empty())
        return fit;
    // Newton's method from zero, halving a step that does not lower the objective.
    double current = objective(rows, b, shrinkage);
    // At most 100 Newton steps. The gradient is Σ(μ − y)x + 2λb and the Hessian Σμ x xᵀ + 2λI,
    // where μ = exp(η + offset) and the penalty leaves out the intercept.
    for (int iteration = 0; iteration < 100; ++iteration) {
        std::vector<double> gradient(kParameters, 0.0);
        std::vector<double> hessian(kParameters * kParameters, 0.0);
        for (const Row& r : rows) {
            const double eta = std::inner_product(r.x.begin(), r.x.end(), b.begin(), 0.0);
            const double mu = std::exp(eta + r.logExpected);
            for (int i = 0; i < kParameters; ++i) {
                // Most number flags are 0; skipping them saves work and changes no sum.
                if (r.x[i] == 0)
                    continue;
                gradient[i] += (mu - r.winners) * r.x[i];
                // Only the lower triangle is accumulated; the loop below mirrors it into the upper
                // one.
                for (int j = 0; j <= i; ++j)
                    hessian[i * kParameters + j] += mu * r.x[i] * r.x[j];
            }
        }
        for (int i = 0; i < kParameters; ++i)
            for (int j = 0; j < i; ++j)
                hessian[j * kParameters + i] = hessian[i * kParameters + j];
        for (int j = 1; j < kParameters; ++j) {
            gradient[j] += 2 * shrinkage * b[j];
            hessian[j * kParameters + j] += 2 * shrinkage;
        }
        // A number no draw held has no data at all: the ridge alone keeps it at zero.
        for (int j = 0; j < kParameters; ++j)
            if (hessian[j * kParameters + j] == 0)
                hessian[j * kParameters + j] = 1.0;
        // step becomes H⁻¹g. If the factorisation fails, fitting stops with the weights reached so
        // far.
        std::vector<double> step = gradient;
        if (!solveSymmetric(hessian, step, kParameters))
            break;
        double scale = 1.0;
        bool lowered = false;
        std::vector<double> next(kParameters);
        // Tries scale 1, ½, ¼ … up to 30 halvings and keeps the first finite objective that is no
        // higher than the current one.
        for (int half = 0; half < 30; ++half, scale /= 2) {
            for (int j = 0; j < kParameters; ++j)
                next[j] = b[j] - scale * step[j];
            const double value = objective(rows, next, shrinkage);
            if (std::isfinite(value) && value <= current) {
                // A step is taken even when the decrease is tiny, but a relative decrease of 1e-12
                // or less ends the iterations after it.
                lowered = current - value > 1e-12 * (1 + std::fabs(current));
                current = value;
                b = next;
                break;
            }
        }
        if (!lowered)
            break;
    }
    fit.intercept = b[0];
    std::copy(b.begin() + 1, b.end(), fit.weights.begin());
    return fit;
}

// Spearman's correlation: Pearson's correlation over average ranks of the first min(a.size(),
// b.size()) entries. Fewer than two pairs, or a side whose ranks are all equal, gives 0.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    if (n < 2)
        return 0;
    const std::vector<double> ra = ranks({a.begin(), a.begin() + static_cast<long>(n)});
    const std::vector<double> rb = ranks({b.begin(), b.begin() + static_cast<long>(n)});
    // Average ranks keep the rank sum at n(n+1)/2 even with ties, so (n+1)/2 is their exact mean.
    const double mean = (static_cast<double>(n) + 1) / 2;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i) {
        sab += (ra[i] - mean) * (rb[i] - mean);
        saa += (ra[i] - mean) * (ra[i] - mean);
        sbb += (rb[i] - mean) * (rb[i] - mean);
    }
    if (saa == 0 || sbb == 0)
        return 0;
    return sab / std::sqrt(saa * sbb);
}

// exp(score − logMean), with the latest drawn line as the previous draw, so factors over all lines
// average 1.
double Popularity::factor(const Line5& line) const {
    return std::exp(fit.score(line, latest ? &*latest : nullptr) - logMean);
}

Popularity estimatePopularity(std::vector<PopularityDraw> draws, std::optional<Line5> latest) {
    // Draws without a positive expected count are removed and the rest put in draw order, so the
    // check below always uses the newest draws.
    std::erase_if(draws, [](const PopularityDraw& d) { return !(d.averageWinners > 0); });
    std::sort(draws.begin(), draws.end(),
              [](const PopularityDraw& a, const PopularityDraw& b) { return a.draw < b.draw; });
    Popularity p;
    p.drawsWithResults = static_cast<int>(draws.size());
    p.latest = latest;
    if (p.drawsWithResults < kPopularityMinimumDraws) {
        p.state = Popularity::State::TooFew;
        return p;
    }
    // The newest `checked` draws, the rounded kPopularityCheckShare of all, are held out of the
    // first fit.
    const auto checked = static_cast<size_t>(std::lround(draws.size() * kPopularityCheckShare));
    const std::vector<PopularityDraw> older(draws.begin(),
                                            draws.end() - static_cast<long>(checked));
    const PopularityFit olderFit = fitPopularity(older, kPopularityShrinkage);
    std::vector<double> estimate, observed;
    for (auto d = draws.end() - static_cast<long>(checked); d != draws.end(); ++d) {
        estimate.push_back(olderFit.score(d->numbers, d->previous ? &*d->previous : nullptr));
        // The observed popularity is the ratio of actual to expected first-prize winners, compared
        // by rank only.
        observed.push_back(d->firstWinners / d->averageWinners);
    }
    p.rank = rankCorrelation(estimate, observed);
    p.checkFirst = draws[draws.size() - checked].draw;
    p.checkLast = draws.back().draw;
    p.checkDraws = static_cast<int>(checked);
    // Written as !(rank >= …) so that a NaN correlation also counts as unreliable.
    if (!(p.rank >= kPopularityMinimumRank)) {
        p.state = Popularity::State::Unreliable;
        return p;
    }
    // Once checked, the model is refitted on every draw, the held-out ones included.
    p.fit = fitPopularity(draws, kPopularityShrinkage);
    // The factors of all lines average 1: sales spread over the lines by their popularity.
    double total = 0;
    const Line5* before = latest ? &*latest : nullptr;
    forEachLine([&](const Line5& line) { total += std::exp(p.fit.score(line, before)); });
    // 169,911 is the number of lines forEachLine visits, so exp(score − logMean) averages exactly
    // 1 over them.
    p.logMean = std::log(total / 169'911.0);
    p.state = Popularity::State::Ready;
    return p;
}

std::vector<unsigned> leastPopularLines(const Popularity& popularity, double share) {
    return LineRanking(popularity.fit).lowest(share, popularity.latest);
}

namespace {

// Every line's mask, in the order forEachLine visits them; the same for every fit.
const std::vector<unsigned>& everyLineMask() {
    // Built once on the first call; its order matches the scores LineRanking fills, so index i
    // names the same line in both.
    static const std::vector<unsigned> masks = [] {
        std::vector<unsigned> all;
        all.reserve(169'911);
        forEachLine([&](const Line5& line) { all.push_back(maskOf(line)); });
        return all;
    }();
    return masks;
}

} // namespace

// Scores are computed without a previous draw. Because the from-before feature enters linearly,
// lowest adds its weight times the count of shared numbers afterwards: a weight of −0.2 and 2
// shared numbers add −0.4.
LineRanking::LineRanking(const PopularityFit& fit)
    : masks_(everyLineMask()), fromBeforeWeight_(fit.weights[kFromBeforeFeature]) {
    scores_.reserve(masks_.size());
    forEachLine([&](const Line5& line) { scores_.push_back(fit.score(line, nullptr)); });
}

std::vector<unsigned> LineRanking::lowest(double share,
                                          const std::optional<Line5>& previous) const {
    const unsigned before = previous ? maskOf(*previous) : 0u;
    const size_t count = scores_.size();
    std::vector<float> scores(count);
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (size_t i = 0; i < count; ++i) {
        scores[i] =
            static_cast<float>(scores_[i] + fromBeforeWeight_ * std::popcount(masks_[i] & before));
        low = std::min(low, scores[i]);
        high = std::max(high, scores[i]);
    }
    // Clamped to 0..1 and truncated: a share of 0.01 wants 1,699 of the 169,911 lines.
    const auto wanted =
        static_cast<size_t>(std::clamp(share, 0.0, 1.0) * static_cast<double>(count));
    std::vector<unsigned> lines;
    if (wanted == 0)
        return lines;
    // The wanted-th smallest score, found without sorting them all: counted into bins that keep
    // the order, then sorted within the one bin it falls in.
    constexpr int kBins = 4096;
    // When all scores are equal the scale is 0 and every score lands in bin 0.
    const float scale = high > low ? static_cast<float>(kBins) / (high - low) : 0.0f;
    const auto binOf = [&](float x) {
        return std::min(kBins - 1, static_cast<int>((x - low) * scale));
    };
    std::array<size_t, kBins> inBin{};
    for (const float x : scores)
        ++inBin[static_cast<size_t>(binOf(x))];
    int bin = 0;
    size_t below = 0;
    // Walks the bins until their running count reaches `wanted`; `below` is the count of the bins
    // before the one found.
    while (below + inBin[static_cast<size_t>(bin)] < wanted)
        below += inBin[static_cast<size_t>(bin++)];
    std::vector<float> edge;
    edge.reserve(inBin[static_cast<size_t>(bin)]);
    for (const float x : scores)
        if (binOf(x) == bin)
            edge.push_back(x);
    // Within that bin, the threshold is the element at position wanted − below − 1.
    const auto nth = edge.begin() + static_cast<long>(wanted - below - 1);
    std::nth_element(edge.begin(), nth, edge.end());
    const float threshold = *nth;
    lines.reserve(wanted);
    // Every score at or below the threshold is returned, so ties at the threshold can yield more
    // than `wanted` lines, in forEachLine order.
    for (size_t i = 0; i < count; ++i)
        if (scores[i] <= threshold)
            lines.push_back(masks_[i]);
    return lines;
}

// nullopt unless exactly kNumbersDrawn bits are set and bit 0 is clear; the numbers come out in
// ascending order.
std::optional<Line5> lineOf(NumberMask mask) {
    if (std::popcount(mask) != kNumbersDrawn || (mask & 1u) != 0)
        return std::nullopt;
    Line5 line{};
    int k = 0;
    for (int n = 1; n <= kHighestNumber; ++n)
        if (mask & (NumberMask{1} << n))
            line[static_cast<size_t>(k++)] = n;
    return line;
}

namespace {

// The sets of five that share exactly three numbers with a draw's five: 10 × 325.
constexpr double kFourthTierSets = 3'250;

} // namespace

std::optional<Line5> drawnLine(const DrawTable& table, int n) {
    // Row 0 (the header), rows out of range and rows that are not well formed give nullopt.
    if (n < 1 || n >= table.rowCount() || !table.row(n).wellFormed)
        return std::nullopt;
    return lineOf(table.row(n).main);
}

std::vector<PopularityDraw>
popularityDraws(const DrawTable& table, const std::map<int, PrizeRecord>& prizes, int beforeDraw) {
    std::vector<PopularityDraw> draws;
    // The map is in draw order, so breaking at beforeDraw skips every later draw; beforeDraw ≤ 0
    // sets no limit.
    for (const auto& [n, record] : prizes) {
        if (beforeDraw > 0 && n >= beforeDraw)
            break;
        const std::optional<Line5> line = drawnLine(table, n);
        if (!line || !record.winners[1])
            continue;
        PopularityDraw d;
        d.draw = n;
        d.numbers = *line;
        // The draw before may be missing or malformed, leaving `previous` empty; that draw then
        // gets 0 for the from-before feature.
        d.previous = drawnLine(table, n - 1);
        // The winner count is capped at 1,000,000,000 so it fits in an int.
        d.firstWinners = static_cast<int>(std::min<qint64>(*record.winners[1], 1'000'000'000));
        // Sales give the expected count when they are positive; otherwise fourth-tier winners are
        // used; a draw with neither is skipped.
        if (record.sales && *record.sales > 0)
            d.averageWinners = static_cast<double>(*record.sales) / kDefaultLinePrice /
                               static_cast<double>(kFiveSets);
        else if (record.winners[4] && *record.winners[4] > 0)
            d.averageWinners = static_cast<double>(*record.winners[4]) / kFourthTierSets;
        else
            continue;
        draws.push_back(d);
    }
    return draws;
}

Popularity popularityFor(const DrawTable& table, const std::map<int, PrizeRecord>& prizes,
                         int beforeDraw) {
    // Without a limit, `next` is one past the last row, so the latest line is the newest row of
    // the table.
    const int next = beforeDraw > 0 ? beforeDraw : table.rowCount();
    const std::vector<PopularityDraw> draws = popularityDraws(table, prizes, next);
    Popularity p = estimatePopularity(draws, drawnLine(table, next - 1));
    // The pool and the lines an average line gets, over the recent draws.
    double pools = 0;
    double lines = 0;
    int counted = 0;
    // Newest first, up to kPopularityRecentDraws draws. Every draw adds to the average lines, but
    // only those with winners and a first-prize amount add to the pool.
    for (auto d = draws.rbegin(); d != draws.rend() && counted < kPopularityRecentDraws; ++d) {
        ++counted;
        lines += d->averageWinners;
        const auto record = prizes.find(d->draw);
        if (d->firstWinners > 0 && record != prizes.end() && record->second.amounts[1]) {
            // The pool is taken as the amount per winner times the number of winners.
            pools += static_cast<double>(*record->second.amounts[1]) * d->firstWinners;
            ++p.poolDraws;
        }
    }
    if (counted > 0)
        p.averageLines = lines / counted;
    if (p.poolDraws > 0)
        p.pool = pools / p.poolDraws;
    return p;
}

// 0 when no pool is known. Otherwise pool / (1 + factor × averageLines): a pool of 10,000,000 with
// factor 1 and averageLines 1 gives 5,000,000.
qint64 Popularity::firstPrizeEstimate(const Line5& line) const {
    if (!(pool > 0))
        return 0;
    return std::llround(pool / (1.0 + factor(line) * averageLines));
}

QString popularityUnavailableText(const Popularity& popularity) {
    switch (popularity.state) {
    case Popularity::State::TooFew:
        return QStringLiteral(
                   "人気は推定できません。当せん金の記録がある回が %1回しかありません"
                   "(%2回以上必要です)。当選番号の取り込みで当せん金も取り込んで下さい。")
            .arg(popularity.drawsWithResults)
            .arg(kPopularityMinimumDraws);
    case Popularity::State::Unreliable:
        return QStringLiteral("人気は推定できません。当てはめに使っていない新しい %1回で確かめた"
                              "順位相関が %2 で、%3 に届かず当てになりません。")
            .arg(popularity.checkDraws)
            .arg(popularity.rank, 0, 'f', 2)
            .arg(kPopularityMinimumRank, 0, 'f', 1);
    case Popularity::State::Ready:
        break;
    }
    // Ready has nothing to explain, so the text is empty.
    return {};
}

QString lineText(const Line5& line) {
    QStringList parts;
    for (int n : line)
        parts.append(QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')));
    return parts.join(u' ');
}

QString popularityCheckText(const Popularity& popularity) {
    return QStringLiteral("順位相関 %1 (第%2回～第%3回、当てはめに使っていない %4回)")
        .arg(popularity.rank, 0, 'f', 2)
        .arg(popularity.checkFirst)
        .arg(popularity.checkLast)
        .arg(popularity.checkDraws);
}

} // namespace sorabako
