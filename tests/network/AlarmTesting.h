#pragma once
// What the alarm, broadcast and print tests share: the demo plant polled, the
// alarms the hook received, and an instrument's values set in one step.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "network/AlarmScript.h"
#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco::Testing {

// The demo plant in the network, polling enabled.
inline void PollDemoPlant(InstrNetOpt& p) {
    auto plant = DemoPlant();
    for (auto* node = plant->begin(); node != plant->end(); node = plant->next(node))
        p.NCPIN().InsertNew(node->first, node->second);
    RxEn(p, true);
}

// Collects every alarm in place of the script for the life of the object.
class RecordedAlarms {
public:
    RecordedAlarms() {
        SetAlarmHook([this](const SendAlarmArgs& args) { alarms_.push_back(args); });
    }
    ~RecordedAlarms() { SetAlarmHook({}); }
    RecordedAlarms(const RecordedAlarms&) = delete;
    RecordedAlarms& operator=(const RecordedAlarms&) = delete;

    std::vector<SendAlarmArgs> Take() { return std::exchange(alarms_, {}); }

private:
    std::vector<SendAlarmArgs> alarms_;
};

// Gives every parameter for which textOf has a text that value, and makes
// readings and settings valid.
inline void Give(Node& n, const std::function<std::wstring(const InstrParPure&)>& textOf) {
    const InstrPars pars = n.NodeInstr().GetIP();
    InstrParValues all = n.Latest();
    for (size_t i = 0; i < pars.size(); ++i)
        if (const std::wstring text = textOf(*pars[i]); !text.empty()) FromWString(pars[i]->RTTPure(), text, all[i]);
    n.LatestReadings(JustRead(pars, all));
    n.LatestSettings(JustSet(pars, all));
}

inline void GiveAlarm(Node& n, int code) {
    Give(n, [code](const InstrParPure& par) { return par.IsAl() ? std::to_wstring(code) : L""; });
}

inline void GiveAlarm(MBNd& m, int code) {
    const InsMBPars pars = m.NodeInsMB().GetIP();
    InsMBParValues values = m.Latest();
    InsMBPoss positions;
    for (size_t i = 0; i < pars.size(); ++i) {
        if (!pars[i]->IsAl()) continue;
        FromWString(pars[i]->MRTPure(), std::to_wstring(code), values[i]);
        positions.push_back(static_cast<unsigned>(i));
    }
    InsMBParValues given;
    for (unsigned position : positions) given.push_back(values[position]);
    m.LatestByPos(given, positions);
}

}  // namespace Dravenco::Testing
