#pragma once
// 成績の検証 as plain state: the history and the list it was opened on, the history's tests
// (quick, worked out at once), the walk of the makers (seconds, on threads of their own while the
// window goes on), and the two tables as the window, the copy and the CSV all show them.

#include "app/background.h"
#include "backtest/historytests.h"
#include "backtest/walkforward.h"
#include "model/drawtable.h"
#include "purchases/odds.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace sorabako {

class Form1;
class Platform;

inline const QString kBacktestTitle = QStringLiteral("成績の検証");
inline const QStringList kMethodColumns = {
    QStringLiteral("方法"),    QStringLiteral("回数"),    QStringLiteral("口数"),
    QStringLiteral("1等"),     QStringLiteral("2等"),     QStringLiteral("3等"),
    QStringLiteral("4等"),     QStringLiteral("期待1等"), QStringLiteral("期待2等"),
    QStringLiteral("期待3等"), QStringLiteral("期待4等"), QStringLiteral("当選金"),
    QStringLiteral("購入額"),  QStringLiteral("p値"),     QStringLiteral("補正後p値"),
    QStringLiteral("等級")};
inline const QStringList kHistoryTestColumns = {
    QStringLiteral("検定"),     QStringLiteral("観測"),   QStringLiteral("期待"),
    QStringLiteral("統計量"),   QStringLiteral("自由度"), QStringLiteral("p値"),
    QStringLiteral("補正後p値")};

// The draws walked over: all, the last 500, the last 100 (the choices in that order).
inline const QStringList kRangeChoices = {QStringLiteral("全回"), QStringLiteral("直近500回"),
                                          QStringLiteral("直近100回")};
int rangeDraws(int choice); // 0 for all

// The largest seed the window takes: nine digits.
constexpr std::uint64_t kMaxSeed = 999'999'999;

// The seed as typed (half- or full-width digits, blanks around them aside), or nothing.
std::optional<std::uint64_t> typedSeed(const QString& text);
// What the window says when the seed typed cannot be used: the range.
QString seedRefusal(const QString& text);

// The makers' table's column headers on screen, where the p values and 等級 say in words which
// count they are of, and the tooltips that say it at length (empty for the other columns).
QStringList methodScreenColumns();
QStringList methodColumnTips();

struct BacktestModel {
    QString startdir;
    QString error; // the history could not be read: what failed and why
    DrawTable table;
    int lastDraw = 0;
    HistoryTestReport history;
    OddsRows list; // the list on screen
    int price = kDefaultLinePrice;
    std::map<int, std::array<qint64, kTiers + 1>> amounts;
    int range = 0;
    std::uint64_t seed = 1;
    std::optional<WalkForwardReport> walk; // the last walk that ran to its end
    std::vector<int> unreadable;           // draws 1..lastDraw whose line is no draw

    WalkForwardSetup setup() const;
    // What the notes under the makers' table say: who is left out, rows of the list left out,
    // the lines that are no draws (named here once, with what is wrong) and the draws of the
    // walk left out for them, the reference amounts.
    QStringList notes() const;
    // The line under the history's tests: which draws they left out and why, then the
    // conclusion.
    QString historyClosing() const;
    // 「第1回～第1400回 (1400回)・種 12345」
    QString walkCaption() const;
};

// Reads the history and the ledger afresh and takes the list from the window; the history tests
// are worked out at once. The seed is drawn from the platform's random numbers.
BacktestModel openBacktest(Form1& form);

// The kind (kAnyPrize or a tier) whose count departs most from a fair choice: the smallest
// corrected p, then the smallest p; its name (いずれか, 1等..4等).
size_t mostDepartingKind(const MethodResult& result);
QString winKindName(size_t kind);

// The makers' table as the window shows it (amounts with thousands separators) or as the copy
// and the CSV write it (plain figures); each 期待 column with one number of decimals.
enum class FigureStyle { Plain, Screen };
std::vector<QStringList> methodRows(const std::vector<MethodResult>& results, FigureStyle style);
// A row of the history's tests, as on screen, in the copy and in the CSV.
QStringList historyTestCells(const HistoryTest& test);

// Both tables, the makers' first, each under its header row, a blank line between.
QString backtestCopyText(const BacktestModel& model);
QStringList backtestCsvLines(const BacktestModel& model);
// Asks where (refusing the program's own files) and writes the CSV; a failure is told.
void saveBacktestCsv(Platform& platform, const BacktestModel& model, const QString& datadir);

// The walk on threads of its own. Letting it go while it works stops it; its threads finish on
// their own.
class BacktestRun {
public:
    BacktestRun(const BacktestModel& model);
    ~BacktestRun();
    BacktestRun(const BacktestRun&) = delete;
    BacktestRun& operator=(const BacktestRun&) = delete;

    void stop() { progress_->stop = true; }
    bool finished() const { return work_.finished(); }
    // 0..100
    int percent() const;
    std::optional<WalkForwardReport> take() { return work_.take(); }

private:
    std::shared_ptr<WalkForwardProgress> progress_;
    Background<WalkForwardReport> work_;
};

} // namespace sorabako
