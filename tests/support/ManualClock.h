#pragma once
// A clock that tests drive: sleeping moves it forward at once. Installed for
// the life of the object.
#include <atomic>

#include "core/Clock.h"

namespace Dravenco::Testing {

class ManualClock final : public Clock {
public:
    explicit ManualClock(time_t start = 1458036245);
    ~ManualClock() override;

    time_t Now() override;
    void SleepMilliseconds(long milliseconds) override;

    void Advance(long milliseconds);
    long long ElapsedMilliseconds() const { return elapsed_; }

private:
    time_t start_;
    std::atomic<long long> elapsed_{0};
};

}  // namespace Dravenco::Testing
