#pragma once
// 出現回数グラフ: a window of its own beside the main window, not modal, resizable. Four
// buttons pick the bars ("通 算", "最近20回", "最近10回", "未出現回数"), 更新 reads the history
// again, ｺﾋﾟｰ copies the figures as text and 保存(png形式) saves the chart as a picture; 閉じる
// and Escape close it. The figures come from NumberChartModel.
// The window follows the history file: when another program changes it (an editor saves it,
// often by writing a new file in its place), the chart reads it again by itself.

#include "history/numberchart.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sorabako {

class BarChart;
class FileFollower;

class NumberChartWindow : public QWidget {
    Q_OBJECT

public:
    NumberChartWindow(Platform& platform, const QString& startdir, const QString& datadir,
                      QWidget* parent = nullptr);

    NumberChartModel& model() { return model_; }
    BarChart* chart() const { return chart_; }

    // 更新, and what opening the window does.
    void refresh();
    void pick(ChartView view);
    void copyText();
    void savePicture();
    // The chart as it stands, at its current size.
    QImage picture() const;

    // How many times the history was read since the window opened.
    int reloads() const { return reloads_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showModel();

    NumberChartModel model_;
    std::array<QRadioButton*, kChartViews> viewButtons_{};
    QPushButton* reloadButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* status_ = nullptr;
    BarChart* chart_ = nullptr;

    QString historyFile_;
    int reloads_ = 0;
    FileFollower* follower_ = nullptr;
};

} // namespace sorabako
