/*
 * Runs the least-popular maker: it loads the history, reads the prize file and fits popularity
 * before calling `startMaking`. A failure in any of these is reported in a message box and leaves
 * the list untouched. `AnyOf` then gives `tenfill` candidates drawn uniformly from the list it
 * holds by reference, so that list must outlive the builder.
 */
#include "makers/leastpopular.h"

#include "history/popularity.h"
#include "history/prizefile.h"
#include "makers/blocks.h"
#include "makers/frame.h"
#include "model/form1.h"

namespace sorabako {

std::optional<NumberMask> AnyOf::attempt(int) {
    if (candidates_.empty())
        return std::nullopt;
    const int n = static_cast<int>(candidates_.size());
    // The single-precision draw of pickUpTo cannot reach every index of so long a list evenly:
    // two draws make the index.
    const int high = pickUpTo(form_.platform(), (n + 999) / 1000) - 1;
    const int low = pickUpTo(form_.platform(), 1000) - 1;
    const int index = high * 1000 + low;
    if (index >= n)
        return std::nullopt; // drawn again, so that every candidate stays equally likely
    return candidates_[static_cast<size_t>(index)];
}

std::vector<WeightedCandidate> AnyOf::everyCandidate(int) {
    std::vector<WeightedCandidate> all;
    all.reserve(candidates_.size());
    for (NumberMask c : candidates_)
        all.push_back({c, 1.0});
    return all;
}

bool leastPopularMk(Form1& form, const std::vector<NumberMask>& candidates) {
    AnyOf builder(form, candidates);
    // True only when `tenfill` reports `Filled`.
    return tenfill(form, builder, FillRules{false, 2}) == FillResult::Filled;
}

void leastPopularCommand(Form1& form) {
    if (!loadForMaker(form) || !enoughDraws(form))
        return;
    const PrizeFile prizes = readPrizeFile(prizeFilePath(form.startdir));
    if (!prizes.ok) {
        form.platform().messageBox(prizes.error, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    const Popularity popularity = popularityFor(form.tdata, prizes);
    if (const QString why = popularityUnavailableText(popularity); !why.isEmpty()) {
        form.platform().messageBox(why, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // Comes after the prize and popularity checks, so none of those failures clears the list or
    // shows the working caption.
    if (!startMaking(form))
        return;
    if (!leastPopularMk(form, leastPopularLines(popularity, kLeastPopularShare))) {
        reportNoCombination(form, kAdviceCheckHistory);
        return;
    }
    finishMaker(form);
}

} // namespace sorabako
