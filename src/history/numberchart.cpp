/*
 * Computes the figures behind the number chart window from a draw table: per-number counts taken
 * from toukeiCounts, and per-number gaps from a newest-first walk of the draws. numberChartText
 * turns those figures into clipboard text. NumberChartModel holds the chosen view and the last
 * computed chart. reload reads the history into a table of its own, rebuilds the chart (an empty
 * one on failure) and composes the one-line status. heading, copy and askPngPath only read that
 * state, so they reflect the latest reload.
 */
#include "history/numberchart.h"

#include "history/historycheck.h"
#include "history/loader.h"
#include "model/fields.h"
#include "model/form1.h"
#include "model/programfiles.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace sorabako {

namespace {

// The part of a record where the five main numbers stand.
constexpr int kMainFieldsLength = 14;

// The newest-first walk stops once every number has been seen.
constexpr NumberMask kAllNumbers = ~NumberMask{0} << 1;

// The draw's main numbers: the mask where the five fields are well formed, else each number
// whose field stands among the first five, as the win check reads a record.
NumberMask mainNumbers(const DrawRow& row) {
    // A row whose five main fields parsed cleanly already carries its mask; only other rows are
    // searched number by number.
    if (row.mainWellFormed)
        return row.main;
    // Only the first kMainFieldsLength characters are searched, so a number standing in a later
    // field does not count as a main number.
    const QStringView fields = QStringView(row.record).left(kMainFieldsLength);
    NumberMask mask = 0;
    for (int n = 1; n <= 31; ++n) {
        // The key is always two characters: 7 is looked up as " 7", while 12 stays "12".
        const QString key = n < 10 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
        if (fieldOccurs(key, fields))
            mask |= NumberMask{1} << n;
    }
    return mask;
}

} // namespace

// Gap is answered after the switch, so every path returns a caption; a value outside the enum also
// gets the gap caption.
QString chartViewCaption(ChartView view) {
    switch (view) {
    case ChartView::All:
        return QStringLiteral("通 算");
    case ChartView::Last20:
        return QStringLiteral("最近20回");
    case ChartView::Last10:
        return QStringLiteral("最近10回");
    case ChartView::Gap:
        break;
    }
    return QStringLiteral("未出現回数");
}

// n outside 1..31 gives 0 instead of reading past the arrays.
int NumberChart::value(ChartView view, int n) const {
    if (n < 1 || n > 31)
        return 0;
    const auto slot = static_cast<size_t>(n);
    if (view == ChartView::Gap)
        return gaps[slot];
    // Column 0 of a counts slot holds n itself, so views shift by one: All reads column 1, Last20
    // column 2 and Last10 column 3.
    return counts[slot][static_cast<size_t>(view) + 1];
}

// The divisor is always 31, whatever the number of draws, so an empty chart has a mean of 0.
double NumberChart::mean(ChartView view) const {
    long long sum = 0;
    for (int n = 1; n <= 31; ++n)
        sum += value(view, n);
    return static_cast<double>(sum) / 31.0;
}

NumberChart numberChart(const DrawTable& tdata, int last) {
    NumberChart chart;
    // Clamped to 0..rowCount-1. A header plus 4 draws with last 10 gives 4; an empty table gives
    // max(min(10, -1), 0) = 0, so no draw is walked.
    last = std::max(std::min(last, tdata.rowCount() - 1), 0);
    chart.draws = last;
    chart.counts = toukeiCounts(tdata, last, true);

    // Newest first: a number's gap is fixed by the first draw that holds it.
    NumberMask seen = 0;
    // The walk stops early once all numbers 1..31 are in `seen`; bit 0 is never set, since numbers
    // start at 1.
    for (int j = last; j >= 1 && seen != kAllNumbers; --j) {
        // The skipped row still counts in the distance, because a gap is last - j and not a count
        // of walked rows.
        if (tdata.row(j).impossible)
            continue; // a draw passed, whose numbers are not taken
        const NumberMask fresh = mainNumbers(tdata.row(j)) & ~seen;
        for (int n = 1; n <= 31; ++n)
            if (fresh >> n & 1u)
                chart.gaps[static_cast<size_t>(n)] = last - j;
        seen |= fresh;
        // Only the row `last` itself sets `newest`. When that row is impossible, or last is 0,
        // `newest` stays 0.
        if (j == last)
            chart.newest = fresh;
    }
    // A number never seen gets every counted draw as its gap; with last 0 every gap is 0.
    for (int n = 1; n <= 31; ++n)
        if (!(seen >> n & 1u))
            chart.gaps[static_cast<size_t>(n)] = last;
    return chart;
}

