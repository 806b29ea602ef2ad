#pragma once
// The one seam through which the program reads the time of day and pauses, so
// that tests can drive time instead of waiting for it.
#include <ctime>

namespace Dravenco {

class Clock {
public:
    virtual ~Clock() = default;
    virtual time_t Now() = 0;  // seconds since 1970
    virtual void SleepMilliseconds(long milliseconds) = 0;
};

// Installs a clock for the whole process; null puts the system clock back.
void SetClock(Clock* clock);

time_t Now();
void SleepMilliseconds(long milliseconds);
// The one pause of the communication threads.
void SleepSeconds(int seconds);

}  // namespace Dravenco
