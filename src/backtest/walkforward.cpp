/*
 * Walks each random maker forward through a range of draws and scores what it made. Each (draw,
 * maker) pair is one unit: the maker fills a per-thread Form1 from the history before the draw,
 * using random numbers reseeded from that pair alone, and the unit's wins and exact win-count
 * distributions land in a slot of their own. Popularity fits for 人気の少ない組合せ are made first, one per
 * block, because the units read them. A Tally per method then sums prizes and costs, convolves the
 * distributions and takes ranges and p values. After that, one Benjamini–Hochberg pass over every
 * method's p values feeds the verdict text.
 */
#include "backtest/walkforward.h"

#include "backtest/figures.h"
#include "backtest/stattests.h"
#include "history/popularity.h"
#include "history/prizeamounts.h"
#include "history/statistics.h"
#include "makers/amazing.h"
#include "makers/leastpopular.h"
#include "makers/limits.h"
#include "makers/strong.h"
#include "makers/weak.h"
#include "model/form1.h"
#include "platform/quietplatform.h"
#include "purchases/purchase.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <thread>

namespace sorabako {

namespace {

// The makers that need only the draw history; 人気の少ない組合せ is appended in walkForward only when prize
// results were imported.
constexpr std::array<Method, 3> kHistoryMakers = {Method::Strong1, Method::Weak1, Method::Amazing};

// Adds a fixed increment, then scrambles the bits with shifts and multiplies; the same input
// always gives the same output, so everything seeded through it repeats exactly.
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The makers' random numbers, from a seed; nothing else of the desktop is there to ask.
class SeededPlatform final : public QuietPlatform {
public:
    // Called before each unit, so a maker's numbers depend only on the unit's seed and not on what
    // the thread ran before.
    void reseed(std::uint64_t seed) { state_ = splitmix(seed); }

    float random() override {
        state_ = splitmix(state_);
        // 24 bits: every value a float holds exactly, never 1.
        return static_cast<float>(state_ >> 40) * 0x1p-24f;
    }

private:
    std::uint64_t state_ = 0;
};

// One unit's result. tooEarly and popularity decide which of a method's lists the draw goes to;
// lines, wins and chance are filled only when made is true.
struct DrawOutcome {
    bool made = false;
    bool tooEarly = false;
    Popularity::State popularity = Popularity::State::Ready;
    int lines = 0;
    std::array<int, kWinKinds> wins{};
    std::array<CountDistribution, kWinKinds> chance;
};

// A winning line counts in its tier and in kAnyPrize. For example, ten lines with one tier-3 win
// and one tier-4 win give wins[3] = 1, wins[4] = 1 and wins[kAnyPrize] = 2.
std::array<int, kWinKinds> winsIn(const std::vector<NumberMask>& lines, const DrawRow& draw) {
    std::array<int, kWinKinds> wins{};
    for (NumberMask line : lines)
        if (const int t = tierOf(line, draw); t > 0) {
            ++wins[static_cast<size_t>(t)];
            ++wins[kAnyPrize];
        }
    return wins;
}

// Depends only on the lines and not on the draw: the counts come from lineWinCounts, so the list
// reuses one result for every draw.
std::array<CountDistribution, kWinKinds> chanceOf(const std::vector<NumberMask>& lines) {
    const OutcomeCounts counts = lineWinCounts(lines);
    std::array<CountDistribution, kWinKinds> out;
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = distributionOf(counts[k]);
    return out;
}

// The popularity 人気の少ない組合せ uses for the draws of one block: fitted to the prize results
// before the block's first draw.
struct PopularityBlock {
    Popularity::State state = Popularity::State::TooFew;
    std::unique_ptr<LineRanking> ranking; // when Ready
};

// ranking stays null unless the fit is Ready; a unit of 人気の少ない組合せ that finds it null records the
// state and makes nothing.
PopularityBlock popularityBlock(const DrawTable& table, const std::map<int, PrizeRecord>& imported,
                                int start) {
    PopularityBlock block;
    const Popularity p = popularityFor(table, imported, start);
    block.state = p.state;
    if (p.state == Popularity::State::Ready)
        block.ranking = std::make_unique<LineRanking>(p.fit);
    return block;
}

// One maker's ten lines for draw n, made from draws 1..n-1; 人気の少ない組合せ ranks with
// `ranking`.
std::vector<NumberMask> makeLines(Form1& form, Method method, int n,
                                  const LineRanking* ranking = nullptr) {
    // Limits the makers to draws 1..n-1. The ten rows are cleared because a thread reuses its
    // form, and rows left by the previous unit would otherwise be read back as this unit's lines.
    form.maxn = n - 1;
    for (int r = 1; r <= 10; ++r)
        form.MSFlexGrid2.setText(r, 1, QString());
    bool made = false;
    // List and a 人気の少ない組合せ without a ranking leave made false, so an empty vector comes back.
    switch (method) {
    case Method::Strong1:
        made = strongmk(form, roundedFifth(n - 1));
        break;
    case Method::Weak1:
        // The start numbers as that day's history ranked them.
        stmake(form);
        made = tendata2mk(form, truncatedFifth(n - 1));
        break;
    case Method::Amazing:
        made = sprndmk(form);
        break;
    case Method::LeastPopular:
        if (ranking)
            made = leastPopularMk(
                form, ranking->lowest(kLeastPopularShare, drawnLine(form.tdata, n - 1)));
        break;
    case Method::List:
        break;
    }
    std::vector<NumberMask> lines;
    if (!made)
        return lines;
    // Rows that listRowNumbers cannot read are skipped, so fewer than ten lines can come back even
    // when the maker succeeded.
    for (int r = 1; r <= 10; ++r)
        if (const std::optional<NumberMask> m = listRowNumbers(form.MSFlexGrid2.text(r, 1)))
            lines.push_back(*m);
    return lines;
}

// The method goes into the high 32 bits and the draw into the low ones, so each pair gets its own
// stream. For example, Weak1 (value 1) at draw 120 is splitmix(splitmix(seed) ^ (1 << 32) ^ 120).
std::uint64_t unitSeed(std::uint64_t seed, Method method, int draw) {
    return splitmix(splitmix(seed) ^ (static_cast<std::uint64_t>(method) << 32) ^
                    static_cast<std::uint64_t>(draw));
}

// Adds one draw's outcome to a method's totals.
class Tally {
public:
    // Holds references to the result and the setup, which must outlive it. Call add once per
    // checked draw, then finish once.
    Tally(MethodResult& result, const WalkForwardSetup& setup) : r_(result), setup_(setup) {}

