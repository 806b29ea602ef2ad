#pragma once
// One step of the polling loop: from the loop cursor, the first instrument
// with a due periodic task gets that one transfer, and its completion goes to
// the window thread. A node's Modbus instruments come before the node itself,
// in sub-address order; per instrument the tasks are tried h, y, g, x.
#include <string>

#include "core/HandOver.h"
#include "core/SerCommAct.h"

namespace Dravenco {

class InstrNetOpt;

// True when a transfer ran; false when the walk reached the end of the network
// (or its limit of 256 nodes) without one, and the loop starts again.
bool RxNext(InstrNetOpt& p, const std::wstring& folder, const D2TFun_Fun_wrap& d2t, SerComm::SerCommAct* act);

}  // namespace Dravenco
