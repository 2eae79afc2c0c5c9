#pragma once
// The wheels the program carries: for every guarantee and every pool of 6 to 31 numbers, the
// smallest set the offline search found (tools/), kept as data and checked by a test. A pool's
// numbers are mapped onto the carried set's 1..v in order.

#include "wheels/wheel.h"

#include <optional>
#include <vector>

namespace sorabako {

constexpr int kCarriedPoolMax = 31;

// The carried set for the case, on the pool's own numbers, or nothing (five of five: every
// five of the pool).
// Not yet checked: the caller proves it with verifyWheel like any other set.
std::optional<std::vector<NumberMask>> carriedWheel(const WheelCase& c);

// The lines on 1..v mapped onto the pool's numbers, in order.
std::vector<NumberMask> mapOntoPool(const std::vector<NumberMask>& lines, NumberMask pool);

} // namespace sorabako
