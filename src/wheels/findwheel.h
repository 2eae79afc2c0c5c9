#pragma once
// 組合せ保証's one way to a set of lines, whoever asks (the window's job, the command line):
// the set the program carries for the case, else the search; and no set is handed on before
// verifyWheel has proven it here, whatever proof the search gave it.

#include "wheels/bounds.h"
#include "wheels/check.h"
#include "wheels/wheel.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sorabako {

// A set with its proof: `verdict.holds` is true for every set the window shows.
struct ProvenWheel {
    std::vector<NumberMask> lines;
    WheelVerdict verdict;
    bool carried = false; // the program's own set for the case, found at once
};

// The proof of `lines` for the case, or nothing when it fails (such a set is never shown).
std::optional<ProvenWheel> provenWheel(const WheelCase& c, std::vector<NumberMask> lines,
                                       bool carried = false);
// The carried set for the case, proven; nothing when none is carried or its proof fails.
std::optional<ProvenWheel> provenCarriedWheel(const WheelCase& c);
// The size at which a search may stop: the lower bound, or a best size proven minimal.
int wheelTarget(const WheelBounds& bounds);

// The case's own target: wheelTarget of its bounds.
constexpr int kWheelCaseTarget = -1;

struct WheelFindOptions {
    bool tryCarried = true;        // the carried set first, where the program has one
    double seconds = 10;           // how long the search may run; 0: until stopped
    std::vector<NumberMask> from;  // a proven set for the search to improve on, or empty
    std::uint64_t seed = 1;        // the same seed, the same search
    int target = kWheelCaseTarget; // the search stops at a set this small; 0: never
    // A carried set is searched on from for `seconds` (the command line's --seconds), the
    // proofs included, and the smaller set handed on.
    bool searchOn = false;
};

// What a caller that shows the sets as they come hears on the way; either may be left empty.
struct WheelFindReports {
    // The size of each smaller set found (the carried set, or each the search reports), before
    // it is proven here.
    std::function<void(int lines)> found;
    // Each set proven here that is smaller than those before it. With this, the search's sets
    // are proven on a thread of their own as they come (one it has bettered meanwhile is
    // skipped); without it, only its last set is.
    std::function<void(const ProvenWheel&)> proven;
};

// The smallest proven set for the case: the carried one, else the search's, which runs until
// its time is up, `stop` is set or the target is reached. Nothing when no set was proven.
std::optional<ProvenWheel> findWheel(const WheelCase& c, const WheelFindOptions& options,
                                     const std::atomic<bool>& stop,
                                     const WheelFindReports& reports = {});

} // namespace sorabako
