#pragma once
// 組合せ保証: a window of its own beside the main window, not modal, like 収支. The pool on a
// sheet of 31 numbers and as text, the guarantee m if t, the proven lines (found at once where
// the program carries the case, else searched while the player waits, 中止 and もっと探す), how
// good the set is and its odds, and the buttons that copy, save, put the lines into the list and
// record them as a purchase. 閉じる and Escape close it, which stops a search.
//
// What it shows is decided in app/wheelmodel.h; the search and the odds run on threads of their
// own (app/wheeljob.h), polled by a timer, so the window never waits for them.

#include "app/wheeljob.h"
#include "app/wheelmodel.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace sorabako {

class Form1;
class GridView;
class WheelLinesModel;

class WheelWindow : public QWidget {
    Q_OBJECT

public:
    explicit WheelWindow(Form1& form, QWidget* parent = nullptr);
    ~WheelWindow() override;

    const WheelModel& model() const { return model_; }
    // Reads the price again; a case whose search a close stopped before any set was found is
    // searched again.
    void refresh();
    // A search or an odds job is at work.
    bool working() const;

    // The buttons' commands.
    void stopSearch();      // 中止
    void searchMore();      // もっと探す
    void takeListNumbers(); // リストの数字
    void copyLines();       // ｺﾋﾟｰ
    void saveLines();       // 保存(csv形式)
    void putInList();       // リストへ
    void recordPurchase();  // 購入の記録

signals:
    // リストへ wrote rows A..J: the main window shows its list again.
    void listChanged();
    // 購入の記録 appended a purchase: an open 収支 reads the ledger again.
    void purchased();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectEvents();
    void showModel();
    void showOdds();
    // The pool or the guarantee changed: the set shown goes, a search starts soon (typing and
    // clicking run on without starting one search per key).
    void caseEdited();
    void startSearch(bool more);
    // Lets the running search go without waiting for it.
    void letJobGo();
    // The price last recorded, read again; new odds when it changed.
    void readPrice();
    void poll();

    Form1& form_;
    WheelModel model_;
    std::unique_ptr<WheelJob> job_;
    std::vector<std::unique_ptr<WheelJob>> stopping_; // stopped, their threads still ending
    std::unique_ptr<Background<WheelOddsView>> oddsJob_;
    double secondsBefore_ = 0; // searched before the running search began (もっと探す)
    QTimer poller_;
    QTimer startSoon_;

    GridView* sheet_ = nullptr;
    QLineEdit* poolEdit_ = nullptr;
    QLabel* poolError_ = nullptr;
    QPushButton* listNumbersButton_ = nullptr;
    QSpinBox* ifDrawnBox_ = nullptr;
    QSpinBox* matchBox_ = nullptr;
    QLabel* guarantee_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* moreButton_ = nullptr;
    QLabel* verdict_ = nullptr;
    QListView* linesView_ = nullptr;
    WheelLinesModel* lines_ = nullptr;
    QGroupBox* goodFrame_ = nullptr;
    QLabel* howGood_ = nullptr;
    QLabel* attribution_ = nullptr;
    QTableWidget* oddsTable_ = nullptr;
    QLabel* expected_ = nullptr;
    QTableWidget* poolHitsTable_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* toListButton_ = nullptr;
    QPushButton* purchaseButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace sorabako
