#pragma once
// "Global Options": the periodic pressure broadcasts and the network blackout
// alarm.
#include "network/InstrNetOpt.h"
#include "network/NetOpt.h"

namespace Dravenco {

// On OK the options are replaced by the edited copy and the result is true.
bool EditGlobalOptions(InstrNetOpt& netOpt);
bool RunInstrEditGlobal(NetOpt& opt);

}  // namespace Dravenco
