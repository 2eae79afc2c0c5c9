#pragma once
// The wheels the program carries: for every guarantee with a pool of up to 20 numbers, the
// smallest set its own offline search found (tools/wheelsearch), kept as data and checked by a
// test. A pool's numbers are mapped onto the carried set's 1..v in order.

#include "wheels/wheel.h"

#include <optional>
#include <vector>

namespace sorabako {

constexpr int kCarriedPoolMax = 20;

// The carried set for the case, on the pool's own numbers, or nothing (a pool over 20 numbers).
// Not yet checked: the caller proves it with verifyWheel like any other set.
std::optional<std::vector<NumberMask>> carriedWheel(const WheelCase& c);

// The lines on 1..v mapped onto the pool's numbers, in order.
std::vector<NumberMask> mapOntoPool(const std::vector<NumberMask>& lines, NumberMask pool);

} // namespace sorabako
