#pragma once
// "驚異のﾗﾝﾀﾞﾑ": each row takes one to four numbers of a random past draw and fills up with
// random numbers, and needs three hits on the latest three draws; no two rows share more than
// one number or their smallest number.

#include "makers/blocks.h"
#include "makers/tenfill.h"

#include <vector>

namespace sorabako {

class Form1;

void amazingRandomCommand(Form1& form);

// The core `sprndmk` on the loaded history: fills and sorts rows A..J; false when no list meets
// the rules.
bool sprndmk(Form1& form);

// `sprndone`: an attempt picks a draw row d and a count a (1..4) uniformly, takes a numbers of
// that draw at random field positions without repetition, draws the rest with `pick31`, and
// keeps the combination when it hits the latest three draws three times or more. A field gives
// the number it reads as ("01" and " 1" are both 1, whatever stands between the fields). A row
// whose five fields are not five different numbers from 1 to 31 is passed over (the attempt
// fails): taking numbers from it may never end, or give a number no combination can hold.
//
// The chance of a combination C: a draw D holding k of its numbers gives it, for each a, one of
// C(5,a) equally likely a-sets of D and one of C(31-a,5-a) fillings; C(k,a) of those a-sets lie
// in C. So the weight of C is the sum over a of C(k,a) / (C(5,a) C(31-a,5-a)), summed over the
// draws; with C(k,a) counted as the a-subsets of C that D holds, that is a sum over the subsets
// of C of how many draws hold each, which tables of subset counts give in one pass.
class SprndOne : public RowBuilder {
public:
    explicit SprndOne(Form1& form);

    std::optional<NumberMask> attempt(int row) override;
    std::vector<WeightedCandidate> everyCandidate(int row) override;
    int candidateKey(int) const override { return 0; } // every row draws alike

private:
    Form1& form_;
    int maxn_;
    RecentDraws recent_;
    std::vector<Five> fields_;      // values of fields 1..5 of each row that seeds, in field order
    std::vector<NumberMask> seeds_; // the same five as a set; 0 for a row that is passed over
};

} // namespace sorabako
