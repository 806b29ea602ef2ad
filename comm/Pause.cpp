/*
 * Turns fractional seconds into clock sleeps; 0.02 becomes 20 milliseconds.
 */
#include "comm/Pause.h"

#include "core/Clock.h"

namespace SerComm {

void PauseSeconds(double x) { Dravenco::SleepMilliseconds(static_cast<long>(x * 1000)); }

double BlockPause() { return 0.02; }

}  // namespace SerComm
