#pragma once
// "弱ランダム１" and "弱ランダム２": row i starts with the number that most often began a past
// draw at rank i; its four other numbers are drawn from above it and must bring the latest
// three draws (their bonus numbers included) three hits, within the past-win limits; rows share
// at most two numbers.

#include "makers/limits.h"
#include "makers/tenfill.h"

#include "makers/blocks.h"
#include "makers/wincount.h"

#include <array>
#include <vector>

namespace sorabako {

class Form1;

void weakRandom1Command(Form1& form);
void weakRandom2Command(Form1& form);

// The start numbers of rows A..J: the ten best ranks of `stdata`. A start number with fewer
// than four numbers above it (28 or more, only from records whose first field is not their
// smallest) cannot begin a combination and gives its place to the next rank.
std::array<int, 10> weakStarts(const Form1& form);

// The core: fills and sorts rows A..J; false when no list meets the rules.
bool tendata2mk(Form1& form, const WinLimits& limits);

// `startone`: for row i, the start number starts[i-1] and four numbers drawn without
// repetition from above it; kept with three or more hits on the latest three draws (six fields
// each) and past wins within the limits. Every 4-set above the start number is equally likely.
class StartOne : public RowBuilder {
public:
    StartOne(Form1& form, const std::array<int, 10>& starts, const WinLimits& limits);

    std::optional<NumberMask> attempt(int row) override;
    std::vector<WeightedCandidate> everyCandidate(int row) override;
    int candidateKey(int row) const override { return start(row); }

private:
    int start(int row) const { return starts_[static_cast<size_t>(row - 1)]; }
    bool accepts(NumberMask c) const;

    Form1& form_;
    std::array<int, 10> starts_;
    WinLimits limits_;
    RecentDraws recent_;
    WinCounter wins_;
};

} // namespace sorabako
