/*
 * Fills the ten rows of the strong makers through the shared ten-row fill. StrongOne draws five
 * numbers at random and keeps a combination only when it hits the recent draws three or more times
 * and its past-win count passes the limits. The two commands differ only in where the limits come
 * from: roundedFifth of the draw count, or the user's answer.
 */
#include "makers/strong.h"

#include "makers/blocks.h"
#include "makers/frame.h"
#include "makers/tenfill.h"
#include "makers/wincount.h"
#include "model/form1.h"

namespace sorabako {

namespace {

// `strongone`: five numbers drawn freely, kept when they hit the latest draws three times or
// more and their past wins lie within the limits.
class StrongOne : public RowBuilder {
public:
    StrongOne(Form1& form, const WinLimits& limits)
        : form_(form), limits_(limits), recent_(form.tdata, *form.maxn, 5),
          wins_(form.tdata, *form.maxn) {}

    // The row is ignored because every row uses the same test; candidateKey therefore gives one
    // key, and tenfill builds the exact list once and searches it as a single list.
    std::optional<NumberMask> attempt(int) override {
        Five numbers = drawFive(form_.platform());
        sort5(numbers);
        const NumberMask c = maskOf(numbers);
        if (accepts(c))
            return c;
        return std::nullopt;
    }

    std::vector<WeightedCandidate> everyCandidate(int) override {
        std::vector<WeightedCandidate> all;
        // Every accepted combination gets weight 1, so the exact draw chooses among them evenly.
        forEachCombination([&](NumberMask c) {
            if (accepts(c))
                all.push_back({c, 1.0});
        });
        return all;
    }

    int candidateKey(int) const override { return 0; } // every row draws alike

private:
    bool accepts(NumberMask c) const {
        return recent_.hits(c) >= 3 && limits_.admit(wins_.count(c));
    }

    Form1& form_;
    WinLimits limits_;
    RecentDraws recent_;
    WinCounter wins_;
};

} // namespace

bool strongmk(Form1& form, const WinLimits& limits) {
    StrongOne builder(form, limits);
    return tenfill(form, builder, FillRules{true, 2}) == FillResult::Filled;
}

void strongRandom1Command(Form1& form) {
    if (!beginMaker(form))
        return;
    if (!strongmk(form, roundedFifth(*form.maxn))) {
        reportNoCombination(form, kAdviceCheckHistory);
        return;
    }
    finishMaker(form);
}

void strongRandom2Command(Form1& form) {
    if (!beginMaker(form, false))
        return;
    WinLimits limits;
    if (!askLimits(form, limits))
        return;
    if (!strongmk(form, limits)) {
        reportNoCombination(form, kAdviceChangeLimits);
        return;
    }
    form.msg = 0;
    finishMaker(form);
}

} // namespace sorabako
