/*
 * Two ways to swap a bool under a timed mutex: one outwaits a busy lock and logs the wait, the
 * other gives up and answers with the caller's value. The clock wait and the byte helper stand
 * apart and share no state with them.
 */
#include "ui/FlagLocks.h"

#include <chrono>
#include <utility>

#include "core/Clock.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {

namespace {

void LogToActivityAndError(const std::wstring& text) {
    LogActivity(text);
    LogError(text);
}

}  // namespace

bool SetFlagLock(bool& flag, bool value, std::timed_mutex& lock) {
    std::unique_lock held(lock, std::defer_lock);
    if (!held.try_lock_for(std::chrono::milliseconds(10000))) {
        LogToActivityAndError(L"\n" + LogTimeStamp() +
                              L" - DV::SetFlagLock: warning time out expired!!! Going to lock without time out ...\n");
        held.lock();
        LogToActivityAndError(L"\n" + LogTimeStamp() + L" - DV::SetFlagLock: locking without time out succesful\n");
    }
    // The old value is taken before `held` unlocks on return, so two callers never both see the
    // same change.
    return std::exchange(flag, value);
}

bool SetFlagWithLock(bool& flag, bool value, bool valueIfNotLocked, std::timed_mutex& lock, int timeOutMilliseconds) {
    std::unique_lock held(lock, std::defer_lock);
    if (!held.try_lock_for(std::chrono::milliseconds(timeOutMilliseconds))) return valueIfNotLocked;
    return std::exchange(flag, value);
}

void BusyWaitSeconds(int seconds) {
    const MonotonicTime end = MonotonicNow() + std::chrono::seconds(seconds);
    // Zero or negative seconds return at once.
    while (MonotonicNow() < end) {
    }
}

// 0x12345678 gives 0x12.
uint8_t TopByte(uint32_t value) { return static_cast<uint8_t>(value >> 24); }

}  // namespace Dravenco
