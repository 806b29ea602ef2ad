#include "network/Broadcasts.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "catalogue/InstrParCodec.h"
#include "comm/BlockTransfers.h"
#include "core/Clock.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"
#include "network/InstrNetOpt.h"

namespace Dravenco {
namespace {

constexpr unsigned char plainRequest = 139;
constexpr unsigned char requestWithDemands = 146;

bool Listens(const Node& m, int add) {
    return m.NOpt().act_.Ref() && m.IsValidRead() && m.IsValidSet() && m.NSt().link_ != Node::lost_link &&
           NetPrOrAdd(m.NodeInstr().GetIP(), m.Latest()) == add;
}

// A slot naming an instrument that is not in the network must not stop the
// cycle: it is logged, and asked again after its interval.
bool AskWithDemands(const InstrNetOpt& p, int add, SerComm::SerCommAct* act) {
    VUC payload;
    try {
        payload = BroadcastPayload(p, add);
    } catch (const std::invalid_argument&) {
        LogError(LogTimeStamp() + L" - The pressure broadcast names instrument nr. " + std::to_wstring(add) +
                 L", which is not in the network\n");
        return false;
    }
    return Micro_Bc_Press_Info(add, payload, act);
}

}  // namespace

void Broadcast(InstrNetOpt& p, SerComm::SerCommAct* act) {
    const NetOpt options = p.NetO();
    NetSt state = p.NetS();
    for (int i = 0; i < nBroadcast; ++i) {
        if (!options.periodicBroadcastEn_[i].Ref() || Now() <= state.nextBroadcast_[i].Ref()) continue;
        state.nextBroadcast_[i] = Now() + options.periodicBroadcastInt_[i].Ref();
        const int add = options.periodicBroadcastAddr_[i].Ref();
        SerComm::Act(act, SerComm::atMsg, L"\n" + LogTimeStamp() + L" Going to ask broadcasting pressure from instrument nr. " +
                     std::to_wstring(add) + L" ...\n");
        const bool ok = p.FirstLoopComplete() ? AskWithDemands(p, add, act) : AskPressBroadcast(add, act);
        SerComm::Act(act, SerComm::atMsg, LogTimeStamp() + L" Request for pressure broadcast from instrument nr. " + std::to_wstring(add) +
                     L" completed " + (ok ? L"ok" : L"ko") + L".\n");
    }
    std::lock_guard lock(p.NetLock());
    NetSt stored = p.NetS();
    stored.nextBroadcast_ = state.nextBroadcast_;
    p.NetS(stored);
}

VUC BroadcastPayload(const InstrNetOpt& p, int add) {
    std::lock_guard lock(p.NetLock());
    const InstrNet& net = p.PIN();
    if (net.GetPresent(add).NodeInstr().Code() == L"T364P3") return {plainRequest};
    VUC payload{requestWithDemands, 0, 0, 0, 0, 0};
    for (auto* node = net.begin(); node != net.end(); node = net.next(node)) {
        const Node& m = node->second;
        if (!Listens(m, add)) continue;
        const InstrPars pars = m.NodeInstr().GetIP();
        const InstrParValues values = m.Latest();
        payload[1] += 1;
        payload[2] += static_cast<unsigned char>(RequireLiqRef(pars, values));
        payload[3] += static_cast<unsigned char>(RequireHotGas(pars, values));
        payload[4] += static_cast<unsigned char>(TurboMode(pars, values));
        payload[5] += static_cast<unsigned char>(BoostMode(pars, values));
    }
    return payload;
}

}  // namespace Dravenco
