#pragma once
// A value worked out on a thread of its own, for the windows that must never wait.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace sorabako {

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
