/*
 * Paints the 31 bars of a NumberChart under one ChartView. layout() works out every rectangle for
 * the present size, and paintEvent draws into those rectangles. minimumSizeHint() repeats the same
 * font measures, so the size asked for leaves room for what is drawn. The value labels take the
 * first way that fits, trying upright then turned at each size in kValuePoints. If none fits, the
 * values appear only in the tool tip, which event() answers through numberAt() and toolTipFor().
 * setChart() calls updateGeometry() because the scale's width depends on the highest value.
 */
#include "app/qt/windows/barchart.h"

#include "app/qt/look.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace sorabako {

namespace {

const QColor kBarColor{0x3A, 0x6E, 0xA5};    // the window's desktop blue
const QColor kNewestColor{0xE0, 0x60, 0x00}; // the newest draw's numbers
const QColor kMeanColor{0xC0, 0x00, 0x00};
const QColor kGridColor{0xE0, 0xE0, 0xE0};

// Free space to the right of the plot; the legend also ends this far from the widget's right edge.
constexpr int kRight = 12;
constexpr int kBottom = 40;    // the numbers and the newest marks
constexpr int kLabelGap = 1;   // at least this much between two labels
constexpr int kPlotRoom = 150; // the least height the bars get
constexpr double kBasePoints = 9.0;
// Sizes are tried largest first, and the first that fits is used.
constexpr double kValuePoints[] = {9.0, 8.0, 7.0};

// A step of 1, 2 or 5 times a power of ten that cuts 0..top into at most `parts` parts.
int scaleStep(int top, int parts) {
    // Steps are tried as 1, 2, 5, 10, 20, 50, and so on; the first with parts × step ≥ top is
    // returned. For top 37 and 6 parts: 6, 12 and 30 are too small, and 60 is enough, so the step
    // is 10.
    for (int power = 1;; power *= 10)
        for (const int m : {1, 2, 5})
            if (top <= parts * m * power || power > 100000000)
                return m * power;
}

// A rectangle of width w centred on x.
QRect centred(int x, int y, int w, int h) {
    // Integer halving: with an odd w the extra pixel falls right of x, so for w 5 the box spans
    // x-2..x+2.
    return QRect(x - w / 2, y, w, h);
}

QString newestText() {
    return QStringLiteral("最新回の数字");
}

} // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(namedFont(kGothic, kBasePoints));
}

void BarChart::setChart(const NumberChart& chart, ChartView view, const QString& heading) {
    chart_ = chart;
    view_ = view;
    heading_ = heading;
    updateGeometry(); // the scale's width follows the figures
    update();
}

int BarChart::highest() const {
    // Starting at 1 keeps the scale's top at least 1 even when every value is zero, so layout()
    // never divides by zero.
    int most = 1;
    for (int n = 1; n <= 31; ++n)
        most = std::max(most, chart_.value(view_, n));
    return most;
}

// Room for the widest scale value: the highest bar rounded up to a step of the finest scale.
int BarChart::scaleWidth() const {
    const QFontMetrics fm(font());
    const int top = highest();
    const int step = scaleStep(top, 6);
    // For a highest value of 37 at 6 parts the step is 10 and the widest label is 40. The width is
    // then that text plus 10 pixels, but never under 30.
    const int widest = (top + step - 1) / step * step;
    return std::max(30, fm.horizontalAdvance(QString::number(widest)) + 10);
}

QSize BarChart::minimumSizeHint() const {
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics bfm(bold);
    // Every number 1..31 under its bar, whole and apart; the heading and the legend whole.
    const int slot = bfm.horizontalAdvance(QStringLiteral("31")) + 2 + kLabelGap + 1;
    const int legend = fm.horizontalAdvance(newestText()) +
                       fm.horizontalAdvance(QStringLiteral("平均 99999.9")) + 60;
    const int text = std::max(bfm.horizontalAdvance(heading_) + 8, legend);
    const int width = scaleWidth() + kRight + std::max(31 * slot, text);
    // Two text lines, the heading and the legend, with 8 pixels above and 8 below.
    const int top = 8 + 2 * fm.height() + 8;
    return {width, top + kPlotRoom + kBottom};
}

