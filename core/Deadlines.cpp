/*
 * Arms, checks and disarms deadlines that the caller stores, and rounds a time up to a periodic
 * grid.
 */
#include "core/Deadlines.h"

#include <cmath>

namespace Dravenco {

bool DeadlineExpired(bool condition, time_t& deadline, int delaySeconds) {
    if (!condition) {
        deadline = 0;
        return false;
    }
    if (deadline == 0) deadline = Now() + delaySeconds;
    // The comparison includes equality, so a delay of 0 expires in the very call that arms it. An
    // expired deadline stays expired until the condition turns false.
    return deadline <= Now();
}

bool DeadlineExpired(bool condition, std::optional<MonotonicTime>& deadline, int delaySeconds) {
    if (!condition) {
        deadline.reset();
        return false;
    }
    if (!deadline) deadline = MonotonicNow() + std::chrono::seconds(delaySeconds);
    return *deadline <= MonotonicNow();
}

time_t NextPeriodicTime(time_t last, int periodSeconds) {
    time_t now = Now();
    if (periodSeconds <= 0) return now;
    // With last = 100 and period 60, now = 130 gives ceil(0.5) = 1 and so 160; now = 160 also
    // gives 160. A last that lies ahead gives negative steps: last = 250 at 130 yields 130.
    double steps = std::ceil(static_cast<double>(now - last) / periodSeconds);
    return static_cast<time_t>(static_cast<double>(last) + static_cast<double>(periodSeconds) * steps);
}

}  // namespace Dravenco
