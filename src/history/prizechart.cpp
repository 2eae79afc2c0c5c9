/*
 * Builds the 1等 chart figures from the prize file and holds the chart window's state. prizeChart
 * turns each draw record into a row and tracks the range the axis needs, and prizeChartText writes
 * the same rows as a table. PrizeChartModel rereads the file on construction and on each reload,
 * keeping the chart, the status line and the failure flag. copy() sends the table from the last
 * reload to the clipboard.
 */
#include "history/prizechart.h"

#include <QStringList>

#include <algorithm>

namespace sorabako {

namespace {

QString figure(const std::optional<qint64>& v) {
    return v ? QString::number(*v) : QString();
}

} // namespace

bool PrizeChart::logScale() const {
    // lowest stays 0 only when no amount above 0 was seen, which turns the log scale off. For
    // example, 100,000 and 3,000,000 differ 30 times, so they get a log scale.
    return lowest > 0 && highest > 20 * lowest;
}

PrizeChart prizeChart(const PrizeFile& prizes) {
    PrizeChart chart;
    for (const auto& [draw, r] : prizes.draws) {
        PrizeChartRow row;
        row.draw = draw;
        // The amount is dropped only when the winners are known to be 0. An unknown winner count
        // keeps whatever amount the record has.
        row.firstAmount = r.winners[1] == 0 ? std::nullopt : r.amounts[1];
        row.firstWinners = r.winners[1];
        row.carryOver = r.carryOver;
        // A draw with none of the three figures adds no row, so draws with only lower-tier results
        // stay off the chart.
        if (row.firstAmount == std::nullopt && !row.firstWinners && !row.carryOver)
            continue;
        // Only positive figures widen the range, so a carry-over of 0 leaves lowest alone.
        for (const std::optional<qint64>& v : {row.firstAmount, row.carryOver})
            if (v && *v > 0) {
                chart.lowest = chart.lowest == 0 ? *v : std::min(chart.lowest, *v);
                chart.highest = std::max(chart.highest, *v);
            }
        // An unknown winner count counts as 0 here.
        chart.mostWinners = std::max(chart.mostWinners, row.firstWinners.value_or(0));
        chart.rows.push_back(row);
    }
    return chart;
}

QString prizeChartText(const PrizeChart& chart) {
    QStringList lines{QStringLiteral("回\t1等賞金\t1等口数\tキャリーオーバー")};
    for (const PrizeChartRow& r : chart.rows)
        lines.append(QStringLiteral("%1\t%2\t%3\t%4")
                         .arg(QString::number(r.draw), figure(r.firstAmount),
                              figure(r.firstWinners), figure(r.carryOver)));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

PrizeChartModel::PrizeChartModel(Platform& platform, QString startdir)
    : platform_(&platform), startdir_(std::move(startdir)) {
    reload();
}

bool PrizeChartModel::reload() {
    const PrizeFile prizes = readPrizeFile(prizeFilePath(startdir_));
    failed_ = !prizes.ok;
    // On a failed read the chart is emptied rather than left from the previous reload, so copy()
    // puts only the header line on the clipboard.
    chart_ = prizes.ok ? prizeChart(prizes) : PrizeChart{};
    if (!prizes.ok) {
        status_ = prizes.error;
    } else if (chart_.rows.empty()) {
        status_ = QStringLiteral("当せん金はまだありません。当せん金の載った結果表を"
                                 "「当選番号の取り込み」(Ctrl+R) で取り込んで下さい。");
    } else {
        status_ = QStringLiteral("第%1回～第%2回の %3 回分 (%4)")
                      .arg(QString::number(chart_.rows.front().draw),
                           QString::number(chart_.rows.back().draw),
                           QString::number(chart_.rows.size()), kPrizeFileName);
        if (const QString faults = prizeFaultsText(prizes); !faults.isEmpty())
            status_ += u' ' + faults;
    }
    return prizes.ok;
}

void PrizeChartModel::copy() {
    platform_->setClipboardText(prizeChartText(chart_));
}

} // namespace sorabako
