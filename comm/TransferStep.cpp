#include "comm/TransferStep.h"

#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {

void ReportPortNotOpen(SerComm::SerCommAct* sink) {
    const std::wstring text = LogTimeStamp() + L" Impossible to open serial port.\n";
    Act(sink, SerComm::atErr, text);
    LogActivity(text);
}

}  // namespace Dravenco
