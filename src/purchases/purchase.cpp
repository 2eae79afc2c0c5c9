/*
 * Fills the purchase dialog's model and writes its purchase to the ledger. openPurchase and
 * openLinesPurchase both go through openOnLedger, which reads the ledger and history for the next
 * purchase number, the last price, the purchases still standing and the ledger's bytes as read.
 * openPurchase then takes rows A..J from the list grid, and openLinesPurchase takes a set of lines
 * numbered from 1. purchaseOk asks each of questions() in turn, then appends one purchase line per
 * bought line, checked against those saved bytes so that another program's writes are noticed.
 */
#include "purchases/purchase.h"

#include "history/historystore.h"
#include "model/drawtable.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "wincheck/wincheck.h"

#include <algorithm>
#include <bit>
#include <map>

namespace sorabako {

std::optional<NumberMask> listRowNumbers(const QString& text) {
    const std::optional<NumberMask> mask = canonicalMask(text);
    if (!mask || std::popcount(*mask) != 5)
        return std::nullopt; // not the list's form, or a number written twice
    return mask;
}

// Returns an empty string for a blank row or one that reads, else the first fault met field by
// field: "3,7,7,13,22" stops at the third field with "7 が2回あります", and "3,7,13" ends with "数字が3個".
QString listRowFault(const QString& text) {
    if (text.trimmed().isEmpty() || listRowNumbers(text))
        return {};
    NumberMask seen = 0;
    int count = 0;
    for (const QString& field : text.split(u',')) {
        const QString number = field.trimmed();
        bool ok = false;
        const int n = number.toInt(&ok);
        // toInt accepts a sign, so "+5" would otherwise pass as 5; signed text is named as a
        // non-digit instead.
        if (!ok || number.startsWith(u'+') || number.startsWith(u'-'))
            return QStringLiteral("数字でない文字があります");
        if (n < 1 || n > 31)
            return QStringLiteral("%1 は1～31の数字ではありません").arg(n);
        if (seen & (NumberMask(1) << n))
            return QStringLiteral("%1 が2回あります").arg(n);
        seen |= NumberMask(1) << n;
        ++count;
    }
    if (count != 5)
        return QStringLiteral("数字が%1個").arg(count);
    // Five distinct numbers in range that listRowNumbers still refused get only this general
    // reason.
    return QStringLiteral("一覧の書き方ではありません");
}

// A checked row counts only if its numbers read, so a checked row with a fault adds nothing to the
// count or to totalText.
int PurchaseModel::lineCount() const {
    int n = static_cast<int>(setLines.size());
    for (int r = 0; r < kPurchaseRows; ++r)
        n += checked[static_cast<size_t>(r)] && rows[static_cast<size_t>(r)] ? 1 : 0;
    return n;
}

// List rows come first in A..J order, then set lines numbered from 1; purchaseOk writes the lines
// in this order.
std::vector<std::pair<QString, NumberMask>> PurchaseModel::linesBought() const {
    std::vector<std::pair<QString, NumberMask>> out;
    for (int r = 0; r < kPurchaseRows; ++r)
        if (const std::optional<NumberMask>& numbers = rows[static_cast<size_t>(r)];
            checked[static_cast<size_t>(r)] && numbers)
            out.emplace_back(QString(QChar(u'A' + r)), *numbers);
    for (size_t i = 0; i < setLines.size(); ++i)
        out.emplace_back(QString::number(i + 1), setLines[i]);
    return out;
}

QString PurchaseModel::totalText() const {
    return QStringLiteral("%1口 × %2回 × %3円 = %4円")
        .arg(lineCount())
        .arg(draws)
        .arg(yen(price), yen(total()));
}

QString PurchaseModel::rowText(int row, const QString& listText) const {
    const QString text = QStringLiteral("%1  %2").arg(
        QChar(u'A' + row), listText.trimmed().isEmpty() ? QStringLiteral("(空き)") : listText);
    const QString& fault = faults[static_cast<size_t>(row)];
    return fault.isEmpty() ? text : text + QStringLiteral("  (%1)").arg(fault);
}

QStringList PurchaseModel::questions() const {
    QStringList asked;
    const int last = firstDraw + draws - 1;
    // Asked only when the history read, since newestDraw is set only from it. With newest 1400 the
    // next draw is 1401: a first draw of 1400 is already drawn, and 1411 is 10 ahead, which
    // reaches kMaxRunDraws and is asked about.
    if (newestDraw) {
        const int next = *newestDraw + 1;
        if (firstDraw < next)
            asked.append(
                QStringLiteral("第%1回はもう抽せん済みです。記録しますか？").arg(firstDraw));
        else if (firstDraw - next >= kMaxRunDraws)
            asked.append(
                QStringLiteral("第%1回は次の抽せん(第%2回)より %3 回も先です。記録しますか？")
                    .arg(firstDraw)
                    .arg(next)
                    .arg(firstDraw - next));
    }
    // The purchases still standing by their numbers: a set may hold thousands of lines.
    std::multimap<NumberMask, const PurchaseLine*> byNumbers;
    for (const PurchaseLine& l : bought)
        byNumbers.emplace(l.numbers, &l);
    QStringList again;
    int more = 0;
    // For each line, every standing purchase with the same numbers is intersected with this
    // purchase's draws. A new purchase of 1401 for 3 draws against an earlier one of 1400 for 2
    // draws gives a=1401, b=1401, so the message names 第1401回. Several overlaps are joined into
    // one range from the earliest to the latest draw.
    for (const auto& [row, numbers] : linesBought()) {
        int from = 0;
        int to = 0;
        const auto [same, end] = byNumbers.equal_range(numbers);
        for (auto at = same; at != end; ++at) {
            const PurchaseLine& l = *at->second;
            const int a = std::max(firstDraw, l.firstDraw);
            const int b = std::min(last, l.firstDraw + l.draws - 1);
            if (a > b)
                continue;
            from = from == 0 ? a : std::min(from, a);
            to = std::max(to, b);
        }
        // from stays 0 only when nothing overlapped, because draw numbers start at 1.
        if (from == 0)
            continue;
        // At most kPurchaseRows lines are named; the rest are only counted, so a large set does
        // not fill the message box.
        if (again.size() == kPurchaseRows) {
            ++more;
            continue;
        }
        again.append(QStringLiteral("%1 (%2) は%3の分をもう記録してあります。")
                         .arg(row, listNumbersText(numbers), drawRangeText(from, to)));
    }
    if (more > 0)
        again.append(QStringLiteral("ほか %1 口も、もう記録してあります。").arg(more));
    // All repeats form one question, joined with CR, so the player answers once.
    if (!again.isEmpty())
        asked.append(again.join(u'\r') + QStringLiteral("\r記録しますか？"));
    return asked;
}

namespace {

// The dialog's first values from the ledger and the history, no lines yet; nothing when the
// ledger cannot be read (told to the player).
std::optional<PurchaseModel> openOnLedger(Form1& form) {
    const Ledger ledger = readLedger(ledgerPath(form.startdir));
    if (!ledger.ok) {
        form.platform().messageBox(ledger.error, MsgButtons::Ok, MsgIcon::Error);
        return std::nullopt;
    }
    PurchaseModel dialog;
    const HistoryFile history = readHistoryFile(historyPath(form.startdir));
    // The first draw follows the history's newest; without a readable history it follows
    // form.maxn, and without that it is 1.
    dialog.firstDraw = history.ok ? history.nextDraw() : (form.maxn ? *form.maxn + 1 : 1);
    if (history.ok)
        dialog.newestDraw = history.nextDraw() - 1;
    dialog.price = ledger.lastPrice();
    // Deleted purchases are left out, so questions() never reports a line that was recorded and
    // then cancelled.
    for (const PurchaseLine& l : ledger.lines)
        if (ledger.active(l))
            dialog.bought.push_back(l);
    // Only the first unreadable line is named; the others are only counted.
    if (!ledger.faults.empty()) {
        const LedgerFault& f = ledger.faults.front();
        dialog.note =
            QStringLiteral("%1 の %2行目は購入の記録として読めません(%3)。そのままにして、"
                           "新しい記録は最後に書き足します。")
                .arg(kLedgerFileName)
                .arg(f.line)
                .arg(f.reason);
        if (ledger.faults.size() > 1)
            dialog.note += QStringLiteral("ほかに %1 行あります。").arg(ledger.faults.size() - 1);
    }
    // Kept so the later append can tell whether the file changed since this read.
    dialog.ledgerBytes = ledger.bytes;
    dialog.purchase = ledger.nextPurchase();
    return dialog;
}

} // namespace

std::optional<PurchaseModel> openPurchase(Form1& form) {
    std::optional<PurchaseModel> dialog = openOnLedger(form);
    if (!dialog)
        return std::nullopt;
    for (int r = 0; r < kPurchaseRows; ++r) {
        const QString text = form.MSFlexGrid2.text(r + 1, 1);
        const std::optional<NumberMask> numbers = listRowNumbers(text);
        dialog->rows[static_cast<size_t>(r)] = numbers;
        dialog->faults[static_cast<size_t>(r)] = listRowFault(text);
        // A row starts checked only when its numbers read; its fault text is kept for rowText.
        dialog->checked[static_cast<size_t>(r)] = numbers.has_value();
    }
    return dialog;
}

std::optional<PurchaseModel> openLinesPurchase(Form1& form, const std::vector<NumberMask>& lines,
                                               const QString& title) {
    // The lines are refused before the ledger is read, so a bad set never opens the dialog.
    QString refusal;
    if (lines.empty())
        refusal = QStringLiteral("記録する組合せがありません。");
    else if (lines.size() > static_cast<size_t>(kMaxSetLines))
        refusal = QStringLiteral("%1 口は記録できません。一度に記録できるのは %2 口までです。")
                      .arg(yen(static_cast<qint64>(lines.size())), yen(kMaxSetLines));
    // Each line needs exactly five bits with bit 0 clear, that is five different numbers in 1..31.
    // The first bad line is named 1-based.
    for (size_t i = 0; i < lines.size() && refusal.isEmpty(); ++i)
        if (std::popcount(lines[i]) != 5 || (lines[i] & 1u) != 0)
            refusal = QStringLiteral("%1 行目が1～31の違う5個の数字ではないので、記録できません。")
                          .arg(i + 1);
    if (!refusal.isEmpty()) {
        form.platform().messageBox(refusal, MsgButtons::Ok, MsgIcon::Error);
        return std::nullopt;
    }
    std::optional<PurchaseModel> dialog = openOnLedger(form);
    if (!dialog)
        return std::nullopt;
    dialog->setLines = lines;
    dialog->setTitle = title;
    return dialog;
}

void purchaseOk(Form1& form, PurchaseModel& dialog, const QString& recorded) {
    if (!dialog.okEnabled())
        return;
    // Any answer other than OK stops here, and nothing is written.
    for (const QString& question : dialog.questions())
        if (form.platform().messageBox(question, MsgButtons::OkCancel, MsgIcon::Question) !=
            MsgAnswer::Ok)
            return;
    QStringList lines;
    // Every line of one OK shares the purchase number, first draw, run, price and recorded time;
    // only the row and numbers differ.
    for (const auto& [row, numbers] : dialog.linesBought()) {
        PurchaseLine line;
        line.purchase = dialog.purchase;
        line.firstDraw = dialog.firstDraw;
        line.draws = dialog.draws;
        line.row = row;
        line.numbers = numbers;
        line.price = dialog.price;
        line.recorded = recorded;
        lines.append(purchaseLineText(line));
    }
    // Another program writing the ledger is waited for, with the hourglass.
    bool busy = false;
    const LedgerAppend appended =
        appendLedgerLines(ledgerPath(form.startdir), lines, dialog.ledgerBytes, [&] {
            busy = true;
            form.platform().setBusy(true);
        });
    // The hourglass is cleared only if the wait turned it on, on error as well as on success.
    if (busy)
        form.platform().setBusy(false);
    if (!appended.error.isEmpty()) {
        form.platform().messageBox(appended.error, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (!appended.notice.isEmpty())
        form.platform().messageBox(appended.notice);
    // The dialog is hidden only after a successful append, so after an error or a cancelled
    // question it stays open.
    dialog.visible = false;
}

} // namespace sorabako
