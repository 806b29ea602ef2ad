#include "core/Deadlines.h"

#include <cmath>

#include "core/Clock.h"

namespace Dravenco {

bool DeadlineExpired(bool condition, time_t& deadline, int delaySeconds) {
    if (!condition) {
        deadline = 0;
        return false;
    }
    if (deadline == 0) deadline = Now() + delaySeconds;
    return deadline <= Now();
}

time_t NextPeriodicTime(time_t last, int periodSeconds) {
    time_t now = Now();
    if (periodSeconds <= 0) return now;
    double steps = std::ceil(static_cast<double>(now - last) / periodSeconds);
    return static_cast<time_t>(static_cast<double>(last) + static_cast<double>(periodSeconds) * steps);
}

}  // namespace Dravenco
