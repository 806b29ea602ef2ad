#include "core/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "core/Cancellation.h"

namespace Dravenco {
namespace {

class SystemClock final : public Clock {
public:
    time_t Now() override { return std::time(nullptr); }
    void SleepMilliseconds(long milliseconds) override {
        CancellationWindow wait;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SystemClock systemClock;
std::atomic<Clock*> currentClock{&systemClock};

}  // namespace

void SetClock(Clock* clock) { currentClock = clock ? clock : &systemClock; }
time_t Now() { return currentClock.load()->Now(); }
void SleepMilliseconds(long milliseconds) { currentClock.load()->SleepMilliseconds(milliseconds); }
void SleepSeconds(int seconds) { SleepMilliseconds(seconds * 1000L); }

}  // namespace Dravenco
