#pragma once
// `Picture1` of the chart window: the 31 bars of one choice, drawn with QPainter. Every bar is
// labelled with its number and value, the newest draw's numbers are marked, the mean is a
// dashed line, and a tool tip gives the bar under the mouse.
//
// Labels never overlap and are never cut: the values take the first way that fits the bars'
// width (upright at 9, 8 or 7 points, else turned upright along the bar), and are left to the
// tool tip when none does. The widget's minimum size keeps the numbers 1..31 and the heading
// whole.

#include "history/numberchart.h"

#include <QFont>
#include <QRect>
#include <QWidget>

#include <array>

namespace sorabako {

class BarChart : public QWidget {
    Q_OBJECT

public:
    explicit BarChart(QWidget* parent = nullptr);

    void setChart(const NumberChart& chart, ChartView view, const QString& heading);

    // The number whose bar (or label below it) stands at `pos`; 0 for none.
    int numberAt(const QPoint& pos) const;
    // What the tool tip says for number n: "12: 45回" or "12: 未出現 3回".
    QString toolTipFor(int n) const;

    // How the values are written above the bars at the present size.
    enum class ValueLabels { Upright, Turned, ToolTipOnly };
    // Where everything stands at the present size; slot n - 1 is number n.
    struct Layout {
        QRect plot;
        QRect heading;
        QRect legend;
        int top = 1;        // the scale's highest value
        int step = 1;       // between the scale's lines
        double scale = 1.0; // pixels per count
        ValueLabels values = ValueLabels::Upright;
        QFont valueFont;
        std::array<QRect, 31> valueRects{}; // empty when only the tool tip tells
        std::array<QRect, 31> numberRects{};
        QList<QRect> scaleRects;
    };
    Layout layout() const;
    QRect plotRect() const { return layout().plot; }

    QSize sizeHint() const override { return {760, 380}; }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int highest() const;
    int scaleWidth() const;

    NumberChart chart_;
    ChartView view_ = ChartView::All;
    QString heading_;
};

} // namespace sorabako