NumberChart numberChart(const DrawTable& tdata) {
    return numberChart(tdata, tdata.rowCount() - 1);
}

QString numberChartText(const NumberChart& chart, ChartView view) {
    // The gap view has no count of its own, so the text pairs the over-all counts with the gaps.
    const ChartView counted = view == ChartView::Gap ? ChartView::All : view;
    QString text =
        QStringLiteral("数字\t出現回数(%1)\t未出現回数\r\n").arg(chartViewCaption(counted));
    for (int n = 1; n <= 31; ++n)
        text += QStringLiteral("%1\t%2\t%3\r\n")
                    .arg(n)
                    .arg(chart.value(counted, n))
                    .arg(chart.value(ChartView::Gap, n));
    return text;
}

NumberChartModel::NumberChartModel(Platform& platform, QString startdir, QString datadir)
    : platform_(&platform), startdir_(std::move(startdir)), datadir_(std::move(datadir)) {}

bool NumberChartModel::reload() {
    QString error;
    const std::optional<DrawTable> table = loadHistoryTable(startdir_, &error);
    failed_ = !table;
    // On failure the chart is built from an empty table, so `draws` and every figure are 0 rather
    // than the previous reload's values.
    chart_ = table ? numberChart(*table) : numberChart(DrawTable());
    if (failed_) {
        // The status is one line: the reason follows what failed after a blank.
        status_ =
            QStringLiteral("当選番号ﾌｧｲﾙを読めません: ") + QString(error).replace(u'\r', u' ');
        return false;
    }
    status_ = QStringLiteral("%1回分").arg(chart_.draws);
    if (chart_.draws > 0) {
        status_ += QStringLiteral("　最新:");
        status_ += table->record(chart_.draws);
    }
    // Rows judged impossible among draws 1..draws are listed after the newest record, joined with
    // "、".
    if (const std::vector<int> left = impossibleDraws(*table, chart_.draws); !left.empty())
        status_ += QStringLiteral("　数えていない行(当選番号としてありえません): ") +
                   unreadDrawItems(*table, left).join(QStringLiteral("、"));
    return true;
}

QString NumberChartModel::heading() const {
    const QString what = view_ == ChartView::Gap
                             ? chartViewCaption(view_)
                             : QStringLiteral("出現回数（%1）").arg(chartViewCaption(view_));
    return QStringLiteral("%1　%2回分").arg(what).arg(chart_.draws);
}

void NumberChartModel::copy() {
    platform_->setClipboardText(numberChartText(chart_, view_));
}

FileDialogSetup NumberChartModel::pngDialogSetup(const QString& initialFolder) {
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Mode::Save;
    setup.title = kSaveDialogTitle;
    setup.initialFolder = initialFolder;
    setup.defaultSuffix = QStringLiteral("png");
    setup.filters = QStringList{QStringLiteral("PNG(*.png)")};
    setup.confirmOverwrite = true;
    return setup;
}

std::optional<QString> NumberChartModel::askPngPath() {
    // The initial folder comes from fileDialogFolder. The callback adds ".png" only when the
    // chosen file name holds no dot at all, so "a.b" is kept as it is.
    return askSaveTarget(*platform_, pngDialogSetup(fileDialogFolder(datadir_, startdir_)),
                         startdir_, [](const QString& chosen) {
                             if (QFileInfo(chosen).fileName().contains(u'.'))
                                 return chosen;
                             return chosen + QStringLiteral(".png");
                         });
}

} // namespace sorabako
