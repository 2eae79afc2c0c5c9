#pragma once
// 「人気の少ない組合せ」: ten random lines, each from the least popular fifth of all 169,911 by the
// popularity estimate fitted to the prize results (tousenkin.txt), no two sharing more than two
// numbers. Every line has the same chance to win; these are the ones fewest others are expected
// to share the 1等 with.

#include "makers/tenfill.h"

#include <vector>

namespace sorabako {

class Form1;

inline constexpr double kLeastPopularShare = 0.2;

void leastPopularCommand(Form1& form);

// The core: fills and sorts rows A..J from `candidates`; false when no ten lines meet the rules.
bool leastPopularMk(Form1& form, const std::vector<NumberMask>& candidates);

// Each row is any one of the candidates, all equally likely.
class AnyOf : public RowBuilder {
public:
    AnyOf(Form1& form, const std::vector<NumberMask>& candidates)
        : form_(form), candidates_(candidates) {}

    std::optional<NumberMask> attempt(int row) override;
    std::vector<WeightedCandidate> everyCandidate(int row) override;
    int candidateKey(int) const override { return 0; }

private:
    Form1& form_;
    const std::vector<NumberMask>& candidates_;
};

} // namespace sorabako
