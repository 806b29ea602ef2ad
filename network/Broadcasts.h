#pragma once
// Pressure broadcasts: up to three slots each ask one instrument, at its own
// interval, to broadcast its pressure on the line; once the scheduler has
// walked the whole network, the request also tells that instrument how many
// instruments listen to it and what they demand.
#include "core/Bytes.h"
#include "core/SerCommAct.h"

namespace Dravenco {

class InstrNetOpt;

// Executor, once per cycle before the scheduler.
void Broadcast(InstrNetOpt& p, SerComm::SerCommAct* act);

// The record type and its data for the instrument at add: 139 alone for a
// "T364P3", else 146 and five counts over the listening instruments, each
// kept in 8 bits. std::invalid_argument when add is not in the network.
VUC BroadcastPayload(const InstrNetOpt& p, int add);

}  // namespace Dravenco