BarChart::Layout BarChart::layout() const {
    Layout out;
    const QFontMetrics fm(font());
    const int left = scaleWidth();
    // Never less than 44 pixels above the plot, even with a small font.
    const int top = std::max(44, 8 + 2 * fm.height() + 8);
    out.plot = rect().adjusted(left, top, -kRight, -kBottom);
    const QRect plot = out.plot;
    const double slot = plot.width() / 31.0;
    // Rounding the slot width down gives the closest two bar centres can be, which is the width a
    // label may fill.
    const int slotPixels = static_cast<int>(slot); // the least distance between two centres
    auto centre = [&](int n) {
        // Number n is centred at (n - 0.5) slots. In a 620-pixel plot, number 1 sits at left+10
        // and number 31 at left+610.
        return plot.left() + static_cast<int>(std::lround((n - 0.5) * slot));
    };

    QFont bold = font();
    bold.setBold(true);
    out.heading = QRect(left, 4, QFontMetrics(bold).horizontalAdvance(heading_), fm.height() + 2);
    const QString meanText = QStringLiteral("平均 %1").arg(chart_.mean(view_), 0, 'f', 1);
    const int legendWidth =
        fm.horizontalAdvance(newestText()) + 28 + fm.horizontalAdvance(meanText) + 22;
    out.legend = QRect(width() - kRight - legendWidth, 6 + fm.height(), legendWidth, fm.height());

    // The values: upright where the widest fits a bar's width, else turned along the bar when
    // a line of text fits, else only in the tool tip.
    QStringList texts;
    for (int n = 1; n <= 31; ++n)
        texts.append(QString::number(chart_.value(view_, n)));
    // Space kept above the highest bar: 2 pixels when values go to the tool tip, else the label's
    // length along the bar plus 2.
    int room = 2;
    out.values = ValueLabels::ToolTipOnly;
    for (const ValueLabels way : {ValueLabels::Upright, ValueLabels::Turned}) {
        for (const double points : kValuePoints) {
            const QFont f = namedFont(kGothic, points);
            const QFontMetrics vfm(f);
            int widest = 0;
            for (const QString& t : texts)
                widest = std::max(widest, vfm.horizontalAdvance(t) + 2);
            const int across = way == ValueLabels::Upright ? widest : vfm.height();
            const int along = way == ValueLabels::Upright ? vfm.height() : widest;
            // Above the highest bar, with the scale's lines still readable below it.
            if (across + kLabelGap <= slotPixels &&
                plot.height() - along - 2 >= 3 * (fm.height() + 2)) {
                out.values = way;
                out.valueFont = f;
                room = along + 2;
                break;
            }
        }
        // The inner break only ends the size loop; this one stops before Turned once Upright has
        // fitted.
        if (out.values != ValueLabels::ToolTipOnly)
            break;
    }

    const int most = highest();
    // As many scale lines as fit at one text line plus 2 pixels each, from 1 to 6. A 200-pixel
    // plot with room 16 and 14-pixel text gives 184 / 16 = 11, clamped to 6.
    const int parts = std::clamp((plot.height() - room) / (fm.height() + 2), 1, 6);
    out.step = scaleStep(most, parts);
    // Rounds the highest value up to a whole step: 37 with step 10 gives 40.
    out.top = (most + out.step - 1) / out.step * out.step;
    // The scale's top value lands room pixels below the plot's top, leaving the labels' space
    // above the bars.
    out.scale = (plot.height() - room) / static_cast<double>(out.top);
    auto yOf = [&](double v) {
        return plot.bottom() - static_cast<int>(std::lround(v * out.scale));
    };

    for (int v = 0; v <= out.top; v += out.step) {
        const int w = fm.horizontalAdvance(QString::number(v));
        // Scale labels end 6 pixels left of the plot and are centred on their grid line.
        out.scaleRects.append(QRect(left - 6 - w, yOf(v) - fm.height() / 2, w, fm.height()));
    }
    const QFontMetrics bfm(bold);
    const QFontMetrics vfm(out.valueFont);
    for (int n = 1; n <= 31; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const int c = centre(n);
        // Sized for bold text, so a number marked as newest fits as well as a plain one.
        out.numberRects[i] = centred(c, plot.bottom() + 3,
                                     bfm.horizontalAdvance(QString::number(n)) + 2, fm.height());
        const int y = yOf(chart_.value(view_, n));
        const int w = vfm.horizontalAdvance(texts[static_cast<int>(i)]) + 2;
        // Upright labels sit 1 pixel above the bar. A turned label's box is one line wide and the
        // text's width tall, ending 1 pixel above the bar.
        if (out.values == ValueLabels::Upright)
            out.valueRects[i] = centred(c, y - vfm.height() - 1, w, vfm.height());
        else if (out.values == ValueLabels::Turned)
            out.valueRects[i] = centred(c, y - w - 1, vfm.height(), w);
    }
    return out;
}

int BarChart::numberAt(const QPoint& pos) const {
    const QRect plot = plotRect();
    // The y range runs down to the widget's bottom, so the numbers and marks below the plot also
    // count.
    if (pos.x() < plot.left() || pos.x() > plot.right() || pos.y() < plot.top() ||
        pos.y() > rect().bottom())
        return 0;
    // In a 620-pixel plot each slot is 20 pixels, so x = left+45 gives 2.25, which is number 3.
    const int n = static_cast<int>((pos.x() - plot.left()) / (plot.width() / 31.0)) + 1;
    return std::clamp(n, 1, 31);
}

QString BarChart::toolTipFor(int n) const {
    const int value = chart_.value(view_, n);
    if (view_ == ChartView::Gap)
        return QStringLiteral("%1: 未出現 %2回").arg(n).arg(value);
    return QStringLiteral("%1: %2回").arg(n).arg(value);
}

