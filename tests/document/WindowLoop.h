#pragma once
// The test's stand-in for the window thread: a post target that counts the
// wake-ups, and a loop that runs the open document's handed-over tasks on the
// test's thread whenever it was woken, until a condition holds.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "document/DviDocIStd.h"
#include "document/PostTarget.h"

namespace Dravenco::Testing {

class CountingPostTarget final : public PostTarget {
public:
    bool PostThereIsAPost() override {
        {
            std::lock_guard lock(mutex_);
            ++wakeUps_;
        }
        woken_.notify_all();
        return true;
    }
    int WakeUps() const {
        std::lock_guard lock(mutex_);
        return wakeUps_;
    }
    // Waits for a wake-up after the one last seen; false when none came in time.
    bool WaitForWakeUp(int seen, std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        return woken_.wait_for(lock, patience, [&] { return wakeUps_ > seen; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    int wakeUps_ = 0;
};

// Installs itself as the post target for its life.
class WindowLoop {
public:
    WindowLoop() : target_(std::make_shared<CountingPostTarget>()) { SetPostTarget(target_); }
    ~WindowLoop() { SetPostTarget(nullptr); }
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    CountingPostTarget& Target() { return *target_; }

    // Runs the posts of `document` as they are announced until `done` holds;
    // false when it did not within `patience`.
    bool RunUntil(DviDocIStd& document, const std::function<bool()>& done,
                  std::chrono::seconds patience = std::chrono::seconds(60)) {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        int seen = 0;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            seen = target_->WakeUps();
            document.NotifyThereIsAPostFromThread();
            target_->WaitForWakeUp(seen, std::chrono::milliseconds(50));
        }
        return true;
    }

private:
    std::shared_ptr<CountingPostTarget> target_;
};

}  // namespace Dravenco::Testing
