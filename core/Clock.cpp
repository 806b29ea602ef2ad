#include "core/Clock.h"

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

void SetClock(Clock* clock) { currentClock = clock ? clock : &systemTime; }
Clock& SystemClock() { return systemTime; }
time_t Now() { return currentClock.load()->Now(); }
MonotonicTime MonotonicNow() { return currentClock.load()->Monotonic(); }
void SleepMilliseconds(long milliseconds) { currentClock.load()->SleepMilliseconds(milliseconds); }
void SleepSeconds(int seconds) { SleepMilliseconds(seconds * 1000L); }

}  // namespace Dravenco
