#include "comm/TransferStep.h"

#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {

bool PortOpened(const SerComm::CommSet& port, SerComm::SerCommAct* sink) {
    if (port.IsOpen()) return true;
    const std::wstring text = LogTimeStamp() + L" Impossible to open serial port.\n";
    Act(sink, SerComm::atErr, text);
    LogActivity(text);
    return false;
}

}  // namespace Dravenco
