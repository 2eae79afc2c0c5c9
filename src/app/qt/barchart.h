#pragma once
// `Picture1` of the chart window: the 31 bars of one choice, drawn with QPainter. Every bar is
// labelled with its number and value, the newest draw's numbers are marked, the mean is a
// dashed line, and a tool tip gives the bar under the mouse.

#include "history/numberchart.h"

#include <QWidget>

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

    QSize sizeHint() const override { return {760, 380}; }
    QSize minimumSizeHint() const override { return {420, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect plotRect() const;
    double slotWidth() const;

    NumberChart chart_;
    ChartView view_ = ChartView::All;
    QString heading_;
};

} // namespace sorabako
