/*
 * Builds the balance view's data and the actions on it. reload reads the ledger and the draw
 * history, settles each draw, then sums the rows into totals and expected wins and writes a status
 * text. cells, totalCells and expectationText format that state for the screen, and plainTable
 * formats the same rows for copying and CSV. Deleting a purchase or entering prize amounts appends
 * ledger lines, passing the bytes last read as the expected contents, and then reloads the model
 * so it matches the file again.
 */
#include "purchases/balance.h"

#include "history/historycheck.h"
#include "history/historystore.h"
#include "history/loader.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/textfile.h"
#include "purchases/odds.h"

#include <algorithm>
#include <set>

namespace sorabako {

namespace {

// The rows a purchase summary names: as many as the list has, and of a set of more lines only
// the first few, so that one of thousands of lines still reads on a line or two.
constexpr int kRowsNamed = 10;
// With more than kRowsNamed lines, only this many rows are kept, followed by a count of the rest;
// 113 lines give 5 rows and "ほか 108 口".
constexpr int kRowsNamedOfSet = 5;

// "約 0.000059", or "0" for nothing expected.
QString expectedText(double lines) {
    // A positive figure goes through plainFigure, which keeps small expectations such as 0.000059
    // readable instead of rounding them to zero.
    return lines > 0 ? QStringLiteral("約 ") + plainFigure(lines) : QStringLiteral("0");
}

} // namespace

// The ledger is read first and the history second. A history that cannot be loaded becomes an
// empty DrawTable, so settle finds every draw undrawn. A ledger that fails to read leaves no rows
// at all.
void BalanceModel::reload() {
    ledger = readLedger(ledgerPath(startdir));
    table = loadHistoryTable(startdir).value_or(DrawTable());
    rows = ledger.ok ? settle(ledger, table) : std::vector<DrawBalance>{};
    // Cleared here so that a second reload does not add onto the sums from the first.
    totals = {};
    for (const DrawBalance& r : rows) {
        totals.lines += r.lines;
        totals.cost += r.cost;
        totals.prize += r.prize;
        // Only tiers 1 to kTiers are summed; index 0 of wins is not carried into the totals.
        for (int t = 1; t <= kTiers; ++t)
            totals.wins[static_cast<size_t>(t)] += r.wins[static_cast<size_t>(t)];
        // Only lines whose draw settled count toward the expectations, so undrawn and unreadable
        // draws stay out of them.
        if (r.drawn)
            totals.drawnLines += r.lines;
    }
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        // Expected wins are drawn lines times the share of one line's outcomes that land in the
        // tier. For example, 50 drawn lines and a share of 1/100 give 0.5.
        totals.expected[k] = totals.drawnLines * static_cast<double>(kOneLineOutcomes[k]) /
                             static_cast<double>(kOutcomes);
        // The expected return always uses the reference prizes, even for draws with entered
        // amounts.
        totals.expectedReturn += totals.expected[k] * static_cast<double>(kReferencePrizes[k]);
    }
    // Gathered in row order, which is ascending draw order because settle builds its rows from a
    // map.
    std::vector<int> unread;
    for (const DrawBalance& r : rows)
        if (r.unread)
            unread.push_back(r.draw);
    // The status picks the first case that holds: a read error, then unreadable lines, then no
    // purchases, else empty. The note about unread draws is added afterwards.
    if (!ledger.ok) {
        status = ledger.error;
    } else if (!ledger.faults.empty()) {
        QStringList named;
        for (const LedgerFault& f : ledger.faults)
            named.append(QStringLiteral("%1行目: %2").arg(f.line).arg(f.reason));
        // Names at most three faulty lines and adds an ellipsis when there are more.
        status =
            QStringLiteral("%1 に購入の記録として読めない行があります(そのままにしてあります)。 %2")
                .arg(kLedgerFileName, named.mid(0, 3).join(QStringLiteral("、")) +
                                          (named.size() > 3 ? QStringLiteral("…") : QString()));
    } else if (rows.empty()) {
        status = QStringLiteral(
            "購入の記録はまだありません。◇ 当 選 の 購入の記録 (Ctrl+B) で記録します。");
    } else {
        status.clear();
    }
    // Said beside whatever else the status says: these draws are bought and may have won.
    if (!unread.empty()) {
        const QString note =
            QStringLiteral("当選番号ﾌｧｲﾙの次の行は当選番号として読めないため、その回の当選は"
                           "数えていません(当選番号の点検 Ctrl+E): %1")
                .arg(unreadDrawItems(table, unread).join(QStringLiteral("、")));
        // When the status already has text, the note goes on its own line below it.
        status = status.isEmpty() ? note : status + u'\n' + note;
    }
}

