#pragma once
// Every wait of an exchange with the repeater, in one place: the port's
// time-outs, the waits for the repeater's ':', and the Modbus waits that
// follow the repeater's own retry options.
#include "comm/RepeaterOptions.h"
#include "platform/serial/SerialDevice.h"

namespace SerComm {

// The line's time-outs: a read of n bytes ends on n bytes, on a second of
// silence after a byte, or after 20 * n + 1000 ms; a write gets 20 * n + 1000 ms.
inline constexpr Dravenco::Platform::DeviceTimeouts portTimeouts{1000, 20, 1000, 20, 1000};

}  // namespace SerComm

namespace IntelHex {

// How to wait for the repeater's ':'.
struct HexWait {
    int waitSeconds = 1;      // counted from the start of the wait, reading single characters
    int extraReads = 0x7FFF;  // with stopOnEmpty: characters still read after that time
    bool stopOnEmpty = false; // a read that returns nothing ends the wait
    int tries = 3;            // of the whole exchange
};

// Until ':' or the first silent second, never more than 3 characters beyond the first second.
inline constexpr HexWait ShortHexWait{1, 3, true, 3};
// Up to ten seconds, ending at the first silence.
inline constexpr HexWait ReadToColonWait{10, 0, true, 1};

}  // namespace IntelHex

namespace Dravenco {

using IntelHex::HexWait;

// Entering and leaving the repeater's Modbus mode: a second for the answer's
// ':', with every character after it still read.
inline constexpr HexWait RptInitWait{1, 32767, false, 3};
inline constexpr HexWait RptExitWait{1, 32767, false, 9};

// The wait for one Modbus answer: the repeater's whole retry budget to the
// nearest second, plus one second; an echo tries that three times.
HexWait MBAnswerWait(const RptInit& rptInit);
HexWait MBEchoWait(const RptInit& rptInit);

}  // namespace Dravenco
