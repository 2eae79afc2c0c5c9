#pragma once
// 組合せ保証 as plain state: the pool (a sheet of 31 numbers and the text typed for it, kept in
// step), the guarantee m if t, the proven set on screen and every text and table the window
// shows. The window (app/qt/windows/wheelwindow) turns clicks into these calls and shows the
// model again; the lines themselves are found on worker threads (app/wheeljob.h). Only a set that
// verifyWheel has proven ever reaches `shown`.

#include "model/gridmodel.h"
#include "model/rules.h"
#include "wheels/bounds.h"
#include "wheels/check.h"
#include "wheels/findwheel.h"
#include "wheels/wheel.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sorabako {

class Form1;
class Platform;

inline const QString kWheelTitle = QStringLiteral("組合せ保証");
// How long a search runs before the player is asked to let it go on (もっと探す).
constexpr double kWheelSearchSeconds = 10;
// Where the best-known sizes come from, said wherever they are shown.
inline const QString kCoveringAttribution =
    QStringLiteral("Best-known covering sizes from the La Jolla Covering Repository "
                   "(Daniel M. Gordon), CC BY 4.0");

enum class WheelPhase {
    NoCase,    // the pool or the guarantee cannot be wheeled yet: see wheelProblem
    Searching, // the carried set is being looked up, or the search runs
    Stopped,   // time up or 中止: もっと探す goes on from the best set
    Done,      // a set that no search can beat (the lower bound or a proven minimum)
};

// The chances of a set of lines, as the window shows them: cells of two tables and a line.
struct WheelOddsView {
    QStringList tierColumns;        // 等級, 当選する組合せ, 確率
    std::vector<QStringList> tiers; // 1等..4等, いずれか
    QString expected;               // the expected return and what the lines cost
    // By how many (0..5) of the five drawn numbers fall in the pool: the chance of that, and
    // then, for each tier, the share of those outcomes in which at least one line wins it (where
    // the guarantee holds, 100% under いずれか).
    QStringList poolColumns; // プールに, その確率, 1等..4等, いずれか
    std::vector<QStringList> poolHits;
};

struct WheelModel {
    WheelCase wheel{0, 3, 3};
    QString typed;                 // the pool's text box
    QString typedError;            // what is wrong with the text typed, beside the box
    GridModel sheet{10, 5, 0, 0};  // 1..31 down columns of ten, the pool's numbers marked
    int price = kDefaultLinePrice; // one line, the price last recorded
    WheelPhase phase = WheelPhase::NoCase;
    ProvenWheel shown;        // the proven set on screen; no lines while none is found
    int searchLines = 0;      // the best set the search has proven so far
    double searchSeconds = 0; // how long it has searched
    int searchRuns = 0;       // searches of this case so far: もっと探す counts one more
    std::optional<WheelOddsView> odds; // of `shown`, once worked out
};

// The model as the window opens: no pool yet, 3 if 3, the price last recorded in `startdir`.
WheelModel openWheel(const QString& startdir);
// One line's price as 当選確率 takes it: the last purchase's, else the usual one.
int wheelLinePrice(const QString& startdir);

// A click on the sheet at (row, col): the number goes in or out of the pool, the text follows.
// False when the place holds no number.
bool wheelSheetClick(WheelModel& model, int row, int col);
// The text box changed: a text that reads becomes the pool and the sheet follows; one that does
// not leaves the pool as it was and says why in `typedError`. True when the pool changed.
bool wheelPoolTyped(WheelModel& model, const QString& text);
// A pool from elsewhere (the list's numbers): the sheet and the text follow.
void setWheelPool(WheelModel& model, NumberMask pool);
// The guarantee: m and t stay within 2..5 with m ≤ t; moving one past the other takes it along.
void setWheelMatch(WheelModel& model, int match);
void setWheelIfDrawn(WheelModel& model, int ifDrawn);
// The case changed: the set shown belongs to another case and goes; the phase says whether a
// search can start.
void wheelCaseChanged(WheelModel& model);

// A proven set from the search or the carried sets: shown when it is the first or smaller than
// the one on screen; its odds are then worked out anew. True when it was taken.
bool wheelFound(WheelModel& model, ProvenWheel found);
// The search ended (time up, 中止 or the target reached): Done when the set on screen is a proven
// minimum, else Stopped.
void wheelSearchEnded(WheelModel& model);
// The bounds of the case on screen.
WheelBounds wheelModelBounds(const WheelModel& model);

// Why the case cannot be wheeled yet (the text typed, then the case), or the empty text.
QString wheelProblem(const WheelModel& model);
// The guarantee in words, or the empty text while there is no case.
QString wheelGuarantee(const WheelModel& model);

// 「12 行 (3 秒)」: the best set of the search so far and how long it has run.
QString wheelProgressText(int lines, double seconds);
// What the window says about the search or the set: searching, stopped, found at once.
QString wheelStatusText(const WheelModel& model);
// 「13 口 × 200円 = 2,600円」
QString wheelCostText(int lines, int price);
// The set's size against the bounds: the lower bound and its name, the best size published
// where there is one, and 「最小(証明済み)」 where the size is a proven minimum. One line each.
QStringList wheelBoundsLines(const WheelBounds& bounds, int size);
// The size is the minimum: it equals a best size proven minimal, or the lower bound.
bool wheelProvenMinimal(const WheelBounds& bounds, int size);

// The chances of the set in the next draw (may take seconds for thousands of lines: the window
// works it out on a worker thread).
WheelOddsView wheelOdds(const std::vector<NumberMask>& lines, int price, NumberMask pool);
// The same tables while the chances are worked out: their rows with the figures blank, so that
// the window keeps its layout.
WheelOddsView wheelOddsPending();

// The lines one a line, "03 07 13 22 30", as ｺﾋﾟｰ puts them on the clipboard.
QString wheelCopyText(const std::vector<NumberMask>& lines);
// The lines as CSV, one a line: "03,07,13,22,30".
QStringList wheelCsvLines(const std::vector<NumberMask>& lines);
// 保存(csv形式): asks for a file (never one of the program's own) and writes the lines.
void saveWheelCsv(Platform& platform, const std::vector<NumberMask>& lines, const QString& startdir,
                  const QString& datadir);

// リストへ: the question asked first, naming how many lines the set has and which rows it fills.
QString wheelToListPrompt(int lines);
// Writes the first ten lines into rows A..J in the list's own form and empties the rows left.
void putWheelInList(Form1& form, const std::vector<NumberMask>& lines);
// 「リストの数字」: every number of the list's valid rows.
NumberMask listPoolNumbers(const Form1& form);

} // namespace sorabako
