/*
 * Shows the 当せん金 history held by a PrizeChartModel as a chart and a table. PrizeChartView keeps
 * its own copy of the PrizeChart and paints it on each paintEvent: a legend, an amount panel with
 * carry-over bars and the 1等 amount as a line (linear or logarithmic, as logScale() says), and
 * beneath it a panel of 1等 line-count bars. PrizeChartWindow lays out status, chart and table.
 * showModel pushes the model's status, chart and rows into them. refresh is the one path for both
 * 更新 and the FileFollower watching the prize file. Two local helpers format yen for the axis and
 * group digits with commas.
 */
#include "app/qt/windows/prizechartwindow.h"

#include "app/qt/look.h"
#include "app/qt/windows/filefollower.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace sorabako {

namespace {

// Each colour is used both for its legend swatch and for the series it names, so the two always
// match.
const QColor kAmountColour(0, 0, 160);
const QColor kCarryColour(230, 140, 0);
const QColor kWinnersColour(110, 110, 110);

// "1,000万円", "1億円", "12万8,700円": an axis label as a player reads yen.
QString yenLabel(qint64 v) {
    // Only exact multiples of 億 take this branch: 300,000,000 gives "3億円", while 150,000,000 fails
    // the modulus and falls to the 万 branch as "15,000万円".
    if (v >= 100'000'000 && v % 100'000'000 == 0)
        return QStringLiteral("%1億円").arg(v / 100'000'000);
    if (v >= 10'000 && v % 10'000 == 0) {
        QString man = QString::number(v / 10'000);
        // Inserts commas every three digits from the right. The loop stops before position 0, so
        // there is no leading comma: 12345 gives "12,345".
        for (qsizetype at = man.size() - 3; at > 0; at -= 3)
            man.insert(at, u',');
        return man + QStringLiteral("万円");
    }
    return QString::number(v) + QStringLiteral("円");
}

// Plain digit grouping with no unit: 1234567 gives "1,234,567".
QString grouped(qint64 v) {
    QString digits = QString::number(v);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

PrizeChartView::PrizeChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PrizeChart"));
    // Keeps both panels usable when the table below takes space.
    setMinimumHeight(260);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PrizeChartView::setChart(const PrizeChart& chart) {
    chart_ = chart;
    update();
}

void PrizeChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = namedFont(kGothic, 8);
    p.setFont(font);
    const QFontMetricsF metrics(font, this);
    // The label column is as wide as "1,000万円" plus 8 px. Both panels start to the right of it,
    // and axis labels are right-aligned into it.
    const double labels = metrics.horizontalAdvance(QStringLiteral("1,000万円")) + 8;
    // The top margin of 22 leaves room for the legend drawn at y 6–16. The bottom margin of 20
    // holds the draw numbers under the winners panel.
    const QRectF whole = QRectF(rect()).adjusted(labels, 22, -12, -20);
    // Amounts above (two thirds), 1等 lines below.
    const QRectF amounts(whole.left(), whole.top(), whole.width(), whole.height() * 0.66);
    // The winners panel starts 14 px below the amounts and takes the rest. With a whole height of
    // 300, amounts get 198 px and winners 88 px.
    const QRectF winners(whole.left(), amounts.bottom() + 14, whole.width(),
                         whole.bottom() - amounts.bottom() - 14);

    // The legend.
    double x = whole.left();
    // After each entry, x moves past the 10 px swatch, the 4 px gap, the text and a 16 px gap, so
    // entries follow one another, and the log-scale note lands wherever the last entry left x.
    const auto legend = [&](const QColor& colour, const QString& text) {
        p.fillRect(QRectF(x, 6, 10, 10), colour);
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 14, 15), text);
        x += 14 + metrics.horizontalAdvance(text) + 16;
    };
    legend(kAmountColour, QStringLiteral("1等 1口の当せん金"));
    legend(kCarryColour, QStringLiteral("キャリーオーバー"));
    legend(kWinnersColour, QStringLiteral("1等口数 (下)"));
    if (chart_.logScale()) {
        p.setPen(Qt::black);
        p.drawText(QPointF(x, 15), QStringLiteral("(金額は対数目盛)"));
    }

    p.setPen(Qt::gray);
    p.drawRect(amounts);
    p.drawRect(winners);
    const std::vector<PrizeChartRow>& rows = chart_.rows;
    // The frames are still drawn for an empty chart. Stopping here keeps y from dividing by a zero
    // high.
    if (rows.empty() || chart_.highest <= 0)
        return;

