#pragma once
// The work of 組合せ保証 that may take seconds, on threads of its own so that the window never
// waits: finding a case's lines (findWheel: the carried set, else the search, every improvement
// proven again before the window may show it) and working out a set's odds. The window polls;
// nothing here calls it back.

#include "app/background.h"
#include "app/wheelmodel.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sorabako {

struct WheelJobStart {
    WheelCase wheel;
    bool tryCarried = true; // look up the carried set first
    double seconds = kWheelSearchSeconds;
    std::vector<NumberMask> from; // a proven set to improve on (もっと探す), or empty
    std::uint64_t seed = 1;
    int target = kWheelCaseTarget; // stop once a set this small is found; 0: none
};

class WheelJob {
public:
    // Starts at once.
    explicit WheelJob(WheelJobStart start);
    // Asks the search to stop and waits for the threads: a caller that must not wait calls
    // stop() and lets the job go once finished() says so.
    ~WheelJob();
    WheelJob(const WheelJob&) = delete;
    WheelJob& operator=(const WheelJob&) = delete;

    // Asks the search to stop; returns at once.
    void stop();
    bool finished() const;

    struct Snapshot {
        std::optional<ProvenWheel> best; // the smallest set proven so far
        int searchLines = 0;             // the smallest set the search has found so far
        double seconds = 0;              // how long it has run
        bool finished = false;
        bool stopped = false; // stop() was called
    };
    Snapshot snapshot() const;

private:
    struct State;
    void run();

    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace sorabako
