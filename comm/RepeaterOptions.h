#pragma once
// The options that travel with every Modbus sequence: how an instrument's
// registers are laid out (MBPrtOpt) and how the repeater drives its Modbus
// line (MBNtwOpt), paired in RptInit. The two records come with the models of
// the catalogue, which carry them too.
#include "catalogue/MBOptions.h"

namespace Dravenco {

struct RptInit {
    RptInit() = default;
    RptInit(const MBPrtOpt& prtOpt, const MBNtwOpt& ntwOpt) : prtOpt_(prtOpt), ntwOpt_(ntwOpt) {}

    MBPrtOpt prtOpt_;
    MBNtwOpt ntwOpt_;
};

}  // namespace Dravenco
