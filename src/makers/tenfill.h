#pragma once
// The ten-row fill: rows A..J each take the first candidate of their builder that differs from
// every earlier row under the fill's rules, then the list is sorted.
//
// A builder's own loop (draw, test, draw again) is run as it stands while acceptance is likely.
// When a row's attempts run past a budget, the fill asks the builder for every combination it
// could give for that row, with its chance, and draws from those that fit the earlier rows:
// the same distribution as drawing on, without the wait. A row with nothing left that fits is a
// dead end; the fill then starts again, a bounded number of times. When dead ends keep coming,
// a complete search decides whether any ten rows fit together: if none do, the fill gives up at
// once; if some do, they are the answer should every start end in a dead end. Only a list that
// does not exist (or a search past its bound) makes the fill give up.

#include "model/drawtable.h"

#include <optional>
#include <vector>

namespace sorabako {

class Form1;

struct WeightedCandidate {
    NumberMask combination;
    double weight; // relative chance that one attempt of the builder gives it
};

class RowBuilder {
public:
    virtual ~RowBuilder() = default;
    // One pass of the builder's own loop for row i (1..10): the combination it accepts, or
    // nothing when the builder would draw again.
    virtual std::optional<NumberMask> attempt(int row) = 0;
    // Every combination the builder can accept for row i, with its chance. Rows that share a
    // key share the answer, which is then worked out once per fill.
    virtual std::vector<WeightedCandidate> everyCandidate(int row) = 0;
    virtual int candidateKey(int row) const { return row; }
};

struct FillRules {
    bool headRule = true; // no two rows with the same smallest number
    int shareLimit = 2;   // most numbers any two rows may share
};

enum class FillResult { Filled, Impossible };

// Seeds the generator, shows the hourglass, fills and sorts rows 1..10 of the list. On
// Impossible the list is left as it was.
FillResult tenfill(Form1& form, RowBuilder& builder, const FillRules& rules);

namespace tuning {
// Attempts of the builder's own loop for one row before the exact draw takes over.
inline constexpr int kAttemptsPerRow = 4000;
// Fresh starts after a dead end.
inline constexpr int kRestarts = 200;
// Dead ends after which a complete search decides whether any list exists.
inline constexpr int kRestartsBeforeSearch = 10;
// Candidate tests the complete search may make before it gives up.
inline constexpr long long kSearchSteps = 60'000'000;
} // namespace tuning

} // namespace sorabako
