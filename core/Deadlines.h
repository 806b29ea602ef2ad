#pragma once
// The two timing rules of the communication threads and the scheduler.
#include <ctime>
#include <optional>

#include "core/Clock.h"

namespace Dravenco {

// True once `condition` has held without a break for `delaySeconds`; the
// caller keeps `deadline` (0: not armed), and a false condition disarms it.
// On the time of day: for a deadline the program keeps as a time (the
// network's blackout alarm).
bool DeadlineExpired(bool condition, time_t& deadline, int delaySeconds);
// The same rule on the monotonic clock, for the timers of the threads: a step
// of the time of day neither fires nor stretches them.
bool DeadlineExpired(bool condition, std::optional<MonotonicTime>& deadline, int delaySeconds);

// The first point last + k * period (any integer k) that is not before now.
// A period of 0 or below has no grid: the next time is now.
time_t NextPeriodicTime(time_t last, int periodSeconds);

}  // namespace Dravenco
