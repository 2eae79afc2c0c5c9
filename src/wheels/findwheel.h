#pragma once
// 組合せ保証's rules for a set of lines, whoever asks (the window, the command line): the set
// the program carries for the case, else the search; and no set is handed on before verifyWheel
// has proven it here, whatever proof the search gave it.

#include "wheels/bounds.h"
#include "wheels/check.h"
#include "wheels/wheel.h"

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

} // namespace sorabako
