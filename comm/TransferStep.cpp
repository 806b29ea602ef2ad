/*
 * Builds the records sent to a node and reports a port that stayed closed. The size is taken from
 * the data; node 5 is addressed as 0x1805.
 */
#include "comm/TransferStep.h"

#include "core/RepeatedLogLines.h"
#include "core/TimeStamps.h"

namespace Dravenco {

IntelHex::HexRec NodeRecord(int node, int type, const VUC& data) {
    return IntelHex::HexRec(static_cast<int>(data.size()), node + nodeRecordBase, type, data);
}

bool PortOpened(const SerComm::CommSet& port, SerComm::SerCommAct* sink) {
    if (port.IsOpen()) {
        EndActivityRepeats();
        return true;
    }
    Act(sink, SerComm::atErr, LogTimeStamp() + SerComm::kPortNotOpenText + L"\n");
    // Without the stamp and line end the sink receives.
    LogActivityRepeatable(SerComm::kPortNotOpenText);
    return false;
}

}  // namespace Dravenco
