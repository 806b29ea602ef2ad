#pragma once
// The options of a document's network (saved with the document) and its
// run-time state (never saved).
#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>

#include "core/NoInit.h"

namespace Dravenco {

// The number of pressure-broadcast slots.
inline constexpr int nBroadcast = 3;

struct NetOpt {
    NoInit<bool, false> rxEn_;
    // Always starts off: the troubleshooting log is switched on for one session.
    NoInit<bool, false> troubleshootSComm_;
    std::array<NoInit<bool, false>, nBroadcast> periodicBroadcastEn_;
    std::array<NoInit<int32_t, 60>, nBroadcast> periodicBroadcastInt_;
    std::array<NoInit<int32_t, 1>, nBroadcast> periodicBroadcastAddr_;
    NoInit<bool, true> onNetAlarm_;
    NoInit<int32_t, 300> intNetAlarm_;
};

// The longest network alarm time in seconds (about 143 days), the most the
// Global Options dialog takes. Options set any other way (a document, an
// older-format file, a script) are held to 0 .. this when they reach the
// network, so that the watchdog's blackout delay stays a count of seconds.
inline constexpr int32_t maxIntNetAlarm = 12345678;
inline int32_t BoundedIntNetAlarm(int32_t seconds) { return std::clamp<int32_t>(seconds, 0, maxIntNetAlarm); }

struct NetSt {
    NoInit<bool, false> wasNetAlarm_;
    NoInit<time_t, 0> nextNetAlarm_;  // 0: no blackout timer runs
    std::array<NoInit<time_t, 0>, nBroadcast> nextBroadcast_;
};

}  // namespace Dravenco
