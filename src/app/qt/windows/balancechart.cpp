/*
 * Draws the running balance of each row as one line across a white widget, with a dashed line at
 * zero, the highest and lowest values labelled at the left, and the first and last draw numbers
 * underneath. range() gives the vertical span with zero always inside it. plotArea() and
 * paintEvent both use that span: plotArea() to size the left margin, paintEvent to map balances to
 * heights. setRows() only stores the rows and asks for a repaint.
 */
#include "app/qt/windows/balancechart.h"

#include "app/qt/look.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sorabako {

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalanceChart"));
    setMinimumHeight(120);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void BalanceChart::setRows(const std::vector<DrawBalance>& rows) {
    rows_ = rows;
    update();
}

QFont BalanceChart::labelFont() {
    return namedFont(kGothic, 8);
}

// Both ends start at 0, so zero is always inside the span: balances 300 and 800 give 0..800, so
// the zero line stays in view.
std::pair<qint64, qint64> BalanceChart::range() const {
    qint64 low = 0;
    qint64 high = 0;
    for (const DrawBalance& r : rows_) {
        low = std::min(low, r.running);
        high = std::max(high, r.running);
    }
    // With no rows, or only zero balances, high would equal low and the mapping in paintEvent
    // would divide by zero. One yen of height prevents this.
    if (high == low)
        high = low + 1;
    return {low, high};
}

QRectF BalanceChart::plotArea() const {
    // The axis labels are as wide as the wider of them needs, sign and all.
    const std::pair<qint64, qint64> span = range();
    const QFontMetricsF metrics(labelFont(), this);
    const double labels = std::max(metrics.horizontalAdvance(yen(span.second)),
                                   metrics.horizontalAdvance(yen(span.first)));
    // The left margin is the wider label rounded up, plus 4, plus kLabelGap. The plot keeps 12
    // pixels free above and to the right, and 20 below for the draw numbers.
    return QRectF(rect()).adjusted(std::ceil(labels) + 4 + kLabelGap, 12, -12, -20);
}

void BalanceChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const std::pair<qint64, qint64> span = range();
    const qint64 low = span.first;
    const qint64 high = span.second;
    const QRectF area = plotArea();
    const double labels = area.left() - kLabelGap;
    // Maps linearly, low to area.bottom() and high to area.top(). For example, with low -200 and
    // high 800, a balance of 0 sits a fifth of the height up.
    const auto y = [&](qint64 v) {
        return area.bottom() -
               area.height() * static_cast<double>(v - low) / static_cast<double>(high - low);
    };
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(QPointF(area.left(), y(0)), QPointF(area.right(), y(0)));
    p.setPen(Qt::black);
    p.setFont(labelFont());
    p.drawText(QRectF(0, y(high) - 8, labels, 16), Qt::AlignRight | Qt::AlignVCenter, yen(high));
    p.drawText(QRectF(0, y(low) - 8, labels, 16), Qt::AlignRight | Qt::AlignVCenter, yen(low));
    // The zero line and the two value labels are drawn even with no rows; range() then gives the
    // span 0..1.
    if (rows_.empty())
        return;
    p.drawText(QRectF(area.left(), area.bottom() + 2, 120, 16), Qt::AlignLeft,
               QStringLiteral("第%1回").arg(rows_.front().draw));
    p.drawText(QRectF(area.right() - 120, area.bottom() + 2, 120, 16), Qt::AlignRight,
               QStringLiteral("第%1回").arg(rows_.back().draw));
    QPainterPath path;
    // A single row gets step 0, so its one point sits at the left edge. With n rows, the last
    // point lands on area.right().
    const double step = rows_.size() > 1 ? area.width() / static_cast<double>(rows_.size() - 1) : 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QPointF at(area.left() + step * static_cast<double>(i), y(rows_[i].running));
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawPath(path);
}

} // namespace sorabako
