#pragma once
// 当せん金の推移: the figures behind the chart window. Per draw with prize results
// (tousenkin.txt): the amount one 1等 line paid, the number of 1等 lines, and the carry-over.
// The amounts span from about a hundred thousand to tens of millions of yen, so the chart reads
// them on a logarithmic scale when their range asks for it. The window only draws what this
// says; the figures and the copied table are tested here without a display.

#include "history/prizefile.h"
#include "platform/platform.h"

#include <QString>

#include <optional>
#include <vector>

namespace sorabako {

inline const QString kPrizeChartTitle = QStringLiteral("当せん金の推移");

struct PrizeChartRow {
    int draw = 0;
    std::optional<qint64> firstAmount;  // 1等 one line; none when no line won or not known
    std::optional<qint64> firstWinners; // 1等口数
    std::optional<qint64> carryOver;
};

struct PrizeChart {
    std::vector<PrizeChartRow> rows; // ascending by draw
    qint64 lowest = 0;               // the smallest amount above 0 (1等 or carry-over)
    qint64 highest = 0;              // the largest
    qint64 mostWinners = 0;          // the most 1等 lines of a draw
    // The amounts' range needs a logarithmic scale (the largest over 20 times the smallest).
    bool logScale() const;
};

PrizeChart prizeChart(const PrizeFile& prizes);

// The table behind the chart, tab-separated with CR LF: 回, 1等賞金, 1等口数, キャリーオーバー;
// a figure not known is empty.
QString prizeChartText(const PrizeChart& chart);

// The window's state and its commands.
class PrizeChartModel {
public:
    PrizeChartModel(Platform& platform, QString startdir);

    // 更新: reads tousenkin.txt again; false (and `status` says why) when it cannot be read.
    bool reload();
    const PrizeChart& chart() const { return chart_; }
    // The line above the chart: how many draws, or why there are none.
    QString status() const { return status_; }
    bool failed() const { return failed_; }
    // ｺﾋﾟｰ: the table on the clipboard.
    void copy();

private:
    Platform* platform_;
    QString startdir_;
    PrizeChart chart_;
    QString status_;
    bool failed_ = false;
};

} // namespace sorabako
