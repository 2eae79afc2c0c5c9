#pragma once
// 購入の記録 (Ctrl+B): which rows of the list on screen were bought, for which draw, for how
// many draws (継続) and at what price. OK appends one line per row bought to the ledger; ｷｬﾝｾﾙ
// records nothing.

#include "analysis/ledger.h"

#include <QString>

#include <array>
#include <optional>

namespace sorabako {

class Form1;

constexpr int kPurchaseRows = 10;

struct PurchaseModel {
    int firstDraw = 1;  // default: the newest draw + 1
    int draws = 1;      // 継続, 1..kMaxRunDraws
    int price = kDefaultLinePrice; // default: the price last recorded
    std::array<std::optional<NumberMask>, kPurchaseRows> rows; // the valid rows' numbers
    std::array<bool, kPurchaseRows> checked{};
    QString note;       // lines of the ledger that are no records, named
    QByteArray ledgerBytes;
    int purchase = 1;   // the number this purchase gets
    bool visible = true;

    int lineCount() const;
    qint64 total() const { return static_cast<qint64>(lineCount()) * draws * price; }
    // "10口 × 1回 × 200円 = 2,000円"
    QString totalText() const;
    bool okEnabled() const { return visible && lineCount() > 0 && firstDraw >= 1; }
    // The row's text as the list shows it, for its check box: "A   3, 7,13,22,30".
    QString rowText(int row, const QString& listText) const;
};

// The five numbers of a list row written the list's way (" 3, 7,13,22,30"), or nothing.
std::optional<NumberMask> listRowNumbers(const QString& text);

// Opens the dialog on the list on screen: valid rows checked. A ledger that cannot be read is
// reported and nothing opens (a purchase must never be appended to a file it cannot read).
std::optional<PurchaseModel> openPurchase(Form1& form);

// OK: appends the purchase, one line a row; `recorded` is when ("2026/12/13 15:50"). A failed
// write is reported with what failed and why, and the dialog stays open.
void purchaseOk(Form1& form, PurchaseModel& dialog, const QString& recorded);

} // namespace sorabako
