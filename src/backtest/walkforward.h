#pragma once
// 成績の検証, the makers walked forward: for each draw n of a range, each random maker makes its
// ten lines from the history before n, as it would have on that day, and they are checked against
// draw n; the list on screen is checked as it stands against every draw of the range. Each count
// of wins is set against its exact distribution (each draw's counted over every outcome, the
// draws' convolved), and the p values of every method and tier are corrected together.
//
// Random numbers come from one seed, split by maker and draw, so a run gives the same lines
// whatever the threads do and can be repeated exactly.

#include "backtest/exactwins.h"
#include "history/prizefile.h"
#include "model/drawtable.h"
#include "model/rules.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

namespace sorabako {

// The makers walked forward, and the list; the makers that ask the player first are left out.
// 人気の少ない組合せ walks only where prize results were brought in.
enum class Method { Strong1, Weak1, Amazing, LeastPopular, List };
inline const QString kListMethod = QStringLiteral("画面のリスト(固定)");
QString methodName(Method method);
inline const QStringList kAskingMakers = {QStringLiteral("強ランダム２"),
                                          QStringLiteral("弱ランダム２"),
                                          QStringLiteral("推奨ﾗﾝﾀﾞﾑ"), QStringLiteral("1or2ﾗﾝﾀﾞﾑ")};
// 「強ランダム２・弱ランダム２・推奨ﾗﾝﾀﾞﾑ・1or2ﾗﾝﾀﾞﾑ は、作る前に入力を求めるため対象外です。」
QString leftOutText();

// A maker needs the three latest draws before the draw it makes lines for.
constexpr int kDrawsMakersNeed = 3;

// 人気の少ない組合せ ranks the lines by a popularity fitted to the prize results before each
// block of this many draws (draws 1-50, 51-100, ...): refitting before every draw would make the
// walk minutes long, and a fit on a thousand draws moves little in fifty.
constexpr int kPopularityRefitDraws = 50;

struct WalkForwardSetup {
    int firstDraw = 1;
    int lastDraw = 0;
    std::uint64_t seed = 1;
    std::vector<NumberMask> list; // the list's lines that can be bought; none: no row for it
    int price = kDefaultLinePrice;
    std::map<int, std::array<qint64, kTiers + 1>> amounts; // actual amounts where entered
    std::map<int, PrizeRecord> imported; // the amounts brought in (tousenkin.txt), by draw
    int threads = 2;
};

struct MethodResult {
    Method method = Method::List;
    QString name;
    int draws = 0;                     // 回数: draws it made lines for and that were checked
    int lines = 0;                     // 口数
    std::array<int, kWinKinds> wins{}; // [kAnyPrize] lines winning anything, [t] tier t
    std::array<double, kWinKinds> expected{};              // exact: lines × the chance of one line
    std::array<std::pair<int, int>, kWinKinds> range{};    // central 95% of the exact distribution
    std::array<double, kWinKinds> p{1, 1, 1, 1, 1};        // two-sided
    std::array<double, kWinKinds> adjusted{1, 1, 1, 1, 1}; // over every method and kind (BH)
    qint64 prize = 0; // 当選金: the entered amounts, else those brought in, else the reference
    bool referencePrizes = false; // some of it at the reference amounts (目安)
    qint64 cost = 0;              // 購入額
    std::vector<int> tooEarly;    // draws with too short a history before them
    std::vector<int> notMade;     // draws the maker found no ten lines for
    // Of those, the draws with an unread one among the draws the maker looks at before them, and
    // the unread draws in question: the cause lies there.
    std::vector<int> notMadeAfterUnread;
    std::vector<int> unreadBefore;
    // 人気の少ない組合せ: draws with too few prize results before them, and draws whose estimate
    // failed its check.
    std::vector<int> tooFewResults;
    std::vector<int> unreliable;
    QString verdict; // the sentence a player reads
};

struct WalkForwardReport {
    int firstDraw = 0;
    int lastDraw = 0;
    std::uint64_t seed = 0;
    std::vector<MethodResult> methods;
    std::vector<int> unread; // draws of the range whose line cannot be read: not checked
    bool stopped = false;
};

struct WalkForwardProgress {
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> stop{false};
};

WalkForwardReport walkForward(const DrawTable& table, const WalkForwardSetup& setup,
                              WalkForwardProgress& progress);

// The lines a maker makes for `draw` in a walk with `seed`: from draws 1..draw-1 alone (and, for
// 人気の少ない組合せ, the prize results before the block of `draw`).
std::vector<NumberMask> walkedLines(const DrawTable& table, Method method, int draw,
                                    std::uint64_t seed,
                                    const std::map<int, PrizeRecord>& imported = {});

// The first draw of the block whose popularity 人気の少ない組合せ uses for `draw`.
int popularityBlockStart(int draw);

// The verdict of one method from its counts, ranges and corrected p values.
QString verdictText(const MethodResult& result);

// The draws as a player reads them: 「第4回」, 「第4回～第9回」, 「第4回・第7回～第9回・第12回」;
// after ten names 「ほか N 回」 for the rest.
QString drawsText(const std::vector<int>& draws);

} // namespace sorabako
