#pragma once
// The process-wide progress sink through which the texts of every serial
// transfer reach the open document's serial troubleshooting log while the
// user has troubleshooting on. The watchdog and each executor bind it to the
// document's network and their own hand-over function when they start.
#include <string>

#include "core/HandOver.h"
#include "core/SerCommAct.h"

namespace Dravenco {

class InstrNetOpt;

// With `bind` true, first points the sink at the network and a copy of the
// hand-over function (null network: texts are dropped). Callers that only
// want the sink pass nulls and false. Before the first binding the sink's
// function is empty.
SerComm::SerCommAct& SerCommSink(InstrNetOpt* p, const D2TFun_Fun_wrap* d2t, bool bind);

// On the transfer's thread: hands the text to the window thread while
// troubleshooting is on, else drops it.
void ForwardToSerialLog(InstrNetOpt* p, const D2TFun_Fun_wrap& d2t, SerComm::ActionType type,
                        const std::wstring& text);
// On the window thread: the serial-communication log, the document's serial
// log, then signal 48 (49 when the serial log dropped its oldest line).
void AppendToSerialLog(InstrNetOpt* p, SerComm::ActionType type, const std::wstring& text);

}  // namespace Dravenco
