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

// `semimk`: checks the answer; on an input error says so (`msg` becomes 1) and returns false,
// else writes ten different combinations into rows A..J and sorts them.
bool semimk(Form1& form, const QString& answer);

} // namespace sorabako
