#pragma once
// 収支: a window of its own beside the main window, not modal, resizable, like 出現回数グラフ.
// The table of draws with purchases and its totals, the wins against the wins expected, the
// running balance drawn as a line, and the buttons that enter a draw's actual prize amounts,
// delete a purchase (asking first, and which one when several cover the draw), copy the table
// and save it as CSV; 閉じる and Escape close it. It follows the ledger and
// the history: when either changes on disk, it reads them again by itself.

#include "purchases/balance.h"

#include <QWidget>

#include <utility>

class QLabel;
class QPushButton;
class QTableWidget;

namespace sorabako {

class BalanceChart;
class FileFollower;
class Platform;

class BalanceWindow : public QWidget {
    Q_OBJECT

public:
    BalanceWindow(Platform& platform, const QString& startdir, const QString& datadir,
                  QWidget* parent = nullptr);

    const BalanceModel& model() const { return model_; }
    QTableWidget* table() const { return table_; }
    void refresh();
    void copyTable();
    // The draw of the selected row (the last row when none is), or 0 with no rows.
    int selectedDraw() const;
    void editAmounts();
    void deletePurchase();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showModel();
    // What an append calls as it begins to wait for another program: the hourglass; and the
    // outcome told, the hourglass gone.
    std::function<void()> waitingShown();
    void tell(const QString& error, const QString& notice);

    Platform& platform_;
    QString datadir_;
    BalanceModel model_;
    QTableWidget* table_ = nullptr;
    QLabel* expectation_ = nullptr;
    QLabel* status_ = nullptr;
    BalanceChart* chart_ = nullptr;
    QPushButton* amountsButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    FileFollower* follower_ = nullptr; // the ledger and the history
    bool busy_ = false;
};

} // namespace sorabako
