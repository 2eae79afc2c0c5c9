#pragma once
// 出現回数グラフ (`Form2`): a window of its own beside the main window, not modal, resizable.
// `Option4`(0..3) pick the bars ("通 算", "最近20回", "最近10回", "未出現回数"), `Command3`
// (更新) reads the history again, `Command4` (ｺﾋﾟｰ) copies the figures as text and `Command5`
// (保存(png形式)) saves the chart as a picture. The figures come from NumberChartModel.

#include "history/numberchart.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sorabako {

class BarChart;

class NumberChartWindow : public QWidget {
    Q_OBJECT

public:
    NumberChartWindow(Platform& platform, const QString& startdir, const QString& datadir,
                      QWidget* parent = nullptr);

    NumberChartModel& model() { return model_; }
    BarChart* chart() const { return Picture1_; }

    // 更新, and what opening the window does.
    void refresh();
    void pick(ChartView view);
    void copyText();
    void savePicture();
    // The chart as it stands, at its current size.
    QImage picture() const;

private:
    void showModel();

    NumberChartModel model_;
    std::array<QRadioButton*, kChartViews> Option4_{};
    QPushButton* Command3_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QLabel* Label5_ = nullptr;
    BarChart* Picture1_ = nullptr;
};

} // namespace sorabako
