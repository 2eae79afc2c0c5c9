#pragma once
// 収支 (Ctrl+L): how the player stands. One row per draw with purchases — 回, 口数, 購入額, the
// lines won per tier, 当選金, 収支, 累計 — draws not yet drawn marked 未抽選; the totals; the
// counts won against the counts expected for the lines bought, from the exact odds; the running
// balance. A draw's actual prize amounts can be entered, and a purchase deleted (both appended to
// the ledger, which is never rewritten).

#include "analysis/ledger.h"
#include "model/drawtable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace sorabako {

inline const QString kBalanceTitle = QStringLiteral("収支");
inline const QString kBalanceCopyHeader =
    QStringLiteral("回\t口数\t購入額\t1等\t2等\t3等\t4等\t当選金\t収支\t累計");

struct BalanceTotals {
    int lines = 0;
    qint64 cost = 0;
    qint64 prize = 0;
    std::array<int, kTiers + 1> wins{};
    int drawnLines = 0;                          // lines whose draw is in the history
    std::array<double, kTiers + 1> expected{};   // wins expected for the drawn lines
    double expectedReturn = 0;                   // yen, at the reference amounts
};

struct BalanceModel {
    QString startdir;
    Ledger ledger;
    DrawTable table;
    std::vector<DrawBalance> rows;
    BalanceTotals totals;
    QString status; // the ledger's odd lines, or what could not be read

    // Reads the ledger and the history again.
    void reload();
    // The cells of a row as shown (amounts with commas, 未抽選 for a draw not yet drawn).
    QStringList cells(const DrawBalance& row) const;
    QStringList totalCells() const;
    // One line per tier: "1等  0口 (期待 0.0002口)".
    QString expectationText() const;
};

BalanceModel openBalance(const QString& startdir);

// Tab-separated, the first row kBalanceCopyHeader, then one row per draw; amounts as plain
// integers in yen, 回 as 第N回; a draw not yet drawn has no counts.
QString balanceCopyText(const BalanceModel& model);
// The same as CSV lines.
QStringList balanceCsvLines(const BalanceModel& model);

// 保存(csv形式): asks for a file (never one of the program's own) and writes the table there;
// a failure is told with what failed and why.
class Platform;
void saveBalanceCsv(Platform& platform, const BalanceModel& model, const QString& datadir);

// The purchases whose lines cover `draw`, and the question that asks before they are deleted.
std::vector<int> purchasesCovering(const Ledger& ledger, int draw);
QString deletePrompt(const Ledger& ledger, int draw);

// Appends the lines that delete `purchases`, or that set `draw`'s amounts; the empty text on
// success, else what failed and why. `notice` gets what the user must hear of lines another
// program wrote meanwhile; `waiting` is called as a wait for such a program begins.
QString deletePurchases(BalanceModel& model, const std::vector<int>& purchases,
                        QString* notice = nullptr, const std::function<void()>& waiting = {});
QString setPrizeAmounts(BalanceModel& model, int draw, const PrizeAmounts& amounts,
                        QString* notice = nullptr, const std::function<void()>& waiting = {});

} // namespace sorabako
