/*
 * Backs the 購入の記録 dialog. openPurchase reads the ledger and the history and fills a PurchaseModel
 * from the list rows on screen, and purchaseOk turns the checked rows into ledger lines and
 * appends them. The model carries the ledger bytes and the next purchase number from opening to
 * OK, so the append is made against the ledger as it was read when the dialog opened. A ledger
 * that cannot be read keeps the dialog from opening at all.
 */
#include "analysis/purchase.h"

#include "analysis/wincheck.h"
#include "history/historystore.h"
#include "model/drawtable.h"
#include "model/form1.h"
#include "model/programfiles.h"

#include <bit>

namespace sorabako {

std::optional<NumberMask> listRowNumbers(const QString& text) {
    const std::optional<NumberMask> mask = canonicalMask(text);
    // Exactly five set bits are required, so a row that repeats a number, such as " 3,
    // 3,13,22,30", yields four bits and is refused.
    if (!mask || std::popcount(*mask) != 5)
        return std::nullopt; // not the list's form, or a number written twice
    return mask;
}

int PurchaseModel::lineCount() const {
    int n = 0;
    for (int r = 0; r < kPurchaseRows; ++r)
        n += checked[static_cast<size_t>(r)] && rows[static_cast<size_t>(r)] ? 1 : 0;
    return n;
}

QString PurchaseModel::totalText() const {
    return QStringLiteral("%1口 × %2回 × %3円 = %4円")
        .arg(lineCount())
        .arg(draws)
        .arg(yen(price), yen(total()));
}

QString PurchaseModel::rowText(int row, const QString& listText) const {
    // Row 0 is labelled A and row 9 is labelled J. A blank or all-space text shows (空き).
    return QStringLiteral("%1  %2").arg(QChar(u'A' + row), listText.trimmed().isEmpty()
                                                              ? QStringLiteral("(空き)")
                                                              : listText);
}

std::optional<PurchaseModel> openPurchase(Form1& form) {
    const Ledger ledger = readLedger(ledgerPath(form.startdir));
    if (!ledger.ok) {
        form.platform().messageBox(ledger.error, MsgButtons::Ok, MsgIcon::Error);
        return std::nullopt;
    }
    PurchaseModel dialog;
    const HistoryFile history = readHistoryFile(historyPath(form.startdir));
    // The first draw is the next one after the history file; without that file it is the newest
    // loaded draw plus one, and with neither it is 1.
    dialog.firstDraw = history.ok ? history.nextDraw() : (form.maxn ? *form.maxn + 1 : 1);
    // The price is the one on the last ledger line, or the default when the ledger is empty.
    if (!ledger.lines.empty())
        dialog.price = ledger.lines.back().price;
    for (int r = 0; r < kPurchaseRows; ++r) {
        const std::optional<NumberMask> numbers = listRowNumbers(form.MSFlexGrid2.text(r + 1, 1));
        dialog.rows[static_cast<size_t>(r)] = numbers;
        // Only rows that parse start out checked.
        dialog.checked[static_cast<size_t>(r)] = numbers.has_value();
    }
    if (!ledger.faults.empty()) {
        // Only the first fault is named and the rest are counted: three faults give the first one
        // and "ほかに 2 行".
        const LedgerFault& f = ledger.faults.front();
        dialog.note = QStringLiteral("%1 の %2行目は購入の記録として読めません(%3)。そのままにして、"
                                     "新しい記録は最後に書き足します。")
                          .arg(kLedgerFileName)
                          .arg(f.line)
                          .arg(f.reason);
        if (ledger.faults.size() > 1)
            dialog.note += QStringLiteral("ほかに %1 行あります。").arg(ledger.faults.size() - 1);
    }
    dialog.ledgerBytes = ledger.bytes;
    dialog.purchase = ledger.nextPurchase();
    return dialog;
}

void purchaseOk(Form1& form, PurchaseModel& dialog, const QString& recorded) {
    // OK does nothing when it is disabled: the dialog is hidden, no line is checked, or firstDraw
    // is below 1.
    if (!dialog.okEnabled())
        return;
    QStringList lines;
    for (int r = 0; r < kPurchaseRows; ++r) {
        const std::optional<NumberMask>& numbers = dialog.rows[static_cast<size_t>(r)];
        if (!dialog.checked[static_cast<size_t>(r)] || !numbers)
            continue;
        PurchaseLine line;
        line.purchase = dialog.purchase;
        line.firstDraw = dialog.firstDraw;
        line.draws = dialog.draws;
        line.row = QChar(u'A' + r);
        line.numbers = *numbers;
        line.price = dialog.price;
        line.recorded = recorded;
        lines.append(purchaseLineText(line));
    }
    // Another program writing the ledger is waited for, with the hourglass.
    bool busy = false;
    // The callback fires only if a wait begins. The flag makes setBusy(false) follow only a
    // setBusy(true), keeping the platform's busy count balanced.
    const LedgerAppend appended =
        appendLedgerLines(ledgerPath(form.startdir), lines, dialog.ledgerBytes, [&] {
            busy = true;
            form.platform().setBusy(true);
        });
    if (busy)
        form.platform().setBusy(false);
    // On failure the dialog stays visible so the user can try again. A notice is shown, and the
    // dialog still closes.
    if (!appended.error.isEmpty()) {
        form.platform().messageBox(appended.error, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (!appended.notice.isEmpty())
        form.platform().messageBox(appended.notice);
    dialog.visible = false;
}

} // namespace sorabako
