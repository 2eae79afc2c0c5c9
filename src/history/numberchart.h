#pragma once
// 出現回数グラフ: the figures behind the chart window. For every number 1..31 the counts that
// toukeimake gives over all draws, the last 20 and the last 10 (the bonus counting as it does
// there), and how many draws have passed since the number last came as a main number.
// The window only draws what this says; the figures, the copied text and the file dialog are
// tested here without a display.

#include "history/statistics.h"
#include "model/drawtable.h"
#include "platform/platform.h"

#include <QString>

#include <array>
#include <optional>

namespace sorabako {

// The window's choice, in the order of its buttons. The first three are the columns of `toukei`
// less one.
enum class ChartView { All = 0, Last20 = 1, Last10 = 2, Gap = 3 };
inline constexpr int kChartViews = 4;

// The button caption of each choice: "通 算", "最近20回", "最近10回", "未出現回数".
QString chartViewCaption(ChartView view);

struct NumberChart {
    int draws = 0;        // draws 1..draws were counted
    ToukeiTable counts{}; // slot n: {n, over all, over the last 20, over the last 10}
    // Draws since n last came as a main number: 0 when it is in the newest draw, every draw
    // counted when it never came.
    std::array<int, 32> gaps{};
    NumberMask newest = 0; // the newest draw's main numbers

    // Number n's bar under `view`.
    int value(ChartView view, int n) const;
    // The mean of the 31 bars under `view`.
    double mean(ChartView view) const;
};

// The figures of draws 1..last of `tdata` (row 0 is the header).
NumberChart numberChart(const DrawTable& tdata, int last);
NumberChart numberChart(const DrawTable& tdata);

// The chart as text for the clipboard: a header line, then per number its count under `view`
// (over all draws when the gaps are shown) and its gap, tab-separated, lines ending in CR LF.
QString numberChartText(const NumberChart& chart, ChartView view);

// The chart window's state: what it shows and its commands, on the program's platform.
class NumberChartModel {
public:
    NumberChartModel(Platform& platform, QString startdir, QString datadir);

    Platform& platform() const { return *platform_; }

    // 更新: reads the history again. When it cannot be read every figure is 0, `status` says
    // why, and the result is false; the main window's error mode is not touched.
    bool reload();
    void pick(ChartView view) { view_ = view; }
    ChartView view() const { return view_; }
    const NumberChart& chart() const { return chart_; }
    // The line above the chart: how many draws, or why there are none.
    QString status() const { return status_; }
    bool failed() const { return failed_; }
    // The chart's own heading, which a saved picture carries too.
    QString heading() const;

    // ｺﾋﾟｰ: the figures as text on the clipboard.
    void copy();
    // 保存: asks for the picture's name; nothing when the user cancelled. A bare name gets ".png".
    std::optional<QString> askPngPath();
    static FileDialogSetup pngDialogSetup(const QString& initialFolder);

private:
    Platform* platform_;
    QString startdir_;
    QString datadir_;
    ChartView view_ = ChartView::All;
    NumberChart chart_;
    QString status_;
    bool failed_ = false;
};

} // namespace sorabako
