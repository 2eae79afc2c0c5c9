#pragma once
// The work of 組合せ保証 that may take seconds, on threads of its own so that the window never
// waits: finding a case's lines (the carried set, else the search, every improvement proven again
// before the window may show it) and working out a set's odds. The window polls; nothing here
// calls it back.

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
    int target = 0; // stop once a set this small is found; 0: none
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
    void verifyFound();

    std::shared_ptr<State> state_;
    std::thread thread_;
};

// One value worked out on a thread of its own (a set's odds). If it is let go while still at
// work, the thread finishes on its own and its result is dropped: the work cannot be stopped
// and the window must not wait for it.
template <typename T> class Background {
public:
    explicit Background(std::function<T()> work) : slot_(std::make_shared<Slot>()) {
        thread_ = std::thread([slot = slot_, work = std::move(work)] {
            T value = work();
            const std::lock_guard lock(slot->mutex);
            slot->value = std::move(value);
            slot->done = true;
        });
    }
    ~Background() {
        if (!thread_.joinable())
            return;
        if (finished())
            thread_.join();
        else
            thread_.detach();
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool finished() const {
        const std::lock_guard lock(slot_->mutex);
        return slot_->done;
    }
    // The value once finished.
    std::optional<T> take() {
        const std::lock_guard lock(slot_->mutex);
        std::optional<T> out = std::move(slot_->value);
        slot_->value.reset();
        return out;
    }

private:
    struct Slot {
        std::mutex mutex;
        bool done = false;
        std::optional<T> value;
    };
    std::shared_ptr<Slot> slot_;
    std::thread thread_;
};

} // namespace sorabako
