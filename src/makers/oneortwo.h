#pragma once
// "1or2ﾗﾝﾀﾞﾑ": the user guesses whether the smallest number of the next draw is odd or even;
// the ten rows start with the odd numbers 1..17 and one of 19, 21, 23, or the even numbers
// 2..18 and one of 20, 22, and are completed as the weak makers complete theirs.

#include "makers/limits.h"

#include <QString>

#include <array>

namespace sorabako {

class Form1;
class Platform;

void oneOrTwoRandomCommand(Form1& form);

enum class StartKind { Odd = 1, Even = 2 };

QString oddEvenQuestion();

// t(1)..t(10): nine fixed start numbers and a drawn tenth (19 or 21 with 13/32 each and 23
// with 3/16 for odd; 20 or 22 for even).
std::array<int, 10> oddEvenStarts(Platform& platform, StartKind kind);

// The core `oddevenmk`: fills and sorts rows A..J; false when no list meets the rules.
bool oddevenmk(Form1& form, StartKind kind, const WinLimits& limits);

} // namespace sorabako
