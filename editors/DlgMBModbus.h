#pragma once
// "Modbus Options": the register handling and line options of one Modbus
// instrument. It writes nothing: its caller stores what comes back.
#include "network/MBNd.h"

namespace Dravenco {

struct ModbusOptPick {
    bool ok = false;  // ended with OK
    MBPrtOpt prtOpt;
    MBNtwOpt ntwOpt;
};

// Starts from the options stored in the instrument; after Cancel the values
// are those it started with.
ModbusOptPick RunDlgMBModbus(const MBNd& node);

}  // namespace Dravenco
