#pragma once
// A clock that tests drive: sleeping moves it forward at once. Installed for
// the life of the object. Both of its clocks move together, unless the time
// of day is stepped on its own, as a clock set by hand or by a time server.
#include <atomic>

#include "core/Clock.h"

namespace Dravenco::Testing {

class ManualClock final : public Clock {
public:
    explicit ManualClock(time_t start = 1458036245);
    ~ManualClock() override;

    time_t Now() override;
    MonotonicTime Monotonic() override;
    void SleepMilliseconds(long milliseconds) override;

    void Advance(long milliseconds);
    // Moves the time of day alone, forward or back.
    void StepTimeOfDay(long seconds);
    long long ElapsedMilliseconds() const { return elapsed_; }

private:
    time_t start_;
    // The next whole second of the system's monotonic clock: installed in the
    // middle of a run, the clock goes on from there, and a wait counted in
    // whole seconds starts on one, as the time of day does.
    MonotonicTime monotonicStart_;
    std::atomic<long long> elapsed_{0};
    std::atomic<long> step_{0};
};

// The system's clocks with the time of day stepped as a test asks; pauses
// are real (and, as the system's, open to a thread's cancellation).
class SteppedClock final : public Clock {
public:
    SteppedClock();
    ~SteppedClock() override;

    time_t Now() override;
    MonotonicTime Monotonic() override;
    void SleepMilliseconds(long milliseconds) override;

    void StepTimeOfDay(long seconds);

private:
    std::atomic<long> step_{0};
};

}  // namespace Dravenco::Testing
