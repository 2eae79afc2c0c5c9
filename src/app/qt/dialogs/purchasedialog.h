#pragma once
// "購入の記録" on screen: a thin view over PurchaseModel, modal over the main window (or over the
// window of a set of lines, 組合せ保証, which it records as one purchase). Enter is OK, Escape
// ｷｬﾝｾﾙ.

#include "model/drawtable.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace sorabako {

class Form1;
struct PurchaseModel;

struct PurchaseControls {
    QSpinBox* firstDraw = nullptr;     // the draw the lines are for: 第[1401]回
    QSpinBox* draws = nullptr;         // 継続 1..10
    std::array<QCheckBox*, 10> rows{}; // A..J, a valid row checkable, another greyed with why
    QLabel* setLines = nullptr; // of a set, in place of the rows: 「組合せ保証の 113 口」
    QSpinBox* price = nullptr;  // one line, in yen
    QLabel* total = nullptr;    // "10口 × 1回 × 200円 = 2,000円"
    QLabel* note = nullptr;     // the ledger's odd lines
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

class PurchaseDialog : public QDialog {
    Q_OBJECT

public:
    PurchaseDialog(Form1& form, PurchaseModel& model, QWidget* parent = nullptr);

    const PurchaseControls& controls() const { return ui_; }

private:
    void buildControls();
    void connectEvents();
    void showModel();

    Form1& form_;
    PurchaseModel& model_;
    PurchaseControls ui_;
};

// 購入の記録 of the lines of a set (組合せ保証), all of them as one purchase: the dialog, modal
// over `parent`, with the same draw, 継続 and price as for the list's rows. Whether the purchase
// was recorded (収支 follows the ledger by itself).
bool runLinesPurchase(Form1& form, QWidget* parent, const std::vector<NumberMask>& lines);

} // namespace sorabako
