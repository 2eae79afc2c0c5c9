#pragma once

#include <cstdint>
#include <random>

namespace sorabako {

// A uniform generator of single-precision values in [0, 1).
// std::generate_canonical<float> may round up to 1.0f on some libraries, so the value is built
// from the top 24 bits of a 32-bit draw: k / 2^24 with k < 2^24 is exact in a float and below 1.
class UniformRandom {
public:
    explicit UniformRandom(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    void seedFromClock();
    float next() { return static_cast<float>(engine_() >> 40) * 0x1.0p-24f; }

private:
    std::mt19937_64 engine_;
};

} // namespace sorabako
