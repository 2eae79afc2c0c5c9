#pragma once
// 購入の記録 (kounyu.txt in the start folder): the lines the player bought, for which draws and
// at what price, and the actual prize amounts entered in 収支. A plain text file in the
// program's way (CP932 with CR LF where that carries it, else UTF-8 with a byte order mark), a
// header line and one line per record, readable in an editor:
//
//   [ Sorabako の購入記録 ]
//   購入,1,第1401回,2回,A,03 07 13 22 30,200円,2026/12/13 15:50
//   賞金,第1401回,1等=0円,2等=151300円,3等=9800円,4等=1000円
//   取消,1
//
// 購入: purchase number (one OK of 購入の記録), the first draw, how many draws it runs (継続),
// the row, the five numbers, the price of one line for one draw, when it was recorded. The row
// is the list's A..J, or for a set of lines bought at once (組合せ保証) the line's number in the
// set, 1..99999 (`購入,7,第1402回,1回,12,03 07 13 22 30,200円,2026/12/14 10:00`). 賞金:
// one draw's actual amounts for one winning line of each tier (the last such line counts).
// 取消: a purchase deleted in 収支. Lines are only ever appended, never changed; a line that is
// none of these is named with its line number and reason, and left as it stands.

#include "model/drawtable.h"
#include "model/rules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace sorabako {

inline const QString kLedgerHeader = QStringLiteral("[ Sorabako の購入記録 ]");

// The most draws one purchase runs (継続).
constexpr int kMaxRunDraws = 10;
// The most lines of a set one purchase records (its rows are numbered 1..this).
constexpr int kMaxSetLines = 99'999;

QString ledgerPath(const QString& startdir);

struct PurchaseLine {
    int purchase = 0; // lines recorded by one OK share it
    int firstDraw = 0;
    int draws = 1; // 継続: firstDraw .. firstDraw + draws - 1
    QString row;   // A..J for a row of the list, "1".."99999" for a line of a set
    NumberMask numbers = 0;
    int price = kDefaultLinePrice; // one line for one draw, in yen
    QString recorded;              // "2026/12/13 15:50"
    int line = 0;                  // 1-based line of the file
    bool covers(int draw) const { return draw >= firstDraw && draw < firstDraw + draws; }
};

using PrizeAmounts = std::array<qint64, kTiers + 1>; // index 1..4; [0] unused

struct LedgerFault {
    int line = 0;
    QString text;
    QString reason;
};

struct Ledger {
    bool ok = false; // read (or missing: an empty ledger)
    bool exists = false;
    QByteArray bytes;                    // as read, what an append is checked against
    QString error;                       // what failed and why, when !ok
    std::vector<PurchaseLine> lines;     // every purchase line, in the file's order
    std::set<int> cancelled;             // purchase numbers deleted
    std::map<int, PrizeAmounts> amounts; // per draw, entered in 収支
    std::vector<LedgerFault> faults;
    int nextPurchase() const;
    bool active(const PurchaseLine& l) const { return cancelled.count(l.purchase) == 0; }
    // The price of one line of the last purchase still standing: a deleted one sets nothing.
    int lastPrice() const;
};

// The records of a ledger's lines (the header first; a file's lines as textfile reads them).
Ledger parseLedger(const QStringList& lines);
// A ledger whose bytes are neither CP932 nor UTF-8 is not read, and the error names the first
// line that is neither (or the first line written in the other of the two).
Ledger readLedger(const QString& path);
// The 1-based line of `bytes` that keeps them from being read as text, and why; line 0 when
// every line reads.
struct UndecodableLine {
    int line = 0;
    QString reason;
};
UndecodableLine undecodableLine(const QByteArray& bytes);

QString purchaseLineText(const PurchaseLine& line);
QString amountsLineText(int draw, const PrizeAmounts& amounts);
QString cancelLineText(int purchase);

// Appends `lines` to the ledger at `path` in one step through the save routine, checked
// against `expected` (the bytes the caller read): when another program changed the file
// meanwhile, the lines go after what it holds once it has stood still for a moment (`waiting`
// is called as that wait begins). `error`: what failed and why; `notice`: lines another
// program wrote in the moment of the save, and where they went.
struct LedgerAppend {
    QString error;
    QString notice;
};
LedgerAppend appendLedgerLines(const QString& path, const QStringList& lines,
                               const QByteArray& expected,
                               const std::function<void()>& waiting = {});

// One draw with purchases, settled against the history.
struct DrawBalance {
    int draw = 0;
    int lines = 0;      // 口数
    qint64 cost = 0;    // 購入額
    bool drawn = false; // the history holds the draw (else 未抽選)
    // The history has a line for the draw that is no draw (its numbers cannot be one, or it is
    // not written as one): nothing is paid from it until it is put right.
    bool unread = false;
    bool reference = true;              // the amounts are the reference ones (目安)
    std::array<int, kTiers + 1> wins{}; // lines won per tier
    qint64 prize = 0;                   // 当選金
    qint64 balance = 0; // 収支: prize - cost (the cost counts from the purchase on)
    qint64 running = 0; // 累計
};

// Every draw a live purchase covers, ascending, settled against `table` (row n = draw n; a
// draw whose record is not well formed is not drawn, and unread unless its line is blank).
std::vector<DrawBalance> settle(const Ledger& ledger, const DrawTable& table);

// "第1401回 購入10口: 4等 1口 1,000円(目安)" or "第1401回 購入10口: 当選なし".
QString wonText(const DrawBalance& balance);

// 1,234,567
QString yen(qint64 amount);
// " 3, 7,13,22,30": five numbers as the list writes them.
QString listNumbersText(NumberMask numbers);
// 「第1402回」 for one draw, 「第1402回～第1404回」 for more.
QString drawRangeText(int first, int last);
// A figure as a player reads it, never in exponent form: whole numbers with commas, and a small
// one with as many decimals as show `significant` digits ("0.000059").
QString plainFigure(double value, int significant = 2);

} // namespace sorabako
