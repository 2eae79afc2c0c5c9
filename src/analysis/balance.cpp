/*
 * Builds the 収支 table. reload reads the ledger and the history table from startdir, settles them
 * into one DrawBalance per draw, then sums the totals and the expected wins and picks a status
 * line. cells, totalCells and expectationText format the model for display, while plainCells feeds
 * the copy text and the CSV with raw integers. deletePurchases and setPrizeAmounts append to the
 * ledger against the bytes the last reload read, then reload, so the model always mirrors the file
 * as of its latest reload.
 */
#include "analysis/balance.h"

#include "analysis/odds.h"
#include "history/historystore.h"
#include "history/loader.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/textfile.h"

#include <algorithm>
#include <set>

namespace sorabako {

void BalanceModel::reload() {
    ledger = readLedger(ledgerPath(startdir));
    // A history that cannot be loaded becomes an empty DrawTable, not an error.
    table = loadHistoryTable(startdir).value_or(DrawTable());
    // An unreadable ledger gives no rows, so every total below stays zero.
    rows = ledger.ok ? settle(ledger, table) : std::vector<DrawBalance>{};
    // The totals are cleared because reload runs again on the same model after every append.
    totals = {};
    for (const DrawBalance& r : rows) {
        totals.lines += r.lines;
        totals.cost += r.cost;
        totals.prize += r.prize;
        // Tiers are indexed from 1, and index 0 of each array stays unused.
        for (int t = 1; t <= kTiers; ++t)
            totals.wins[static_cast<size_t>(t)] += r.wins[static_cast<size_t>(t)];
        // Only lines whose draw has been drawn feed the expectation.
        if (r.drawn)
            totals.drawnLines += r.lines;
    }
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        // The expected wins for a tier are the drawn lines times that tier's winning outcomes per
        // line, over all outcomes. For 10 drawn lines and a tier won by 1 outcome in N, that is
        // 10/N. The expected return adds each of these at the tier's reference prize.
        totals.expected[k] = totals.drawnLines * static_cast<double>(kOneLineOutcomes[k]) /
                             static_cast<double>(kOutcomes);
        totals.expectedReturn += totals.expected[k] * static_cast<double>(kReferencePrizes[k]);
    }
    // The checks run in order: a read error first, then lines the ledger could not read, then an
    // empty ledger, otherwise no status.
    if (!ledger.ok) {
        status = ledger.error;
    } else if (!ledger.faults.empty()) {
        QStringList named;
        for (const LedgerFault& f : ledger.faults)
            named.append(QStringLiteral("%1行目: %2").arg(f.line).arg(f.reason));
        status = QStringLiteral("%1 に購入の記録として読めない行があります(そのままにしてあります)。 %2")
                     .arg(kLedgerFileName, named.mid(0, 3).join(QStringLiteral("、")) +
                                               (named.size() > 3 ? QStringLiteral("…") : QString()));
    } else if (rows.empty()) {
        status = QStringLiteral("購入の記録はまだありません。◇ 当 選 の 購入の記録 (Ctrl+B) で記録します。");
    } else {
        status.clear();
    }
}

