#pragma once
// Takes a lock within a bounded wait, measured on the monotonic clock (a step
// of the time of day neither cuts the wait short nor stretches it). The locks
// it serves are held for short steps, so it tries again every millisecond;
// a timed lock on the monotonic clock goes through a call that the thread
// sanitizer does not follow, and would make every use of the lock a race.
#include <chrono>
#include <thread>

namespace Dravenco {

template <class Lockable>
bool LockWithin(Lockable& lock, std::chrono::milliseconds wait) {
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Dravenco
