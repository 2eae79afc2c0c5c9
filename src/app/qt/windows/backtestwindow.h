#pragma once
// 成績の検証: a window of its own beside the main window, like 収支. On top the range and the
// seed of the makers' walk, its progress and 中止; then the makers' table with what each row
// means, the history's tests with the closing sentence, and ｺﾋﾟｰ, 保存(csv形式) and 閉じる. The
// walk runs on threads of its own and the window polls it; closing the window (閉じる, Escape)
// stops it.

#include "app/backtestmodel.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace sorabako {

class Form1;

class BacktestWindow : public QWidget {
    Q_OBJECT

public:
    explicit BacktestWindow(Form1& form, QWidget* parent = nullptr);
    ~BacktestWindow() override;

    const BacktestModel& model() const { return model_; }
    bool running() const { return run_ != nullptr; }
    // Reads the history, the ledger and the list again and walks anew with the same seed.
    void refresh();
    // Walks with the range and seed on screen.
    void start();
    void stop();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void poll();
    void showModel();
    void fitTables();
    void fitToContents();
    void letRunGo();

    Form1& form_;
    BacktestModel model_;
    std::unique_ptr<BacktestRun> run_;
    std::vector<std::unique_ptr<BacktestRun>> stopping_; // stopped, their threads still ending
    bool stoppedByUser_ = false;
    QTimer poller_;

    QComboBox* range_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QLabel* caption_ = nullptr;
    QTableWidget* methods_ = nullptr;
    QLabel* verdicts_ = nullptr;
    QTableWidget* tests_ = nullptr;
    QLabel* conclusion_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace sorabako
