/*
 * Builds the rows for the two weak-random commands. StartOne pins row i to starts[i-1] from
 * weakStarts and draws four higher numbers. It accepts a combination only when it has three or
 * more hits on the recent draws and a past-win count the limits admit. tenfill runs its attempts
 * and, once past its budget, draws from its full candidate list. tendata2mk joins the two, and
 * each command wraps it in the maker's begin and finish steps, with a report when no list exists.
 */
#include "makers/weak.h"

#include "history/statistics.h"
#include "makers/frame.h"
#include "model/form1.h"

namespace sorabako {

namespace {

// For example, start 27 can only give {27, 28, 29, 30, 31}.
constexpr int kHighestStart = 27; // the last number with four numbers above it

} // namespace

StartOne::StartOne(Form1& form, const std::array<int, 10>& starts, const WinLimits& limits)
    : form_(form), starts_(starts), limits_(limits), recent_(form.tdata, *form.maxn, 6),
      wins_(form.tdata, *form.maxn) {}

std::optional<NumberMask> StartOne::attempt(int row) {
    const int s = start(row);
    Five numbers{};
    numbers[0] = static_cast<std::int16_t>(s);
    for (size_t i = 1; i < numbers.size(); ++i) {
        // Each of the four numbers is drawn again until it differs from every earlier one, so all
        // five are distinct before sorting.
        bool repeated = true;
        while (repeated) {
            numbers[i] = static_cast<std::int16_t>(s + pickUpTo(form_.platform(), 31 - s));
            repeated = false;
            for (size_t j = 0; j < i; ++j)
                if (numbers[j] == numbers[i])
                    repeated = true;
        }
    }
    sort5(numbers);
    const NumberMask c = maskOf(numbers);
    if (accepts(c))
        return c;
    return std::nullopt;
}

// Walks every b < c < d < e above the start with equal weight, matching attempt's uniform choice
// of 4-sets; start 27 gives one candidate and start 26 gives five.
std::vector<WeightedCandidate> StartOne::everyCandidate(int row) {
    const int s = start(row);
    const NumberMask head = NumberMask{1} << s;
    std::vector<WeightedCandidate> all;
    for (int b = s + 1; b <= 28; ++b)
        for (int c = b + 1; c <= 29; ++c)
            for (int d = c + 1; d <= 30; ++d)
                for (int e = d + 1; e <= 31; ++e) {
                    const NumberMask mask = head | (NumberMask{1} << b) | (NumberMask{1} << c) |
                                            (NumberMask{1} << d) | (NumberMask{1} << e);
                    if (accepts(mask))
                        all.push_back({mask, 1.0});
                }
    return all;
}

bool StartOne::accepts(NumberMask c) const {
    // The hit test comes first, so the win count is taken only for combinations that pass it.
    return recent_.hits(c) >= 3 && limits_.admit(wins_.count(c));
}

std::array<int, 10> weakStarts(const Form1& form) {
    std::array<int, 10> starts{};
    size_t taken = 0;
    // Ranks are read from 1 upward and out-of-range starts are skipped, so each skipped rank moves
    // every later start up one row.
    for (size_t p = 1; p <= 31 && taken < starts.size(); ++p) {
        const int s = form.stdata[p][0];
        if (s >= 1 && s <= kHighestStart)
            starts[taken++] = s;
    }
    return starts;
}

bool tendata2mk(Form1& form, const WinLimits& limits) {
    StartOne builder(form, weakStarts(form), limits);
    // Every row has its own start number, so only the share limit can reject.
    return tenfill(form, builder, FillRules{false, 2}) == FillResult::Filled;
}

void weakRandom1Command(Form1& form) {
    if (!beginMaker(form))
        return;
    // stmake runs only while sttoukei is 0, ahead of weakStarts reading stdata.
    if (form.sttoukei == 0)
        stmake(form);
    if (!tendata2mk(form, truncatedFifth(*form.maxn))) {
        reportNoCombination(form, kAdviceCheckHistory);
        return;
    }
    finishMaker(form);
}

void weakRandom2Command(Form1& form) {
    if (!beginMaker(form, false))
        return;
    WinLimits limits;
    if (!askLimits(form, limits)) // builds `stdata` when it has not been
        return;
    if (!tendata2mk(form, limits)) {
        reportNoCombination(form, kAdviceChangeLimits);
        return;
    }
    form.msg = 0;
    finishMaker(form);
}

} // namespace sorabako
