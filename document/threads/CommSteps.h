#pragma once
// What the communication threads call of the network beside their own
// protocol, and their time-outs. The scheduler, the broadcasts and the blackout
// test are installed here by the layers that bring them; tests install fakes
// and short time-outs. The watchdog takes a copy when it starts.
#include <string>

#include <boost/function.hpp>

#include "core/HandOver.h"
#include "core/SerCommAct.h"

namespace Dravenco {

class InstrNetOpt;

struct CommSteps {
    // Sends the due pressure broadcasts.
    boost::function<void(InstrNetOpt&, SerComm::SerCommAct*)> broadcast_;
    // Runs at most one due polling transfer; true when one ran.
    boost::function<bool(InstrNetOpt&, const std::wstring& folder, const D2TFun_Fun_wrap&, SerComm::SerCommAct*)>
        rxNext_;
    // The whole network is silent.
    boost::function<bool(const InstrNetOpt&)> blackoutImmediate_;
    // Sent once by an executor that replaces one stopped at a wait.
    boost::function<void(SerComm::SerCommAct*)> leaveAbandonedModbusMode_;
};

// Seconds, on the monotonic clock.
struct CommThreadTimes {
    int dead_ = 3600;            // no heartbeat
    double blackoutFactor_ = 2;  // times the network alarm interval
    int blackoutKill_ = 300;     // after the blackout time-out
    int shutdown_ = 300;         // after the document asked every thread to end
    int afterRecovery_ = 30;     // pause after starting the recovery script
    int killPatience_ = 10;      // wait for a cancelled executor to end
    int suspendWait_ = 60;       // the document's wait for the workers to go idle
};

struct CommThreadSettings {
    CommSteps steps_;
    CommThreadTimes times_;
};

// The settings the next document and its watchdog start with. Set them
// before a document starts its threads. By default the network's own scheduler, broadcasts and
// blackout test run, and a replacing executor sends the leaving record a
// stopped one left owing.
CommThreadSettings& InstalledCommThreadSettings();

}  // namespace Dravenco
