/*
 * Draws 31 bars for one ChartView of a NumberChart. setChart stores the chart, the view and the
 * heading, then schedules a repaint. paintEvent derives a rounded scale from the highest value and
 * paints, in order: the heading and legend, the grid, the bars with their numbers, the dashed
 * mean, and last the value boxes. plotRect and slotWidth supply the geometry that both the
 * painting and numberAt use, so the tool tip handled in event names the bar the user sees under
 * the mouse.
 */
#include "app/qt/barchart.h"

#include "app/qt/look.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace sorabako {

namespace {

const QColor kBarColor{0x3A, 0x6E, 0xA5};     // the window's desktop blue
const QColor kNewestColor{0xE0, 0x60, 0x00};  // the newest draw's numbers
const QColor kMeanColor{0xC0, 0x00, 0x00};
const QColor kGridColor{0xE0, 0xE0, 0xE0};

// Pixel margins between the widget's edges and the plot area.
constexpr int kLeft = 44;    // room for the scale
constexpr int kRight = 12;
constexpr int kTop = 44;     // the heading and the legend
constexpr int kBottom = 40;  // the numbers and the newest marks

// A step of 1, 2 or 5 times a power of ten that cuts 0..top into at most six parts.
int scaleStep(int top) {
    // Tries steps 1, 2, 5, 10, 20, 50, … and returns the first one with top ≤ 6·step. For top 45:
    // 1→6, 2→12, 5→30 and 10→60, so the step is 10.
    for (int power = 1;; power *= 10)
        for (const int m : {1, 2, 5})
            if (top <= 6 * m * power)
                return m * power;
}

} // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt fills the background white before each paint, because auto-fill is on and the palette's
    // window colour is white.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(namedFont(kGothic, 9));
}

void BarChart::setChart(const NumberChart& chart, ChartView view, const QString& heading) {
    chart_ = chart;
    view_ = view;
    heading_ = heading;
    // Only schedules a repaint; nothing is drawn until paintEvent runs.
    update();
}

QRect BarChart::plotRect() const {
    return rect().adjusted(kLeft, kTop, -kRight, -kBottom);
}

double BarChart::slotWidth() const {
    // 31 equal slots across the plot. A plot 704 px wide gives slots of about 22.7 px.
    return plotRect().width() / 31.0;
}

int BarChart::numberAt(const QPoint& pos) const {
    const QRect plot = plotRect();
    // The hit area spans the plot's width and reaches from the plot's top down to the widget's
    // bottom, so the number labels and marks under the axis count too. The heading area gives 0.
    if (pos.x() < plot.left() || pos.x() > plot.right() || pos.y() < plot.top() ||
        pos.y() > rect().bottom())
        return 0;
    // Truncation picks the slot: an offset of 50 px with 22.7 px slots gives 2.2, so number 3. The
    // clamp keeps the result in 1..31 at the edges.
    const int n = static_cast<int>((pos.x() - plot.left()) / slotWidth()) + 1;
    return std::clamp(n, 1, 31);
}

QString BarChart::toolTipFor(int n) const {
    const int value = chart_.value(view_, n);
    if (view_ == ChartView::Gap)
        return QStringLiteral("%1: 未出現 %2回").arg(n).arg(value);
    return QStringLiteral("%1: %2回").arg(n).arg(value);
}

