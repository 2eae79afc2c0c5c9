#pragma once
// 収支's chart: the running balance, draw by draw, as a line over a zero line, with the axis
// labels as wide as they need.

#include "purchases/ledger.h"

#include <QFont>
#include <QRectF>
#include <QWidget>

#include <utility>
#include <vector>

namespace sorabako {

// The running balance, draw by draw, as a line over a zero line.
class BalanceChart : public QWidget {
    Q_OBJECT

public:
    explicit BalanceChart(QWidget* parent = nullptr);
    void setRows(const std::vector<DrawBalance>& rows);
    // Where the line is drawn: left of it room for the wider axis label.
    QRectF plotArea() const;
    static QFont labelFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr double kLabelGap = 4;
    // The lowest and the highest running balance, zero included.
    std::pair<qint64, qint64> range() const;

    std::vector<DrawBalance> rows_;
};

} // namespace sorabako
