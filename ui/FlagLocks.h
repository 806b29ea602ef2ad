#pragma once
// A flag set under a lock, a wait on the clock, and the top byte of a word.
#include <cstdint>
#include <mutex>

namespace Dravenco {

// Swaps in the new value and returns the old one. Waits 10 s for the lock,
// then logs the wait and waits on without a limit.
bool SetFlagLock(bool& flag, bool value, std::timed_mutex& lock);
// The old value; when the lock is not taken within the time-out, the flag is
// left alone and `valueIfNotLocked` comes back.
bool SetFlagWithLock(bool& flag, bool value, bool valueIfNotLocked, std::timed_mutex& lock, int timeOutMilliseconds);
// Spins on the program's clock until it has moved on by the seconds.
void BusyWaitSeconds(int seconds);
uint8_t TopByte(uint32_t value);

}  // namespace Dravenco