    // The amounts' scale: from a power of ten (log) or from 0 up to the highest.
    const bool log = chart_.logScale();
    // On a log scale the range widens to whole powers of ten: a lowest of 3,200,000 and a highest
    // of 480,000,000 give 1,000,000 to 1,000,000,000, three decades.
    const double low =
        log ? std::pow(10.0, std::floor(std::log10(static_cast<double>(chart_.lowest)))) : 0.0;
    const double high =
        log ? std::pow(10.0, std::ceil(std::log10(static_cast<double>(chart_.highest))))
            : static_cast<double>(chart_.highest);
    // Maps a value to a pixel row. On a log scale the share is the fraction of decades above low,
    // and values under low are clamped to the bottom edge. On the range above, 10,000,000 sits one
    // third of the way up. On a linear scale the share is simply v/high.
    const auto y = [&](double v) {
        const double share = log ? (std::log10(std::max(v, low)) - std::log10(low)) /
                                       (std::log10(high) - std::log10(low))
                                 : v / high;
        return amounts.bottom() - amounts.height() * share;
    };
    p.setPen(Qt::black);
    const auto tick = [&](double v) {
        p.setPen(QPen(QColor(220, 220, 220), 1, Qt::DotLine));
        p.drawLine(QPointF(amounts.left(), y(v)), QPointF(amounts.right(), y(v)));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y(v) - 8, labels - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   yenLabel(static_cast<qint64>(std::llround(v))));
    };
    // One tick per power of ten from low to high. The 1.0001 margin keeps high itself despite
    // rounding in the repeated multiplication.
    if (log)
        for (double v = low; v <= high * 1.0001; v *= 10)
            tick(v);
    else {
        // On a linear scale only 0 and the highest amount are labelled.
        tick(0);
        tick(high);
    }

    // Each draw gets an equal slot and is drawn at its centre: with 800 px and 400 rows, step is 2
    // and row 0 sits at left + 1. The bars' std::max floors keep them at least 1 px wide when
    // slots are narrower.
    const double step = amounts.width() / static_cast<double>(rows.size());
    const auto xOf = [&](size_t i) {
        return amounts.left() + step * (static_cast<double>(i) + 0.5);
    };
    // Carry-overs as bars, 1等 amounts as a line with a dot where a draw paid one.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].carryOver && *rows[i].carryOver > 0)
            p.fillRect(QRectF(xOf(i) - std::max(step / 2, 0.5),
                              y(static_cast<double>(*rows[i].carryOver)), std::max(step, 1.0),
                              amounts.bottom() - y(static_cast<double>(*rows[i].carryOver))),
                       kCarryColour);
    // open records whether the previous row added a point. lineTo continues a segment and moveTo
    // starts a new one, so rows without a positive amount leave gaps.
    QPainterPath path;
    bool open = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].firstAmount || *rows[i].firstAmount <= 0) {
            open = false; // no 1等 line won: the line breaks
            continue;
        }
        const QPointF at(xOf(i), y(static_cast<double>(*rows[i].firstAmount)));
        if (open)
            path.lineTo(at);
        else
            path.moveTo(at);
        open = true;
    }
    // A thinner pen when slots are under 3 px wide, where the line would otherwise blur into a
    // band.
    p.setPen(QPen(kAmountColour, step >= 3 ? 1.5 : 1));
    p.drawPath(path);

    // 1等 lines as bars from 0.
    const double most = static_cast<double>(std::max<qint64>(chart_.mostWinners, 1));
    // Bars are scaled to mostWinners, floored at 1 so an all-zero history cannot divide by zero.
    // The draw with the most lines fills the panel's height.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].firstWinners && *rows[i].firstWinners > 0) {
            const double h = winners.height() * static_cast<double>(*rows[i].firstWinners) / most;
            p.fillRect(QRectF(xOf(i) - std::max(step / 2, 0.5), winners.bottom() - h,
                              std::max(step, 1.0), h),
                       kWinnersColour);
        }
    p.setPen(Qt::black);
    // The top of the winners panel is labelled with mostWinners and the bottom with 0, matching
    // the bar scale.
    p.drawText(QRectF(0, winners.top() - 8, labels - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("%1口").arg(grouped(chart_.mostWinners)));
    p.drawText(QRectF(0, winners.bottom() - 8, labels - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0口"));
    // The draw numbers of rows.front() and rows.back() go under the leftmost and rightmost slots.
    p.drawText(QRectF(winners.left(), winners.bottom() + 2, 120, 16), Qt::AlignLeft,
               QStringLiteral("第%1回").arg(rows.front().draw));
    p.drawText(QRectF(winners.right() - 120, winners.bottom() + 2, 120, 16), Qt::AlignRight,
               QStringLiteral("第%1回").arg(rows.back().draw));
}

// The FileFollower is created before the first showModel, so refresh is safe to call from then on.
PrizeChartWindow::PrizeChartWindow(Platform& platform, const QString& startdir, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(platform, startdir) {
    setObjectName(QStringLiteral("PrizeChartWindow"));
    setWindowTitle(kPrizeChartTitle);

    reloadButton_ = namedButton(this, "ReloadButton", QStringLiteral("更新"));
    reloadButton_->setToolTip(QStringLiteral("%1 を読み直す").arg(kPrizeFileName));
    copyButton_ = namedButton(this, "CopyButton", QStringLiteral("ｺﾋﾟｰ(&C)"));
    copyButton_->setToolTip(QStringLiteral("回･1等賞金･1等口数･ｷｬﾘｰｵｰﾊﾞｰをﾃｷｽﾄで"));
    closeButton_ = namedButton(this, "CloseButton", QStringLiteral("閉じる"));
    connect(reloadButton_, &QPushButton::clicked, this, &PrizeChartWindow::refresh);
    // Copying goes straight to the model; nothing in the window changes.
    connect(copyButton_, &QPushButton::clicked, this, [this] { model_.copy(); });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setFont(namedFont(kGothic, 9.75));
    status_->setWordWrap(true);
    chart_ = new PrizeChartView(this);
    table_ = namedTable(this, "PrizeTable",
                        {QStringLiteral("回"), QStringLiteral("1等賞金"), QStringLiteral("1等口数"),
                         QStringLiteral("キャリーオーバー")});

    auto* top = new QHBoxLayout;
    // The status takes the spare width, so the buttons keep their sizes at the right.
    top->addWidget(status_, 1);
    top->addWidget(reloadButton_);
    top->addWidget(copyButton_);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Of the spare height, the chart gets three parts and the table two.
    layout->addWidget(chart_, 3);
    layout->addWidget(table_, 2);
    layout->addLayout(closing);
    resize(QSize(860, 640));

    // Changes to the prize file must rest 300 ms before refresh runs.
    follower_ = new FileFollower(
        {prizeFilePath(startdir)}, 300, [this] { refresh(); }, this);
    showModel();
}

void PrizeChartWindow::refresh() {
    // markRead comes before the reload for the same reason as in the number chart: a write made
    // after this point still counts as a change.
    follower_->markRead();
    model_.reload();
    showModel();
}

void PrizeChartWindow::showModel() {
    status_->setText(model_.status());
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, model_.failed() ? kRed : Qt::black);
    status_->setPalette(pal);
    // The view copies the chart and schedules a repaint.
    chart_->setChart(model_.chart());
    const std::vector<PrizeChartRow>& rows = model_.chart().rows;
    // The row count is set first. setItem then replaces each old item, and QTableWidget deletes
    // the one it replaces.
    table_->setRowCount(static_cast<int>(rows.size()));
    // An absent value leaves the cell empty. A present one is comma-grouped with its unit.
    const auto cell = [](const std::optional<qint64>& v, const QString& unit) {
        return v ? grouped(*v) + unit : QString();
    };
    // Newest first: the draws a player looks up are the recent ones.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // r = 0 takes rows.back(), so the table runs in the reverse of the chart's left-to-right
        // order.
        const PrizeChartRow& row = rows[rows.size() - 1 - static_cast<size_t>(r)];
        // The optional compares equal to 0 only when it holds 0. In that case 1等賞金 reads 該当なし
        // instead of an amount, while an absent count leaves the amount cell to cell().
        const QStringList cells{QStringLiteral("第%1回").arg(row.draw),
                                row.firstWinners == 0 ? QStringLiteral("該当なし")
                                                      : cell(row.firstAmount, QStringLiteral("円")),
                                cell(row.firstWinners, QStringLiteral("口")),
                                cell(row.carryOver, QStringLiteral("円"))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The draw column is left-aligned and the figures right-aligned, so their digits line
            // up.
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    // With no rows there is nothing to copy.
    copyButton_->setEnabled(!rows.empty());
}

// Escape closes it, as it does a dialog, wherever the focus is in it.
void PrizeChartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sorabako
