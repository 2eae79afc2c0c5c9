#pragma once
// The search for small wheels: a greedy start, then local search that takes a line away and
// repairs the cover, again and again, for as long as the caller lets it. Two searches with
// different seeds run on two threads; every set they report has already passed verifyWheel.

#include "wheels/wheel.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace sorabako {

struct WheelSearchProgress {
    std::vector<NumberMask> best; // the smallest proven set so far (empty until one is found)
    double seconds = 0;           // since the search began
};

struct WheelSearchOptions {
    double seconds = 10;    // stop after this long (0: until stopped)
    std::uint64_t seed = 1; // the same seed, the same lines (per thread)
    int threads = 2;
    std::vector<NumberMask> start; // a set to improve on, or empty
    bool startProven = false;      // the caller has proven `start`: it is not proven again
    int keep = 0;                  // the first lines of `start` stay in every set
    // Stop once this many lines are reached (a known minimum, say); 0: none.
    int target = 0;
    // Stop when no smaller set has come for this long; 0: never.
    double stallSeconds = 0;
};

// Runs until the time is up, `stop` is set or the target is reached. `improved` is called (from
// a search thread, under a lock) each time a smaller proven set is found. Returns the smallest.
std::vector<NumberMask>
searchWheel(const WheelCase& c, const WheelSearchOptions& options, const std::atomic<bool>& stop,
            const std::function<void(const WheelSearchProgress&)>& improved);

} // namespace sorabako
