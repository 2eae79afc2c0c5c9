#include "app/wheeljob.h"

#include "wheels/search.h"

#include <chrono>

namespace sorabako {

struct WheelJob::State {
    explicit State(WheelJobStart s) : start(std::move(s)) {}

    const WheelJobStart start;
    const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    std::atomic<bool> stop{false};

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::vector<NumberMask>> found; // reported by the search, not yet proven here
    bool searchEnded = false;
    std::optional<ProvenWheel> best;
    int searchLines = 0;
    double seconds = 0; // once finished
    bool finished = false;

    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
};

WheelJob::WheelJob(WheelJobStart start) : state_(std::make_shared<State>(std::move(start))) {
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
    s.seconds = state_->finished ? state_->seconds : state_->elapsed();
    s.finished = state_->finished;
    s.stopped = state_->stop;
    return s;
}

void WheelJob::run() {
    State& s = *state_;
    const WheelCase& wheel = s.start.wheel;
    std::optional<ProvenWheel> carried;
    if (s.start.tryCarried)
        carried = provenCarriedWheel(wheel);
    if (carried) {
        const std::lock_guard lock(s.mutex);
        s.searchLines = static_cast<int>(carried->lines.size());
        s.best = std::move(carried);
    } else {
        // The search proves what it reports, but the window shows a set only with a proof of
        // its own: a second thread proves each improvement while the search goes on.
        std::thread verifier([this] { verifyFound(); });
        WheelSearchOptions options;
        options.seconds = s.start.seconds;
        options.seed = s.start.seed;
        options.start = s.start.from;
        options.target = s.start.target;
        searchWheel(wheel, options, s.stop, [&s](const WheelSearchProgress& progress) {
            if (progress.best.empty())
                return;
            const std::lock_guard lock(s.mutex);
            s.found = progress.best;
            s.searchLines = static_cast<int>(progress.best.size());
            s.changed.notify_one();
        });
        {
            const std::lock_guard lock(s.mutex);
            s.searchEnded = true;
            s.changed.notify_one();
        }
        verifier.join();
    }
    const std::lock_guard lock(s.mutex);
    s.seconds = s.elapsed();
    s.finished = true;
}

// Proves the latest set the search reported, skipping those it has already bettered, until the
// search has ended and its last set is proven.
void WheelJob::verifyFound() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&s] { return s.found.has_value() || s.searchEnded; });
        if (!s.found)
            return;
        std::vector<NumberMask> lines = std::move(*s.found);
        s.found.reset();
        lock.unlock();
        std::optional<ProvenWheel> proven = provenWheel(s.start.wheel, std::move(lines));
        lock.lock();
        if (proven && (!s.best || proven->lines.size() < s.best->lines.size()))
            s.best = std::move(proven);
    }
}

} // namespace sorabako
