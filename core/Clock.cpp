/*
 * Sends each time reading and pause through one atomic pointer to the installed clock, which
 * starts as the system clock. The longer pauses are built on SleepMilliseconds, so a test clock
 * drives them too.
 */
#include "core/Clock.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/Cancellation.h"

namespace Dravenco {
namespace {

class SystemTime final : public Clock {
public:
    time_t Now() override { return std::time(nullptr); }
    MonotonicTime Monotonic() override { return std::chrono::steady_clock::now(); }
    void SleepMilliseconds(long milliseconds) override {
        CancellationWindow wait;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SystemTime systemTime;
std::atomic<Clock*> currentClock{&systemTime};

}  // namespace

// The clock is not owned and must outlive its use.
void SetClock(Clock* clock) { currentClock = clock ? clock : &systemTime; }
Clock& SystemClock() { return systemTime; }
time_t Now() { return currentClock.load()->Now(); }
MonotonicTime MonotonicNow() { return currentClock.load()->Monotonic(); }
void SleepMilliseconds(long milliseconds) { currentClock.load()->SleepMilliseconds(milliseconds); }
void SleepSeconds(int seconds) { SleepMilliseconds(seconds * 1000L); }

bool SleepSecondsUnless(int seconds, const std::function<bool()>& wake) {
    constexpr long slice = 20;
    // One second makes at most 50 slices of 20 ms; min shortens the last one if less is left.
    for (long left = seconds * 1000L; left > 0; left -= slice) {
        if (wake()) return true;
        SleepMilliseconds(std::min(left, slice));
    }
    // A last look, so a wake during the final slice still counts, and zero seconds still asks
    // once.
    return wake();
}

}  // namespace Dravenco
