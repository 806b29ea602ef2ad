#pragma once
// The two timing rules of the communication threads and the scheduler.
#include <ctime>

namespace Dravenco {

// True once `condition` has held without a break for `delaySeconds`; the
// caller keeps `deadline` (0: not armed), and a false condition disarms it.
bool DeadlineExpired(bool condition, time_t& deadline, int delaySeconds);

// The first point last + k * period (any integer k) that is not before now.
// A period of 0 or below has no grid: the next time is now.
time_t NextPeriodicTime(time_t last, int periodSeconds);

}  // namespace Dravenco