bool BarChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const int n = numberAt(help->pos()))
            QToolTip::showText(help->globalPos(), toolTipFor(n), this);
        else
            QToolTip::hideText();
        // Every tool-tip event is consumed here; away from the bars the tip is hidden.
        return true;
    }
    return QWidget::event(event);
}

void BarChart::paintEvent(QPaintEvent*) {
    const Layout at = layout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect plot = at.plot;
    const QFontMetrics fm = p.fontMetrics();
    const auto yOf = [&](double v) {
        return plot.bottom() - static_cast<int>(std::lround(v * at.scale));
    };

    // Heading and legend.
    p.setPen(Qt::black);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(at.heading, Qt::AlignLeft | Qt::AlignVCenter, heading_);
    p.setFont(font());
    const QString meanText = QStringLiteral("平均 %1").arg(chart_.mean(view_), 0, 'f', 1);
    // The legend is laid out right to left. The newest text ends at the legend's right edge with
    // its swatch 16 pixels before it; the mean text then goes 28 pixels further left, with a
    // dashed sample before it.
    int x = at.legend.right() + 1 - fm.horizontalAdvance(newestText());
    const int legendY = at.legend.top();
    p.fillRect(x - 16, legendY + 3, 10, 10, kNewestColor);
    p.drawText(x, legendY + fm.ascent(), newestText());
    x -= 28 + fm.horizontalAdvance(meanText);
    p.setPen(QPen(kMeanColor, 2, Qt::DashLine));
    p.drawLine(x - 22, legendY + 8, x - 6, legendY + 8);
    p.setPen(Qt::black);
    p.drawText(x, legendY + fm.ascent(), meanText);

    // Scale and grid.
    int line = 0;
    // line counts up in step with the loop in layout() that built scaleRects, so each label takes
    // its own rectangle.
    for (int v = 0; v <= at.top; v += at.step, ++line) {
        const int y = yOf(v);
        p.setPen(kGridColor);
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(Qt::black);
        p.drawText(at.scaleRects[line], Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    p.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());

    // The bars and their numbers below.
    const double slot = plot.width() / 31.0;
    // A bar is 70% of its slot, but at least 3 pixels wide.
    const int barWidth = std::max(3, static_cast<int>(slot * 0.7));
    for (int n = 1; n <= 31; ++n) {
        const QRect& number = at.numberRects[static_cast<size_t>(n - 1)];
        const int centre = plot.left() + static_cast<int>(std::lround((n - 0.5) * slot));
        // Bit n of chart_.newest marks number n; bit 0 is never read.
        const bool newest = (chart_.newest >> n & 1u) != 0;
        const int y = yOf(chart_.value(view_, n));
        p.fillRect(QRect(centre - barWidth / 2, y, barWidth, plot.bottom() - y),
                   newest ? kNewestColor : kBarColor);
        QFont numberFont = font();
        numberFont.setBold(newest); // the room is the bold text's, so both fit
        p.setFont(numberFont);
        p.setPen(newest ? kNewestColor : Qt::black);
        p.drawText(number, Qt::AlignCenter, QString::number(n));
        p.setFont(font());
        if (newest) {
            // A small triangle under the number, so the mark does not rest on colour alone.
            const int my = number.bottom() + 3;
            const QPoint tip[3] = {{centre, my}, {centre - 5, my + 8}, {centre + 5, my + 8}};
            p.setBrush(kNewestColor);
            p.setPen(Qt::NoPen);
            p.drawPolygon(tip, 3);
            p.setBrush(Qt::NoBrush);
        }
    }

    // The mean across the plot, under the values so that they stay readable.
    const int meanY = yOf(chart_.mean(view_));
    p.setPen(QPen(kMeanColor, 2, Qt::DashLine));
    p.drawLine(plot.left(), meanY, plot.right(), meanY);

    if (at.values == ValueLabels::ToolTipOnly)
        return;
    p.setPen(Qt::black);
    p.setFont(at.valueFont);
    for (int n = 1; n <= 31; ++n) {
        const QRect& box = at.valueRects[static_cast<size_t>(n - 1)];
        const QString text = QString::number(chart_.value(view_, n));
        // The white fill hides the grid and the mean line behind each value.
        p.fillRect(box, Qt::white);
        if (at.values == ValueLabels::Upright) {
            p.drawText(box, Qt::AlignCenter, text);
            continue;
        }
        // Turned a quarter to the left, read from the bottom up.
        p.save();
        // Moves the origin to the box's bottom-left and turns -90 degrees, so the text runs
        // upward. The drawing rectangle swaps the box's width and height.
        p.translate(box.left(), box.bottom() + 1);
        p.rotate(-90);
        p.drawText(QRect(0, 0, box.height(), box.width()), Qt::AlignCenter, text);
        p.restore();
    }
}

} // namespace sorabako
