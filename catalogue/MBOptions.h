#pragma once
// The Modbus options of an instrument: how its registers are handled
// (MBPrtOpt, fixed by its model) and what the repeater is told about its line
// (MBNtwOpt). The catalogue's models carry both; the Modbus sequences use them.
#include <cstdint>

namespace Dravenco {

enum MBSerPar { mbN = 0, mbE = 1, mbO = 2 };

struct MBPrtOpt {
    bool isLEnd_ = false;    // register data low byte first
    bool isSkip2_ = false;   // consecutive parameters lie 2 addresses apart
    bool isWrite1_ = false;  // holding registers written one at a time
    bool noCRC_ = false;
    bool noLen_ = false;
    bool noSam_ = false;

    friend bool operator==(const MBPrtOpt&, const MBPrtOpt&) = default;
};

struct MBNtwOpt {
    int sPar_ = mbN;  // an MBSerPar, stored as an int
    bool diag_ = true;
    bool hang_ = true;
    bool noPar_ = false;
    uint8_t retries_ = 5;
    uint8_t timeout_ = 15;
    uint8_t mbTmout_ = 4;  // units of 256 ms

    friend bool operator==(const MBNtwOpt&, const MBNtwOpt&) = default;
};

}  // namespace Dravenco
