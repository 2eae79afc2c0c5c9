#pragma once
// "半自動": the user types one to four fixed numbers; ten different combinations hold them and
// are completed with random numbers.

#include "makers/blocks.h"

#include <QString>

#include <optional>

namespace sorabako {

class Form1;
class Platform;

void semiAutoCommand(Form1& form);

inline const QString kSemiTitle = QStringLiteral("固定数字入力");
inline const QString kSemiDefault = QStringLiteral(" 7,17");
inline const QString kInputError = QStringLiteral("入力ミスです。");
inline const QString kTryAgainCaption = QStringLiteral("Try again !");
QString semiPrompt();

// The answer checked: the text `semione` reads (one trailing "," dropped) and the count of fixed
// numbers p. Nothing for an input error: a field of fewer than two characters or outside 1..31,
// or commas that ask for more numbers than the answer holds (13,1,, and 13,22,30,1,, would read
// a 0 from an empty field, and five fixed numbers leave nothing to draw).
struct FixedNumbers {
    QString text;
    int count = 0;
};
std::optional<FixedNumbers> readFixedNumbers(const QString& answer);

// `semione`: the fixed numbers, the other places drawn with `pick31` without repetition against
// every earlier place, sorted. Repeated fixed numbers stay repeated.
QString semione(Platform& platform, const FixedNumbers& fixed);

inline const QString kAdviceFewerFixed =
    QStringLiteral("固定数字を4個以下にして、もう一度実行して下さい。");

// `semimk`: checks the answer and writes ten different combinations into rows A..J, sorted.
// False, with the list untouched, when it said why not: an input error (`msg` becomes 1), or
// fixed numbers that leave nothing to draw (five or more), so that only one combination exists.
bool semimk(Form1& form, const QString& answer);

} // namespace sorabako