    void add(int draw, const DrawOutcome& o) {
        ++r_.draws;
        r_.lines += o.lines;
        // For example, 10 lines at a price of 200 add 2000 to the cost.
        r_.cost += static_cast<qint64>(o.lines) * setup_.price;
        const auto entered = setup_.amounts.find(draw);
        const auto imported = setup_.imported.find(draw);
        // A null pointer stands for no entered or no imported record for this draw; drawAmounts
        // chooses among the entered, imported and reference amounts.
        const DrawAmounts amounts =
            drawAmounts(entered == setup_.amounts.end() ? nullptr : &entered->second,
                        imported == setup_.imported.end() ? nullptr : &imported->second);
        for (int t = 1; t <= kTiers; ++t) {
            const auto k = static_cast<size_t>(t);
            const int won = o.wins[k];
            if (won == 0)
                continue;
            // Only tiers actually won can set the flag, and once set it stays true for the method.
            r_.referencePrizes = r_.referencePrizes || amounts.source[k] == AmountSource::Reference;
            r_.prize += won * amounts.amounts[k];
        }
        for (size_t k = 0; k < chance_.size(); ++k) {
            r_.wins[k] += o.wins[k];
            // The distribution of a method's total wins is built by convolving the distribution of
            // each checked draw into the running one.
            chance_[k] = convolve(chance_[k], o.chance[k]);
        }
    }

