/*
 * Reseeds the engine from the high-resolution clock, passing both 32-bit halves of the tick count
 * through a seed sequence.
 */
#include "platform/uniformrandom.h"

#include <chrono>

namespace sorabako {

void UniformRandom::seedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seq);
}

} // namespace sorabako
