#pragma once
// How one parameter of a Modbus instrument appears in its graph. The same
// record as for the older network, kept as a type of its own because
// documents archive the two as different classes.
#include "comm/InstrParOptPlt.h"

namespace Dravenco {

struct MbpOptPlt : InstrParOptPlt {};

}  // namespace Dravenco
