#pragma once
// The one seam through which the program reads the time and pauses, so that
// tests can drive time instead of waiting for it. Two clocks: the time of
// day, for what the program shows, writes or schedules at an hour (history
// lines, due times, time stamps), and a monotonic clock that only moves
// forward whatever happens to the time of day, for every timer and wait.
#include <chrono>
#include <ctime>
#include <functional>

namespace Dravenco {

using MonotonicTime = std::chrono::steady_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    virtual time_t Now() = 0;  // seconds since 1970
    virtual MonotonicTime Monotonic() = 0;
    virtual void SleepMilliseconds(long milliseconds) = 0;
};

// Installs a clock for the whole process; null puts the system clock back.
void SetClock(Clock* clock);
// The system's own clock, whichever is installed.
Clock& SystemClock();

time_t Now();
MonotonicTime MonotonicNow();
void SleepMilliseconds(long milliseconds);
// The one pause of the communication threads.
void SleepSeconds(int seconds);
// The same pause, ended early once `wake` holds: looked at every few
// milliseconds, so a thread asked to end does so at once and not a second
// later. True when it was woken.
bool SleepSecondsUnless(int seconds, const std::function<bool()>& wake);

}  // namespace Dravenco
