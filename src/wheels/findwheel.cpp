#include "wheels/findwheel.h"

#include "model/rules.h"
#include "wheels/carried.h"
#include "wheels/search.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sorabako {

std::optional<ProvenWheel> provenWheel(const WheelCase& c, std::vector<NumberMask> lines,
                                       bool carried) {
    if (lines.empty())
        return std::nullopt;
    sortLines(lines); // as the player reads them
    WheelVerdict verdict = verifyWheel(c, lines);
    if (!verdict.holds)
        return std::nullopt;
    return ProvenWheel{std::move(lines), std::move(verdict), carried};
}

std::optional<ProvenWheel> provenCarriedWheel(const WheelCase& c) {
    std::optional<std::vector<NumberMask>> carried = carriedWheel(c);
    if (!carried)
        return std::nullopt;
    return provenWheel(c, std::move(*carried), true);
}

int wheelTarget(const WheelBounds& bounds) {
    if (bounds.best && bounds.bestProven)
        return *bounds.best;
    return static_cast<int>(std::min<qint64>(bounds.lower, kFiveSets));
}

std::optional<ProvenWheel> findWheel(const WheelCase& c, const WheelFindOptions& options,
                                     const std::atomic<bool>& stop,
                                     const WheelFindReports& reports) {
    const auto began = std::chrono::steady_clock::now();
    std::optional<ProvenWheel> carried;
    if (options.tryCarried)
        carried = provenCarriedWheel(c);
    if (carried) {
        if (reports.found)
            reports.found(static_cast<int>(carried->lines.size()));
        if (reports.proven)
            reports.proven(*carried);
        if (!options.searchOn)
            return carried;
    }
    WheelSearchOptions search;
    search.seconds = options.seconds;
    search.seed = options.seed;
    search.start = options.from;
    if (carried) {
        // A smaller set is proven by the search and again here: the search's time is cut by
        // about what three proofs take (the carried set's, just timed), so that the whole ends
        // within the seconds asked for.
        const double proof =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (search.seconds > 0)
            search.seconds = std::max(0.01, search.seconds - 3 * proof);
        search.start = carried->lines;
        search.startProven = true;
    }
    search.target = options.target == kWheelCaseTarget
                        ? wheelTarget(wheelBounds(c.poolSize(), c.match, c.ifDrawn))
                        : options.target;
    if (!reports.proven) {
        std::function<void(const WheelSearchProgress&)> improved;
        if (reports.found)
            improved = [&reports](const WheelSearchProgress& progress) {
                if (!progress.best.empty())
                    reports.found(static_cast<int>(progress.best.size()));
            };
        std::vector<NumberMask> lines = searchWheel(c, search, stop, improved);
        if (carried && lines.size() >= carried->lines.size())
            return carried;
        std::optional<ProvenWheel> proven = provenWheel(c, std::move(lines));
        return proven ? proven : carried;
    }

    // The search proves what it reports, but a set is handed on only with a proof of its own: a
    // second thread proves each improvement while the search goes on.
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::vector<NumberMask>> pending; // reported, not yet proven here
    bool searchEnded = false;
    std::optional<ProvenWheel> best = carried;
    // Proves the latest set the search reported, skipping those it has already bettered, until
    // the search has ended and its last set is proven.
    std::thread verifier([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return pending.has_value() || searchEnded; });
            if (!pending)
                return;
            std::vector<NumberMask> lines = std::move(*pending);
            pending.reset();
            if (best && lines.size() >= best->lines.size())
                continue; // the carried set the search started from, already proven
            lock.unlock();
            std::optional<ProvenWheel> proven = provenWheel(c, std::move(lines));
            if (proven && (!best || proven->lines.size() < best->lines.size())) {
                best = std::move(proven);
                reports.proven(*best);
            }
            lock.lock();
        }
    });
    searchWheel(c, search, stop, [&](const WheelSearchProgress& progress) {
        if (progress.best.empty())
            return;
        if (reports.found)
            reports.found(static_cast<int>(progress.best.size()));
        const std::lock_guard lock(mutex);
        pending = progress.best;
        changed.notify_one();
    });
    {
        const std::lock_guard lock(mutex);
        searchEnded = true;
        changed.notify_one();
    }
    verifier.join();
    return best;
}

} // namespace sorabako
