#pragma once
// 収支 (Ctrl+L): how the player stands. One row per draw with purchases — 回, 口数, 購入額, the
// lines won per tier, 当選金, 収支, 累計 — draws not yet drawn marked 未抽選; the totals; the
// counts won against the counts expected for the lines bought, from the exact odds; the running
// balance. A draw's actual prize amounts can be entered, and a purchase deleted (both appended to
// the ledger, which is never rewritten).

#include "model/drawtable.h"
#include "purchases/ledger.h"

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
    int drawnLines = 0;                        // lines whose draw is in the history
    std::array<double, kTiers + 1> expected{}; // wins expected for the drawn lines
    double expectedReturn = 0;                 // yen, at the reference amounts
};

struct BalanceModel {
    QString startdir;
    Ledger ledger;
    PrizeFile prizes; // tousenkin.txt: the amounts brought in with the draws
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
    // Which amounts 当選金 is worked out with: where (目安) marks the reference amounts, and
    // where the amounts brought in are used; the empty text while nothing has been won.
    QString amountsNote() const;
};

BalanceModel openBalance(const QString& startdir);

// Tab-separated, the first row kBalanceCopyHeader, then one row per draw and the 合計 row, as
// on screen; amounts as plain integers in yen, 回 as 第N回; a draw not yet drawn has no counts
// and no 当選金.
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

// One purchase still standing, as the list that asks which one to delete shows it.
struct PurchaseSummary {
    int purchase = 0;
    int firstDraw = 0;
    int draws = 1;
    int lines = 0;
    qint64 amount = 0; // every line for every draw
    QString rows;      // "A  3, 7,13,22,30 / C  1, 2, 4, 5, 6"; of a set of more lines than
                       // the list has, the first five and "ほか 108 口"
    QString recorded;
    // "第1402回～第1403回 (継続2回) 2口 800円  2026/12/13 15:50 記録" and the rows on a second
    // line.
    QString text() const;
};
// The purchases covering `draw`, in the order of their numbers.
std::vector<PurchaseSummary> purchaseSummaries(const Ledger& ledger, int draw);
// The question over the list, when two or more purchases cover `draw`.
QString deleteChoicePrompt(int draw, int purchases);

// Why `draw`'s prize amounts cannot be entered (a draw not yet drawn), or the empty text.
QString amountsRefusal(const BalanceModel& model, int draw);

// Appends the lines that delete `purchases`, or that set `draw`'s amounts; the empty text on
// success, else what failed and why. `notice` gets what the user must hear of lines another
// program wrote meanwhile; `waiting` is called as a wait for such a program begins.
QString deletePurchases(BalanceModel& model, const std::vector<int>& purchases,
                        QString* notice = nullptr, const std::function<void()>& waiting = {});
QString setPrizeAmounts(BalanceModel& model, int draw, const PrizeAmounts& amounts,
                        QString* notice = nullptr, const std::function<void()>& waiting = {});

} // namespace sorabako
