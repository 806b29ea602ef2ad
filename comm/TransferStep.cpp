#include "comm/TransferStep.h"

#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {

IntelHex::HexRec NodeRecord(int node, int type, const VUC& data) {
    return IntelHex::HexRec(static_cast<int>(data.size()), node + nodeRecordBase, type, data);
}

bool PortOpened(const SerComm::CommSet& port, SerComm::SerCommAct* sink) {
    if (port.IsOpen()) return true;
    const std::wstring text = LogTimeStamp() + L" Impossible to open serial port.\n";
    Act(sink, SerComm::atErr, text);
    LogActivity(text);
    return false;
}

}  // namespace Dravenco
