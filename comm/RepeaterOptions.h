#pragma once
// The options that travel with every Modbus sequence: how an instrument's
// registers are laid out (MBPrtOpt) and how the repeater drives its Modbus
// line (MBNtwOpt), paired in RptInit.
#include <cstdint>

namespace Dravenco {

enum MBSerPar { mbN = 0, mbE = 1, mbO = 2 };

struct MBPrtOpt {
    bool isLEnd_ = false;    // registers low byte first
    bool isSkip2_ = false;   // consecutive parameters 2 addresses apart
    bool isWrite1_ = false;  // holding registers written with function 6
    bool noCRC_ = false;
    bool noLen_ = false;
    bool noSam_ = false;
};

struct MBNtwOpt {
    MBSerPar sPar_ = mbN;
    bool diag_ = true;
    bool hang_ = true;
    bool noPar_ = false;
    uint8_t retries_ = 5;
    uint8_t timeout_ = 15;
    uint8_t mbTmout_ = 4;  // in units of 256 ms
};

struct RptInit {
    RptInit() = default;
    RptInit(const MBPrtOpt& prtOpt, const MBNtwOpt& ntwOpt) : prtOpt_(prtOpt), ntwOpt_(ntwOpt) {}

    MBPrtOpt prtOpt_;
    MBNtwOpt ntwOpt_;
};

}  // namespace Dravenco