bool BarChart::event(QEvent* event) {
    // The ToolTip event is handled here, and returning true keeps the default widget tool tip from
    // showing. The tip is hidden whenever the mouse is off every bar, so an old tip does not
    // linger.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const int n = numberAt(help->pos()))
            QToolTip::showText(help->globalPos(), toolTipFor(n), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect plot = plotRect();
    const QFontMetrics fm = p.fontMetrics();

    // Starting at 1 keeps top at least 1 when every value is 0, so scale never divides by zero.
    int highest = 1;
    for (int n = 1; n <= 31; ++n)
        highest = std::max(highest, chart_.value(view_, n));
    const int step = scaleStep(highest);
    // Rounds highest up to a multiple of the step: 45 with step 10 gives 50.
    const int top = (highest + step - 1) / step * step;
    // Room above the highest bar for its value.
    const double scale = (plot.height() - fm.height()) / static_cast<double>(top);
    // Maps a value to a pixel row counted up from the plot's bottom. With a 296 px plot, a 16 px
    // font and top 50, scale is 5.6, so 50 lands 280 px above the bottom.
    const auto yOf = [&](double v) { return plot.bottom() - static_cast<int>(std::lround(v * scale)); };

    // Heading and legend.
    p.setPen(Qt::black);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(kLeft, 4, width() - kLeft - kRight, fm.height() + 2), Qt::AlignLeft, heading_);
    p.setFont(font());
    const QString newestText = QStringLiteral("最新回の数字");
    const QString meanText = QStringLiteral("平均 %1").arg(chart_.mean(view_), 0, 'f', 1);
    // The legend is laid out from the right. The newest-draw text sits flush right with its swatch
    // 16 px before it. The mean text sits 28 px plus its own width further left, with a dashed
    // sample 6 to 22 px before it.
    int x = width() - kRight - fm.horizontalAdvance(newestText);
    const int legendY = 6 + fm.height();
    p.fillRect(x - 16, legendY + 3, 10, 10, kNewestColor);
    p.drawText(x, legendY + fm.ascent(), newestText);
    x -= 28 + fm.horizontalAdvance(meanText);
    p.setPen(QPen(kMeanColor, 2, Qt::DashLine));
    p.drawLine(x - 22, legendY + 8, x - 6, legendY + 8);
    p.setPen(Qt::black);
    p.drawText(x, legendY + fm.ascent(), meanText);

    // Scale and grid.
    for (int v = 0; v <= top; v += step) {
        const int y = yOf(v);
        p.setPen(kGridColor);
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y - fm.height() / 2, kLeft - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    p.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());

    // The bars, their values above and their numbers below.
    const double slot = slotWidth();
    // Bars take 70% of a slot, but never less than 3 px.
    const int barWidth = std::max(3, static_cast<int>(slot * 0.7));
    for (int n = 1; n <= 31; ++n) {
        // Number n is centred at (n − 0.5)·slot: with 20 px slots, 1 is at 10 px and 31 at 610 px.
        const int centre = plot.left() + static_cast<int>(std::lround((n - 0.5) * slot));
        const int value = chart_.value(view_, n);
        // Bit n of chart_.newest marks number n as one of the newest draw's numbers.
        const bool newest = (chart_.newest >> n & 1u) != 0;
        const int y = yOf(value);
        p.fillRect(QRect(centre - barWidth / 2, y, barWidth, plot.bottom() - y),
                   newest ? kNewestColor : kBarColor);
        QFont numberFont = font();
        numberFont.setBold(newest);
        p.setFont(numberFont);
        p.setPen(newest ? kNewestColor : Qt::black);
        p.drawText(QRect(centre - 20, plot.bottom() + 3, 40, fm.height()), Qt::AlignCenter,
                   QString::number(n));
        // Restores the plain font, so the next number is not bold because this one was.
        p.setFont(font());
        if (newest) {
            // A small triangle under the number, so the mark does not rest on colour alone.
            const int my = plot.bottom() + 5 + fm.height();
            const QPoint tip[3] = {{centre, my}, {centre - 5, my + 8}, {centre + 5, my + 8}};
            p.setBrush(kNewestColor);
            p.setPen(Qt::NoPen);
            p.drawPolygon(tip, 3);
            p.setBrush(Qt::NoBrush);
        }
    }

    // The mean across the plot, under the values so that they stay readable.
    const int meanY = plot.bottom() - static_cast<int>(std::lround(chart_.mean(view_) * scale));
    p.setPen(QPen(kMeanColor, 2, Qt::DashLine));
    p.drawLine(plot.left(), meanY, plot.right(), meanY);

    p.setPen(Qt::black);
    // Values are drawn last, each on a white box just above its bar, so neither grid lines nor the
    // mean line run through the digits.
    for (int n = 1; n <= 31; ++n) {
        const int centre = plot.left() + static_cast<int>(std::lround((n - 0.5) * slot));
        const int value = chart_.value(view_, n);
        const QString text = QString::number(value);
        const int w = fm.horizontalAdvance(text) + 2;
        const QRect box(centre - w / 2, yOf(value) - fm.height(), w, fm.height());
        p.fillRect(box, Qt::white);
        p.drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace sorabako
