#pragma once
// "1or2ﾗﾝﾀﾞﾑ": the user guesses whether the smallest number of the next draw is odd or even;
// the ten rows start with the odd numbers 1..17 and one of 19, 21, 23, or the even numbers
// 2..18 and one of 20, 22, and are completed as the weak makers complete theirs.

#include "makers/limits.h"
#include "makers/tenfill.h"
#include "makers/weak.h"

#include <QString>

#include <array>
#include <vector>

namespace sorabako {

class Form1;
class Platform;

void oneOrTwoRandomCommand(Form1& form);

enum class StartKind { Odd = 1, Even = 2 };

QString oddEvenQuestion();

// One draw of the tenth start number: 19 or 21 with 13/32 each and 23 with 3/16 for odd; 20 or
// 22 with 1/2 each for even.
int drawTenthStart(Platform& platform, StartKind kind);

struct StartChance {
    int start;
    double chance;
};
// What `drawTenthStart` gives, with its chances.
std::vector<StartChance> tenthStartChances(StartKind kind);

// t(1)..t(10): the nine fixed start numbers and one draw of the tenth.
std::array<int, 10> oddEvenStarts(Platform& platform, StartKind kind);

// The rows of `oddevenmk`. Rows 1..9 are `startone` with the fixed start numbers. Row 10 draws
// its start number anew at every attempt and then makes one attempt of `startone` with it, so a
// start number that can never give a row only costs attempts. An attempt gives a combination C
// that starts with v with the chance P(v) / C(31-v, 4): P(v) from the draw, and one of the
// C(31-v, 4) equally likely fillings above v. That is the weight of C in the exact draw; the
// accepted row starts with v in proportion to P(v) times the share of v's fillings that pass.
// Row 10 comes last and each of its attempts draws its own start, so when the fill starts again
// after a dead end no start number is held over or favoured.
class OddEvenRows : public RowBuilder {
public:
    OddEvenRows(Form1& form, StartKind kind, const WinLimits& limits);

    std::optional<NumberMask> attempt(int row) override;
    std::vector<WeightedCandidate> everyCandidate(int row) override;
    int candidateKey(int row) const override;

private:
    Platform& platform_;
    StartKind kind_;
    std::vector<StartChance> tenth_;
    StartOne fixed_;   // rows 1..9
    StartOne choices_; // row k: the k-th possible tenth start number
};

// The core `oddevenmk`: fills and sorts rows A..J; false when no list meets the rules.
bool oddevenmk(Form1& form, StartKind kind, const WinLimits& limits);
// The same with rows already set up, for fills repeated on one history.
bool oddevenmk(Form1& form, OddEvenRows& rows);

} // namespace sorabako
