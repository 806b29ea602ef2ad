#include "tests/support/ManualClock.h"

namespace Dravenco::Testing {

ManualClock::ManualClock(time_t start) : start_(start) { SetClock(this); }
ManualClock::~ManualClock() { SetClock(nullptr); }

time_t ManualClock::Now() { return start_ + static_cast<time_t>(elapsed_ / 1000); }
void ManualClock::SleepMilliseconds(long milliseconds) { Advance(milliseconds); }
void ManualClock::Advance(long milliseconds) { elapsed_ += milliseconds; }

}  // namespace Dravenco::Testing
