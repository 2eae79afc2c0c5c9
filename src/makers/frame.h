#pragma once
// The steps every maker command shares around its core: load the history, offer to clear the
// list, reset the view, show the status line, and report the end.

#include <QString>

namespace sorabako {

class Form1;

inline const QString kClearQuestion = QStringLiteral("ﾃﾞｰﾀを消去しますか？");
inline const QString kWorking = QStringLiteral("ﾃﾞｰﾀ作成中");
inline const QString kFinished = QStringLiteral("ﾃﾞｰﾀ作成終了");
inline const QString kFinishedTip = QStringLiteral("当選回数を確認しましょう");

// Messages for a maker that cannot go on.
QString tooFewDrawsMessage();
QString noCombinationMessage(const QString& whatToChange);
// What to change, for makers with limits the user typed and for those without.
inline const QString kAdviceChangeLimits =
    QStringLiteral("当選回数の制限を変えて、もう一度実行して下さい。");
inline const QString kAdviceCheckHistory =
    QStringLiteral("当選番号を確認して、もう一度実行して下さい。");

// Loads the history; false when the command must end (no history, or the error mode).
bool loadForMaker(Form1& form);
// With fewer than three draws there are no latest three to score against: says so and
// returns false without touching the list.
bool enoughDraws(Form1& form);
// Steps 1 to 6 of the random makers that load first: load, enough draws, hide the status
// line, offer to clear, reset the view, show "ﾃﾞｰﾀ作成中". False when the command ends.
bool beginMaker(Form1& form, bool setFont = true);
// Steps 3 to 6 alone, for a maker that checks more of its own after loading.
bool startMaking(Form1& form, bool setFont = true);
// Asks to clear a list that holds data; false on Cancel. OK empties rows A..J.
bool offerToClear(Form1& form);
// Empties rows A..J.
void clearList(Form1& form);
// The status line while the core works; the font size changes only when asked.
void showWorking(Form1& form, bool setFont = true);
// After the core: lays the list out and shows the end on the status line when row B is filled
// (or always, for the makers that do not look).
void finishMaker(Form1& form, bool testRowB = true);
// A core that could not fill the list: says so, hides the status line, changes nothing else.
void reportNoCombination(Form1& form, const QString& whatToChange);

} // namespace sorabako