QStringList BalanceModel::cells(const DrawBalance& r) const {
    QStringList c{QStringLiteral("第%1回").arg(r.draw), QString::number(r.lines), yen(r.cost)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(r.drawn ? QString::number(r.wins[static_cast<size_t>(t)]) : QStringLiteral("未抽選"));
    // (目安) marks a prize above zero that was taken from the reference amounts.
    c.append(r.drawn ? yen(r.prize) + (r.reference && r.prize > 0 ? QStringLiteral("(目安)") : QString())
                     : QString());
    c.append(yen(r.balance));
    c.append(yen(r.running));
    return c;
}

QStringList BalanceModel::totalCells() const {
    QStringList c{QStringLiteral("合計"), QString::number(totals.lines), yen(totals.cost)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(QString::number(totals.wins[static_cast<size_t>(t)]));
    c.append(yen(totals.prize));
    c.append(yen(totals.prize - totals.cost));
    // The totals row leaves 累計 empty, and its 収支 is the total prize minus the total cost.
    c.append(QString());
    return c;
}

QString BalanceModel::expectationText() const {
    QStringList parts;
    for (int t = 1; t <= kTiers; ++t)
        parts.append(QStringLiteral("%1等 %2口 (期待 %3口)")
                         .arg(t)
                         .arg(totals.wins[static_cast<size_t>(t)])
                         .arg(QString::number(totals.expected[static_cast<size_t>(t)], 'g', 3)));
    // The cost shown counts only drawn rows, so it matches the lines behind the expected return.
    // The return is rounded to the nearest yen by adding 0.5.
    return QStringLiteral("抽せん済み %1口の当選: %2。期待される当選金 %3円 (目安の金額で)、購入額 %4円")
        .arg(totals.drawnLines)
        .arg(parts.join(QStringLiteral("、")))
        .arg(yen(static_cast<qint64>(totals.expectedReturn + 0.5)))
        .arg(yen([this] {
            qint64 cost = 0;
            for (const DrawBalance& r : rows)
                cost += r.drawn ? r.cost : 0;
            return cost;
        }()));
}

BalanceModel openBalance(const QString& startdir) {
    BalanceModel model;
    model.startdir = startdir;
    model.reload();
    return model;
}

namespace {

QStringList plainCells(const DrawBalance& r) {
    QStringList c{QStringLiteral("第%1回").arg(r.draw), QString::number(r.lines),
                  QString::number(r.cost)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(r.drawn ? QString::number(r.wins[static_cast<size_t>(t)]) : QString());
    c.append(QString::number(r.prize));
    c.append(QString::number(r.balance));
    c.append(QString::number(r.running));
    return c;
}

} // namespace

QString balanceCopyText(const BalanceModel& model) {
    QStringList out{kBalanceCopyHeader};
    for (const DrawBalance& r : model.rows)
        out.append(plainCells(r).join(u'\t'));
    // The copy text ends with a newline after its last row.
    return out.join(u'\n') + u'\n';
}

QStringList balanceCsvLines(const BalanceModel& model) {
    // The header's tabs become commas, and cells are joined without quoting.
    QStringList out{QString(kBalanceCopyHeader).replace(u'\t', u',')};
    for (const DrawBalance& r : model.rows)
        out.append(plainCells(r).join(u','));
    return out;
}

void saveBalanceCsv(Platform& platform, const BalanceModel& model, const QString& datadir) {
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Mode::Save;
    setup.title = QStringLiteral("収支の保存");
    setup.initialFolder = fileDialogFolder(datadir, model.startdir);
    setup.defaultSuffix = QStringLiteral("csv");
    setup.filters = {QStringLiteral("csv(*.csv)"), QStringLiteral("全て (*)")};
    setup.confirmOverwrite = true;
    const std::optional<QString> chosen = askSaveTarget(platform, setup, model.startdir);
    // When no file was chosen, nothing is written.
    if (!chosen)
        return;
    if (const QString error = writeTextLines(*chosen, balanceCsvLines(model)); !error.isEmpty())
        platform.messageBox(error, MsgButtons::Ok, MsgIcon::Error);
}

std::vector<int> purchasesCovering(const Ledger& ledger, int draw) {
    // The set drops repeated purchase numbers and returns them in ascending order.
    std::set<int> found;
    for (const PurchaseLine& l : ledger.lines)
        if (ledger.active(l) && l.covers(draw))
            found.insert(l.purchase);
    return {found.begin(), found.end()};
}

QString deletePrompt(const Ledger& ledger, int draw) {
    QStringList what;
    for (const int p : purchasesCovering(ledger, draw)) {
        int lines = 0;
        int first = 0;
        int runs = 1;
        QString recorded;
        // lines counts every line of the purchase, while the range and the time come from its last
        // line in ledger order. firstDraw 100 with draws 3 reads 第100回～第102回.
        for (const PurchaseLine& l : ledger.lines)
            if (l.purchase == p) {
                ++lines;
                first = l.firstDraw;
                runs = l.draws;
                recorded = l.recorded;
            }
        what.append(QStringLiteral("%1口 第%2回～第%3回 (%4 記録)")
                        .arg(lines)
                        .arg(first)
                        .arg(first + runs - 1)
                        .arg(recorded));
    }
    return QStringLiteral("第%1回を含む購入の記録を削除しますか?\r%2")
        .arg(draw)
        .arg(what.join(QStringLiteral("\r")));
}

QString deletePurchases(BalanceModel& model, const std::vector<int>& purchases, QString* notice,
                        const std::function<void()>& waiting) {
    QStringList lines;
    for (const int p : purchases)
        lines.append(cancelLineText(p));
    // The bytes read at the last reload go with the append. reload runs whether or not the append
    // failed.
    const LedgerAppend appended =
        appendLedgerLines(ledgerPath(model.startdir), lines, model.ledger.bytes, waiting);
    model.reload();
    if (notice)
        *notice = appended.notice;
    return appended.error;
}

QString setPrizeAmounts(BalanceModel& model, int draw, const PrizeAmounts& amounts,
                        QString* notice, const std::function<void()>& waiting) {
    const LedgerAppend appended = appendLedgerLines(
        ledgerPath(model.startdir), {amountsLineText(draw, amounts)}, model.ledger.bytes, waiting);
    model.reload();
    if (notice)
        *notice = appended.notice;
    return appended.error;
}

} // namespace sorabako