    void finish() {
        // One line's outcomes over tiers 1–4 together are the outcomes in which it wins anything.
        constexpr qint64 kAnyOutcomes =
            kOneLineOutcomes[1] + kOneLineOutcomes[2] + kOneLineOutcomes[3] + kOneLineOutcomes[4];
        for (size_t k = 0; k < chance_.size(); ++k) {
            const qint64 one = k == kAnyPrize ? kAnyOutcomes : kOneLineOutcomes[k];
            // Multiplies the line count by the chance of one line winning that kind, taken as its
            // outcomes over kOutcomes.
            r_.expected[k] = r_.lines * static_cast<double>(one) / static_cast<double>(kOutcomes);
            r_.range[k] = range95(chance_[k]);
            r_.p[k] = twoSidedP(chance_[k], r_.wins[k]);
        }
    }

private:
    MethodResult& r_;
    const WalkForwardSetup& setup_;
    std::array<CountDistribution, kWinKinds> chance_;
};

// A draw the maker made no lines for; when a draw it looked at before it cannot be read, that
// draw is the cause.
void noteNotMade(MethodResult& r, const DrawTable& table, int draw) {
    r.notMade.push_back(draw);
    bool afterUnread = false;
    for (int d = std::max(1, draw - kDrawsMakersNeed); d < draw; ++d)
        if (!table.row(d).wellFormed) {
            afterUnread = true;
            if (std::find(r.unreadBefore.begin(), r.unreadBefore.end(), d) == r.unreadBefore.end())
                r.unreadBefore.push_back(d);
        }
    if (afterUnread)
        r.notMadeAfterUnread.push_back(draw);
}

} // namespace

// Uses the same seed split and the same block fit as walkForward, so it gives back the lines the
// walk made for that draw.
std::vector<NumberMask> walkedLines(const DrawTable& table, Method method, int draw,
                                    std::uint64_t seed,
                                    const std::map<int, PrizeRecord>& imported) {
    SeededPlatform platform;
    Form1 form(platform);
    form.tdata = table;
    PopularityBlock block;
    if (method == Method::LeastPopular)
        block = popularityBlock(table, imported, popularityBlockStart(draw));
    platform.reseed(unitSeed(seed, method, draw));
    return makeLines(form, method, draw, block.ranking.get());
}

int popularityBlockStart(int draw) {
    // Example with blocks of 50: draw 120 gives 119 / 50 = 2, so 2 × 50 + 1 = 101. Draw 50 gives
    // 1, and draws below 1 are clamped to block 1.
    return (std::max(draw, 1) - 1) / kPopularityRefitDraws * kPopularityRefitDraws + 1;
}

QString methodName(Method method) {
    switch (method) {
    case Method::Strong1:
        return QStringLiteral("強ランダム１");
    case Method::Weak1:
        return QStringLiteral("弱ランダム１");
    case Method::Amazing:
        return QStringLiteral("驚異のﾗﾝﾀﾞﾑ");
    case Method::LeastPopular:
        return QStringLiteral("人気の少ない組合せ");
    case Method::List:
        break;
    }
    return kListMethod;
}

QString leftOutText() {
    return QStringLiteral("%1 は、作る前に入力を求めるため対象外です。")
        .arg(kAskingMakers.join(u'・'));
}

// Example: {4, 7, 8, 9, 12} gives 第4回・第7回～第9回・第12回. The rest is counted in draws, not in names:
// twelve draws with gaps give ten names and then ほか 2 回.
QString drawsText(const std::vector<int>& draws) {
    constexpr int kNamed = 10;
    QStringList names;
    size_t i = 0;
    while (i < draws.size() && names.size() < kNamed) {
        // A run of draws one after another is named by its ends.
        size_t j = i;
        while (j + 1 < draws.size() && draws[j + 1] == draws[j] + 1)
            ++j;
        names.append(j == i ? QStringLiteral("第%1回").arg(draws[i])
                            : QStringLiteral("第%1回～第%2回").arg(draws[i]).arg(draws[j]));
        i = j + 1;
    }
    QString text = names.join(u'・');
    if (i < draws.size())
        text += QStringLiteral("ほか %1 回").arg(draws.size() - i);
    return text;
}

// Every kind whose count falls outside its 95% range gets a sentence. The smallest adjusted p
// among them, starting from 1.0, picks the closing wording at the 0.05 mark.
QString verdictText(const MethodResult& r) {
    QStringList sentences;
    if (r.draws == 0) {
        sentences.append(QStringLiteral("確かめられた回がありません。"));
    } else {
        QStringList outside;
        double least = 1.0;
        for (size_t k = 0; k < kWinKinds; ++k) {
            const auto [lo, hi] = r.range[k];
            const int won = r.wins[k];
            if (won >= lo && won <= hi)
                continue;
            const QString what =
                k == kAnyPrize ? QStringLiteral("当選口数") : QStringLiteral("%1等").arg(k);
            outside.append(QStringLiteral("%1 "
                                          "%2口は、でたらめに選んだ場合に予想される範囲(%3～%4口)"
                                          "より%5なっています(補正後p値 %6)。")
                               .arg(what)
                               .arg(won)
                               .arg(lo)
                               .arg(hi)
                               .arg(won > hi ? QStringLiteral("多く") : QStringLiteral("少なく"))
                               .arg(pValueText(r.adjusted[k])));
            least = std::min(least, r.adjusted[k]);
        }
        if (outside.isEmpty()) {
            const auto [lo, hi] = r.range[kAnyPrize];
            sentences.append(QStringLiteral("でたらめに選んだ場合に予想される範囲内です。"));
            sentences.append(QStringLiteral("当選口数 %1口、予想される範囲は %2～%3口です。")
                                 .arg(r.wins[kAnyPrize])
                                 .arg(lo)
                                 .arg(hi));
        } else {
            sentences.append(outside);
            sentences.append(
                least < 0.05 ? QStringLiteral("偶然とは考えにくい差です。")
                             : QStringLiteral("比べた数を考えると、偶然でも起こりうる差です。"));
        }
    }
    if (!r.tooEarly.empty())
        sentences.append(QStringLiteral("%1は、その前に%2回分の当選番号がないため作れません。")
                             .arg(drawsText(r.tooEarly))
                             .arg(kDrawsMakersNeed));
    std::vector<int> notMade;
    // set_difference needs both inputs sorted. walkForward visits draws in ascending order and
    // noteNotMade pushes to both lists in that order, so they are.
    std::set_difference(r.notMade.begin(), r.notMade.end(), r.notMadeAfterUnread.begin(),
                        r.notMadeAfterUnread.end(), std::back_inserter(notMade));
    if (!r.tooFewResults.empty())
        sentences.append(QStringLiteral("%1は、その前の当せん金の記録が%2回に満たず、人気を推定で"
                                        "きないため作れません。")
                             .arg(drawsText(r.tooFewResults))
                             .arg(kPopularityMinimumDraws));
    if (!r.unreliable.empty())
        sentences.append(QStringLiteral("%1は、その前の当せん金の記録から推定した人気が当てに"
                                        "ならない(確かめた順位相関が%2未満)ため作れません。")
                             .arg(drawsText(r.unreliable))
                             .arg(kPopularityMinimumRank, 0, 'f', 1));
    if (!notMade.empty())
        sentences.append(
            QStringLiteral("%1は、条件に合う10口を作れませんでした。").arg(drawsText(notMade)));
    if (!r.notMadeAfterUnread.empty())
        sentences.append(QStringLiteral("%1は、その前の%2回のうち%3の当選番号が読めないため、"
                                        "条件に合う10口を作れませんでした。")
                             .arg(drawsText(r.notMadeAfterUnread))
                             .arg(kDrawsMakersNeed)
                             .arg(drawsText(r.unreadBefore)));
    // Each sentence already ends in 。, so they are joined with nothing between them.
    return sentences.join(QString());
}

WalkForwardReport walkForward(const DrawTable& table, const WalkForwardSetup& setup,
                              WalkForwardProgress& progress) {
    WalkForwardReport report;
    report.seed = setup.seed;
    report.firstDraw = std::max(1, setup.firstDraw);
    // The range is clipped to the table, and firstDraw is raised to at least 1.
    report.lastDraw = std::min(setup.lastDraw, table.rowCount() - 1);
    std::vector<int> draws;
    for (int n = report.firstDraw; n <= report.lastDraw; ++n) {
        if (table.row(n).wellFormed)
            draws.push_back(n);
        else
            report.unread.push_back(n);
    }

    std::vector<Method> makers(kHistoryMakers.begin(), kHistoryMakers.end());
    const bool leastPopular = !setup.imported.empty();
    if (leastPopular)
        makers.push_back(Method::LeastPopular);

    // The popularity of each block the range reaches, fitted only to the results before it.
    std::vector<int> blockStarts;
    // Draws ascend and block starts never decrease with the draw, so comparing with back() keeps
    // the starts unique and sorted, which the lower_bound in blockOf needs. Draws too early to
    // make lines get no block.
    if (leastPopular)
        for (int n : draws)
            if (n - 1 >= kDrawsMakersNeed &&
                (blockStarts.empty() || blockStarts.back() != popularityBlockStart(n)))
                blockStarts.push_back(popularityBlockStart(n));
    std::vector<PopularityBlock> blocks(blockStarts.size());
    // Finds the exact start. It is called only for draws with enough history, and their blocks
    // were all listed above.
    const auto blockOf = [&](int n) -> const PopularityBlock& {
        const auto at =
            std::lower_bound(blockStarts.begin(), blockStarts.end(), popularityBlockStart(n));
        return blocks[static_cast<size_t>(at - blockStarts.begin())];
    };

    // The blocks' fits, then each maker for each draw, on threads that take the next one as they
    // finish; every result lands in its own place, so the order the threads run in changes
    // nothing.
    const size_t units = draws.size() * makers.size();
    // Unit u is draw index u / makers and maker u % makers. For example, with 4 makers, draw index
    // 2 and maker 1 give u = 9.
    std::vector<DrawOutcome> outcomes(units);
    // Counts one step for each block fit, one for each unit and one for the final tally, which is
    // the ++done near the end.
    progress.total = static_cast<int>(blockStarts.size() + units) + 1;
    // Each thread has its own form for the makers to fill, made once.
    const auto inParallel = [&](size_t count, const auto& one) {
        std::atomic<size_t> next{0};
        const auto work = [&] {
            SeededPlatform platform;
            Form1 form(platform);
            form.tdata = table;
            // Stop is checked between units, so a stopped run leaves outcomes part-filled, and the
            // report below returns it as stopped.
            for (size_t u = next++; u < count && !progress.stop; u = next++) {
                one(u, platform, form);
                ++progress.done;
            }
        };
        std::vector<std::thread> threads;
        for (int t = 1; t < std::max(1, setup.threads); ++t)
            threads.emplace_back(work);
        work();
        for (std::thread& t : threads)
            t.join();
    };
    // Runs to completion, joins included, before the unit pass, because units read the blocks
    // through blockOf.
    inParallel(blocks.size(), [&](size_t b, SeededPlatform&, Form1&) {
        blocks[b] = popularityBlock(table, setup.imported, blockStarts[b]);
    });
    inParallel(units, [&](size_t u, SeededPlatform& platform, Form1& form) {
        const int n = draws[u / makers.size()];
        const Method method = makers[u % makers.size()];
        DrawOutcome& o = outcomes[u];
        // For example, draw 3 has only two draws before it and is too early; draw 4 is the first
        // with three.
        if (n - 1 < kDrawsMakersNeed) {
            o.tooEarly = true;
            return;
        }
        const LineRanking* ranking = nullptr;
        if (method == Method::LeastPopular) {
            const PopularityBlock& block = blockOf(n);
            o.popularity = block.state;
            if (!block.ranking)
                return;
            ranking = block.ranking.get();
        }
        platform.reseed(unitSeed(setup.seed, method, n));
        const std::vector<NumberMask> lines = makeLines(form, method, n, ranking);
        o.made = !lines.empty();
        if (o.made) {
            o.lines = static_cast<int>(lines.size());
            o.wins = winsIn(lines, table.row(n));
            o.chance = chanceOf(lines);
        }
    });
    if (progress.stop) {
        report.stopped = true;
        return report;
    }

    // The order of the checks matters: tooEarly first, then the popularity state (only 人気の少ない組合せ
    // leaves Ready), then not made, and only the rest are tallied.
    for (size_t m = 0; m < makers.size(); ++m) {
        MethodResult r;
        r.method = makers[m];
        r.name = methodName(r.method);
        Tally tally(r, setup);
        for (size_t d = 0; d < draws.size(); ++d) {
            const DrawOutcome& o = outcomes[d * makers.size() + m];
            if (o.tooEarly)
                r.tooEarly.push_back(draws[d]);
            else if (o.popularity == Popularity::State::TooFew)
                r.tooFewResults.push_back(draws[d]);
            else if (o.popularity == Popularity::State::Unreliable)
                r.unreliable.push_back(draws[d]);
            else if (!o.made)
                noteNotMade(r, table, draws[d]);
            else
                tally.add(draws[d], o);
        }
        tally.finish();
        report.methods.push_back(std::move(r));
    }
    // The same lines stand for every readable draw in the range, including those too early for the
    // makers, so chance is computed once and only wins change.
    if (!setup.list.empty()) {
        MethodResult r;
        r.method = Method::List;
        r.name = methodName(r.method);
        Tally tally(r, setup);
        DrawOutcome o;
        o.made = true;
        o.lines = static_cast<int>(setup.list.size());
        o.chance = chanceOf(setup.list);
        for (int n : draws) {
            o.wins = winsIn(setup.list, table.row(n));
            tally.add(n, o);
        }
        tally.finish();
        report.methods.push_back(std::move(r));
    }
    ++progress.done;

    // Every method and kind compared at once: corrected together.
    std::vector<double> p;
    // Each method with checked draws contributes all its kinds, and the loop below takes adjusted
    // values back in the same order. Methods with no draws keep adjusted at 1.
    for (const MethodResult& r : report.methods)
        if (r.draws > 0)
            p.insert(p.end(), r.p.begin(), r.p.end());
    const std::vector<double> adjusted = benjaminiHochberg(p);
    size_t i = 0;
    for (MethodResult& r : report.methods) {
        if (r.draws > 0)
            for (double& a : r.adjusted)
                a = adjusted[i++];
        r.verdict = verdictText(r);
    }
    return report;
}

} // namespace sorabako
