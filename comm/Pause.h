#pragma once
// The fractional pause between the blocks of a transfer.

namespace SerComm {

// Sleeps x seconds, truncated to whole milliseconds, through the program's clock.
void PauseSeconds(double x);
// 0.02: the pause in seconds between two blocks.
double BlockPause();

}  // namespace SerComm
