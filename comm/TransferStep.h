#pragma once
// What every transfer step to a node shares: the address of its records and
// the report of a port that would not open.
#include "comm/CommSet.h"
#include "comm/HexRec.h"
#include "core/Bytes.h"
#include "core/SerCommAct.h"

namespace Dravenco {

// Records go to the node's address plus this; answers carry their own address, which is not looked at.
inline constexpr int nodeRecordBase = 0x1800;

// The record of the given type and data to the node.
IntelHex::HexRec NodeRecord(int node, int type, const VUC& data);

// Whether the step's port session opened the port; if not, the time-stamped
// " Impossible to open serial port.\n" goes to the sink (error) and the activity log.
bool PortOpened(const SerComm::CommSet& port, SerComm::SerCommAct* sink);

}  // namespace Dravenco
