// 成績の検証 on any history text: every line is either a draw the tests count or one named as
// unread with its reason, and a line no draw can give is never counted; every test that runs gives
// a statistic, degrees of freedom and p values in order (0 <= p <= corrected p <= 1); no cell can
// break the copy or the CSV (no tab, comma or line end); and the exact chance of the history's own
// draws as lines adds up to every outcome, each line winning each tier in its own share.

#include "fuzzsupport.h"

#include "app/backtestmodel.h"
#include "backtest/exactwins.h"
#include "backtest/historytests.h"
#include "history/historycheck.h"
#include "history/loader.h"

#include <algorithm>
#include <bit>
#include <cmath>

using namespace sorabako;
using namespace sorabako::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QString text = takeText(input, 4096);
    const DrawTable table = historyTable(text);
    const int last = table.rowCount() - 1;
    const HistoryTestReport report = historyTests(table, last);
    FUZZ_CHECK(report.draws + static_cast<int>(report.unread.size()) == std::max(last, 0),
               escaped(text));
    FUZZ_CHECK(report.tests.size() == 7 && !report.conclusion.isEmpty(), escaped(text));
    // A line no draw can give is never counted, and every line left out is named with its reason.
    for (int n = 1; n <= last; ++n)
        FUZZ_CHECK(!table.row(n).impossible || std::find(report.unread.begin(), report.unread.end(),
                                                         n) != report.unread.end(),
                   escaped(text));
    for (const int n : report.unread)
        FUZZ_CHECK(drawFaultText(n, table.record(n)).startsWith(QStringLiteral("第%1回").arg(n)),
                   escaped(text));
    // A seed typed as this text is one the walk takes, or none.
    if (const std::optional<std::uint64_t> seed = typedSeed(text))
        FUZZ_CHECK(*seed >= 1 && *seed <= kMaxSeed, escaped(text));
    for (const HistoryTest& t : report.tests) {
        if (t.tested) {
            FUZZ_CHECK(t.df > 0 && t.statistic >= 0 && std::isfinite(t.statistic), t.name);
            FUZZ_CHECK(0 <= t.p && t.p <= t.adjusted && t.adjusted <= 1, t.name);
        }
        for (const QString& cell : historyTestCells(t))
            FUZZ_CHECK(!cell.contains(u'\t') && !cell.contains(u',') && !cell.contains(u'\n'),
                       cell);
    }

    std::vector<NumberMask> lines;
    for (int n = 1; n <= last && lines.size() < 4; ++n)
        if (table.row(n).mainWellFormed)
            lines.push_back(table.row(n).main);
    const OutcomeCounts counts = lineWinCounts(lines);
    for (size_t kind = 0; kind < counts.size(); ++kind) {
        qint64 total = 0;
        qint64 won = 0;
        for (size_t k = 0; k < counts[kind].size(); ++k) {
            total += counts[kind][k];
            won += static_cast<qint64>(k) * counts[kind][k];
        }
        FUZZ_CHECK(total == kOutcomes, escaped(text));
        if (kind != kAnyPrize)
            FUZZ_CHECK(won == static_cast<qint64>(lines.size()) * kOneLineOutcomes[kind],
                       escaped(text));
    }
    return 0;
}
