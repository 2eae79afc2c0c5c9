#pragma once
// 当せん金の推移: a window of its own beside the main window, not modal, resizable. Above, the
// amount one 1等 line paid and the carry-over, draw by draw (on a logarithmic scale where their
// range needs it), and under them the number of 1等 lines; below, the table behind the chart.
// 更新 reads tousenkin.txt again, ｺﾋﾟｰ copies the table; 閉じる and Escape close it. The window
// follows the file: when an import or another program writes it, it reads it again by itself.

#include "history/prizechart.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace sorabako {

class FileFollower;

// The chart itself: amounts above, 1等 lines below.
class PrizeChartView : public QWidget {
    Q_OBJECT

public:
    explicit PrizeChartView(QWidget* parent = nullptr);
    void setChart(const PrizeChart& chart);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrizeChart chart_;
};

class PrizeChartWindow : public QWidget {
    Q_OBJECT

public:
    PrizeChartWindow(Platform& platform, const QString& startdir, QWidget* parent = nullptr);

    PrizeChartModel& model() { return model_; }
    QTableWidget* table() const { return table_; }

    // 更新, and what opening the window does.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showModel();

    PrizeChartModel model_;
    QLabel* status_ = nullptr;
    PrizeChartView* chart_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    FileFollower* follower_ = nullptr;
};

} // namespace sorabako
