/*
 * Two test clocks that install themselves when built and are taken out when destroyed. Their
 * shifts are atomics, so threads may read the time while a test moves it.
 */
#include "tests/support/ManualClock.h"

namespace Dravenco::Testing {

ManualClock::ManualClock(time_t start)
    : start_(start), monotonicStart_(std::chrono::ceil<std::chrono::seconds>(SystemClock().Monotonic())) {
    SetClock(this);
}
ManualClock::~ManualClock() { SetClock(nullptr); }

// Part seconds are dropped: after Advance(1500) and StepTimeOfDay(-10) this gives start_ - 9,
// while Monotonic() has gone forward 1500 ms.
time_t ManualClock::Now() { return start_ + step_ + static_cast<time_t>(elapsed_ / 1000); }
MonotonicTime ManualClock::Monotonic() { return monotonicStart_ + std::chrono::milliseconds(elapsed_.load()); }
void ManualClock::SleepMilliseconds(long milliseconds) { Advance(milliseconds); }
void ManualClock::Advance(long milliseconds) { elapsed_ += milliseconds; }
void ManualClock::StepTimeOfDay(long seconds) { step_ += seconds; }

SteppedClock::SteppedClock() { SetClock(this); }
SteppedClock::~SteppedClock() { SetClock(nullptr); }

time_t SteppedClock::Now() { return SystemClock().Now() + step_; }
MonotonicTime SteppedClock::Monotonic() { return SystemClock().Monotonic(); }
void SteppedClock::SleepMilliseconds(long milliseconds) { SystemClock().SleepMilliseconds(milliseconds); }
void SteppedClock::StepTimeOfDay(long seconds) { step_ += seconds; }

}  // namespace Dravenco::Testing
