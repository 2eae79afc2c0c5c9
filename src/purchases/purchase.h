#pragma once
// 購入の記録 (Ctrl+B): which rows of the list on screen were bought, for which draw, for how
// many draws (継続) and at what price. OK appends one line per row bought to the ledger; ｷｬﾝｾﾙ
// records nothing. A set of lines (組合せ保証) is recorded the same way, all its lines as one
// purchase, numbered 1.. in the set where the list's rows are A..J.

#include "purchases/ledger.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace sorabako {

class Form1;

constexpr int kPurchaseRows = 10;

struct PurchaseModel {
    int firstDraw = 1;                                         // default: the newest draw + 1
    int draws = 1;                                             // 継続, 1..kMaxRunDraws
    int price = kDefaultLinePrice;                             // default: the price last recorded
    std::array<std::optional<NumberMask>, kPurchaseRows> rows; // the valid rows' numbers
    std::array<QString, kPurchaseRows> faults; // why a row that is not empty cannot be bought
    std::array<bool, kPurchaseRows> checked{};
    // A set's lines bought in place of the list's rows (none checked then), and what the dialog
    // says of them: 「組合せ保証の 113 口」.
    std::vector<NumberMask> setLines;
    QString setTitle;
    QString note; // lines of the ledger that are no records, named
    QByteArray ledgerBytes;
    int purchase = 1;                 // the number this purchase gets
    std::optional<int> newestDraw;    // the history's newest draw, when it could be read
    std::vector<PurchaseLine> bought; // the ledger's purchases still standing
    bool visible = true;

    int lineCount() const;
    qint64 total() const { return static_cast<qint64>(lineCount()) * draws * price; }
    // "10口 × 1回 × 200円 = 2,000円"
    QString totalText() const;
    bool okEnabled() const { return visible && lineCount() > 0 && firstDraw >= 1; }
    // The row's text as the list shows it, for its check box: "A   3, 7,13,22,30", and why
    // it cannot be bought beside a row that cannot: "B  1, 2, 3, 4  (数字が4個)".
    QString rowText(int row, const QString& listText) const;
    // What is unusual about the purchase as it stands, one question each, asked before OK
    // records it: a draw already drawn, one far beyond the next, rows already recorded for
    // one of its draws (the same numbers; the first ten named, and how many more).
    QStringList questions() const;
    bool ofSet() const { return !setTitle.isEmpty(); }
    // The lines OK records: their rows in the ledger ("A".."J", or "1".. of a set) and numbers.
    std::vector<std::pair<QString, NumberMask>> linesBought() const;
};

// The five numbers of a list row written the list's way (" 3, 7,13,22,30"), or nothing.
std::optional<NumberMask> listRowNumbers(const QString& text);
// Why a list row that is not empty is no line that can be bought ("数字が4個"), or the empty
// text for a row that can be, or an empty one.
QString listRowFault(const QString& text);

// Opens the dialog on the list on screen: valid rows checked. A ledger that cannot be read is
// reported and nothing opens (a purchase must never be appended to a file it cannot read).
std::optional<PurchaseModel> openPurchase(Form1& form);
// The same for the lines of a set, all of them bought; `title` is what the dialog shows in
// place of the rows (「組合せ保証の 113 口」). A set of no lines, or of more than the ledger
// numbers, is refused with the reason and nothing opens.
std::optional<PurchaseModel> openLinesPurchase(Form1& form, const std::vector<NumberMask>& lines,
                                               const QString& title);

// OK: asks each of the questions first (ｷｬﾝｾﾙ records nothing and the dialog stays open), then
// appends the purchase, one line a row (or a line of the set); `recorded` is when ("2026/12/13
// 15:50"). A failed write is reported with what failed and why, and the dialog stays open.
void purchaseOk(Form1& form, PurchaseModel& dialog, const QString& recorded);

} // namespace sorabako
