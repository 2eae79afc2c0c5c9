/*
 * Runs findWheel on a thread that the constructor starts, and exposes its progress through a State
 * shared under a mutex. findWheel's callbacks write the latest found size and proven set into
 * State, and snapshot and finished read them under the same lock. The atomic stop flag is read by
 * findWheel without the lock; the destructor raises it and joins, so destruction waits for the
 * search to return.
 */
#include "app/wheeljob.h"

#include "wheels/findwheel.h"

#include <chrono>

namespace sorabako {

struct WheelJob::State {
    explicit State(WheelJobStart s) : start(std::move(s)) {}

    const WheelJobStart start;
    const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    std::atomic<bool> stop{false};

    mutable std::mutex mutex;
    std::optional<ProvenWheel> best;
    int searchLines = 0;
    double seconds = 0; // once finished
    bool finished = false;

    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
};

WheelJob::WheelJob(WheelJobStart start) : state_(std::make_shared<State>(std::move(start))) {
    // state_ is built in the initializer list before the thread exists, because run dereferences
    // it at once.
    thread_ = std::thread([this] { run(); });
}

WheelJob::~WheelJob() {
    stop();
    if (thread_.joinable())
        thread_.join();
}

void WheelJob::stop() {
    state_->stop = true;
}

bool WheelJob::finished() const {
    const std::lock_guard lock(state_->mutex);
    return state_->finished;
}

WheelJob::Snapshot WheelJob::snapshot() const {
    const std::lock_guard lock(state_->mutex);
    Snapshot s;
    s.best = state_->best;
    s.searchLines = state_->searchLines;
    // While running, the time is measured on each call; once finished, it is frozen at the value
    // run stored.
    s.seconds = state_->finished ? state_->seconds : state_->elapsed();
    s.finished = state_->finished;
    s.stopped = state_->stop;
    return s;
}

void WheelJob::run() {
    State& s = *state_;
    WheelFindOptions options;
    options.tryCarried = s.start.tryCarried;
    options.seconds = s.start.seconds;
    options.from = s.start.from;
    options.seed = s.start.seed;
    options.target = s.start.target;
    WheelFindReports reports;
    reports.found = [&s](int lines) {
        const std::lock_guard lock(s.mutex);
        s.searchLines = lines;
    };
    reports.proven = [&s](const ProvenWheel& proven) {
        const std::lock_guard lock(s.mutex);
        s.best = proven;
    };
    findWheel(s.start.wheel, options, s.stop, reports);
    // The time and finished are set together under the lock, so a snapshot that sees finished also
    // sees the final time.
    const std::lock_guard lock(s.mutex);
    s.seconds = s.elapsed();
    s.finished = true;
}

} // namespace sorabako