// Each tier cell shows a count only for a drawn row; an unreadable draw or a draw not yet held
// puts text in every tier cell instead. The prize cell is empty for undrawn rows, and "(目安)"
// appears only when reference amounts produced a nonzero prize.
QStringList BalanceModel::cells(const DrawBalance& r) const {
    QStringList c{QStringLiteral("第%1回").arg(r.draw), QString::number(r.lines), yen(r.cost)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(r.drawn    ? QString::number(r.wins[static_cast<size_t>(t)])
                 : r.unread ? QStringLiteral("読めません")
                            : QStringLiteral("未抽選"));
    c.append(r.drawn ? yen(r.prize) +
                           (r.reference && r.prize > 0 ? QStringLiteral("(目安)") : QString())
                     : QString());
    c.append(yen(r.balance));
    c.append(yen(r.running));
    return c;
}

// The balance cell is prize minus cost over all rows, undrawn costs included. The running-balance
// cell is left empty.
QStringList BalanceModel::totalCells() const {
    QStringList c{QStringLiteral("合計"), QString::number(totals.lines), yen(totals.cost)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(QString::number(totals.wins[static_cast<size_t>(t)]));
    c.append(yen(totals.prize));
    c.append(yen(totals.prize - totals.cost));
    c.append(QString());
    return c;
}

// The cost given here counts only drawn rows, so it is measured against the same drawnLines as the
// expected return. The return is rounded half up by adding 0.5 before truncation.
QString BalanceModel::expectationText() const {
    QStringList parts;
    for (int t = 1; t <= kTiers; ++t)
        parts.append(QStringLiteral("%1等 %2口 (期待 %3口)")
                         .arg(t)
                         .arg(totals.wins[static_cast<size_t>(t)])
                         .arg(expectedText(totals.expected[static_cast<size_t>(t)])));
    return QStringLiteral(
               "抽せん済み %1口の当選: %2。期待される当選金 %3円 (目安の金額で)、購入額 %4円")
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

// startdir must be set before reload, because reload takes both file paths from it.
BalanceModel openBalance(const QString& startdir) {
    BalanceModel model;
    model.startdir = startdir;
    model.reload();
    return model;
}

namespace {

// Amounts are plain integers without commas. An undrawn or unreadable draw leaves its tier and
// prize cells empty rather than filling them with text.
QStringList plainCells(const DrawBalance& r) {
    QStringList c{QStringLiteral("第%1回").arg(r.draw), QString::number(r.lines),
                  QString::number(r.cost)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(r.drawn ? QString::number(r.wins[static_cast<size_t>(t)]) : QString());
    c.append(r.drawn ? QString::number(r.prize) : QString());
    c.append(QString::number(r.balance));
    c.append(QString::number(r.running));
    return c;
}

QStringList plainTotalCells(const BalanceTotals& totals) {
    QStringList c{QStringLiteral("合計"), QString::number(totals.lines),
                  QString::number(totals.cost)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(QString::number(totals.wins[static_cast<size_t>(t)]));
    c.append(QString::number(totals.prize));
    c.append(QString::number(totals.prize - totals.cost));
    c.append(QString());
    return c;
}

// The header, the draws and the totals, as on screen.
QStringList plainTable(const BalanceModel& model, QChar separator) {
    // The header's tabs are swapped for the separator, so the CSV header uses commas like its
    // rows.
    QStringList out{QString(kBalanceCopyHeader).replace(u'\t', separator)};
    for (const DrawBalance& r : model.rows)
        out.append(plainCells(r).join(separator));
    // With no purchases, only the header is produced and there is no totals row.
    if (!model.rows.empty())
        out.append(plainTotalCells(model.totals).join(separator));
    return out;
}

} // namespace

QString balanceCopyText(const BalanceModel& model) {
    // Ends with a newline after the last row as well.
    return plainTable(model, u'\t').join(u'\n') + u'\n';
}

QStringList balanceCsvLines(const BalanceModel& model) {
    return plainTable(model, u',');
}

void saveBalanceCsv(Platform& platform, const BalanceModel& model, const QString& datadir) {
    saveCsvLines(platform, QStringLiteral("収支の保存"), balanceCsvLines(model), model.startdir,
                 datadir);
}

// The set removes duplicate purchase numbers and returns them in ascending order. Lines that
// ledger.active rejects are skipped.
std::vector<int> purchasesCovering(const Ledger& ledger, int draw) {
    std::set<int> found;
    for (const PurchaseLine& l : ledger.lines)
        if (ledger.active(l) && l.covers(draw))
            found.insert(l.purchase);
    return {found.begin(), found.end()};
}

QString deletePrompt(const Ledger& ledger, int draw) {
    QStringList what;
    // One entry per covering purchase; entries are joined with carriage returns below the
    // question.
    for (const PurchaseSummary& p : purchaseSummaries(ledger, draw))
        what.append(QStringLiteral("%1口 %2 (%3 記録)")
                        .arg(p.lines)
                        .arg(drawRangeText(p.firstDraw, p.firstDraw + p.draws - 1))
                        .arg(p.recorded));
    return QStringLiteral("第%1回を含む購入の記録を削除しますか?\r%2")
        .arg(draw)
        .arg(what.join(QStringLiteral("\r")));
}

QString PurchaseSummary::text() const {
    return QStringLiteral("%1 (継続%2回)  %3口 %4円  %5 記録\n%6")
        .arg(drawRangeText(firstDraw, firstDraw + draws - 1))
        .arg(draws)
        .arg(lines)
        .arg(yen(amount))
        .arg(recorded, rows);
}

std::vector<PurchaseSummary> purchaseSummaries(const Ledger& ledger, int draw) {
    std::vector<PurchaseSummary> out;
    // For each covering purchase, every ledger line with that number is scanned. firstDraw, draws
    // and recorded take the values of the last such line.
    for (const int p : purchasesCovering(ledger, draw)) {
        PurchaseSummary s;
        s.purchase = p;
        QStringList rows;
        for (const PurchaseLine& l : ledger.lines)
            if (l.purchase == p) {
                ++s.lines;
                s.firstDraw = l.firstDraw;
                s.draws = l.draws;
                // Each line costs its price once per draw of the run; two lines at 200 yen over 2
                // draws total 800.
                s.amount += static_cast<qint64>(l.price) * l.draws;
                s.recorded = l.recorded;
                // Up to kRowsNamed rows are collected; if the purchase has more lines, the list is
                // cut to kRowsNamedOfSet rows plus a count of the remainder.
                if (rows.size() < kRowsNamed)
                    rows.append(QStringLiteral("%1 %2").arg(l.row).arg(listNumbersText(l.numbers)));
            }
        // The list's rows all; of a larger set, the first few and how many more.
        if (s.lines > kRowsNamed) {
            rows = rows.mid(0, kRowsNamedOfSet);
            rows.append(QStringLiteral("ほか %1 口").arg(s.lines - kRowsNamedOfSet));
        }
        s.rows = rows.join(QStringLiteral(" / "));
        out.push_back(s);
    }
    return out;
}

QString deleteChoicePrompt(int draw, int purchases) {
    return QStringLiteral("第%1回を含む購入が %2 件あります。削除する購入を選んでください。")
        .arg(draw)
        .arg(purchases);
}

// An unreadable draw is refused before an undrawn one. A draw with no row in the model gets the
// empty text, meaning it is not refused.
QString amountsRefusal(const BalanceModel& model, int draw) {
    for (const DrawBalance& r : model.rows) {
        if (r.draw == draw && r.unread)
            return QStringLiteral("第%1回の当選番号が読めないので、賞金は入力できません。"
                                  "当選番号の点検 (Ctrl+E) で確かめて直したあとで入力します。")
                .arg(draw);
        if (r.draw == draw && !r.drawn)
            return QStringLiteral("第%1回はまだ抽せんされていないので、賞金は入力できません。"
                                  "当選番号を追加したあとで入力します。")
                .arg(draw);
    }
    return {};
}

QString deletePurchases(BalanceModel& model, const std::vector<int>& purchases, QString* notice,
                        const std::function<void()>& waiting) {
    // One cancellation line per purchase, all appended in a single call.
    QStringList lines;
    for (const int p : purchases)
        lines.append(cancelLineText(p));
    // The bytes last read are passed as what the file should hold, and the model is reloaded
    // whatever the outcome so it reflects the file.
    const LedgerAppend appended =
        appendLedgerLines(ledgerPath(model.startdir), lines, model.ledger.bytes, waiting);
    model.reload();
    if (notice)
        *notice = appended.notice;
    return appended.error;
}

QString setPrizeAmounts(BalanceModel& model, int draw, const PrizeAmounts& amounts, QString* notice,
                        const std::function<void()>& waiting) {
    // When parsed, a later amounts line for the same draw replaces an earlier one, so appending is
    // enough to change the amounts.
    const LedgerAppend appended = appendLedgerLines(
        ledgerPath(model.startdir), {amountsLineText(draw, amounts)}, model.ledger.bytes, waiting);
    model.reload();
    if (notice)
        *notice = appended.notice;
    return appended.error;
}

} // namespace sorabako
