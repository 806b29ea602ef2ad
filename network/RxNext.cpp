#include "network/RxNext.h"

#include <mutex>

#include "network/InsMBNet.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"
#include "network/PeriodicTasks.h"

namespace Dravenco {
namespace {

// The walks stop after this many nodes, and this many sub-nodes per node.
constexpr int walkLimit = 256;

std::optional<int> AddressOf(const InsMBNet::value_type* position) {
    return position ? std::optional<int>(position->first) : std::nullopt;
}

// Under the network lock, from the cursor: the first transfer an instrument
// wants, made ready to run without the lock. The cursors keep their places by
// address, so nothing of the network is held once the lock is let go.
TakenTransfer WalkToDueTransfer(InstrNetOpt& p, const std::wstring& folder, const ConnFun& cf,
                                const D2TFun_Fun_wrap& d2t, SerComm::SerCommAct* act) {
    for (int nodes = 0; p.Actual() != p.end() && nodes < walkLimit; ++nodes) {
        auto& [add, n] = *p.Actual();
        if (!n.NOpt().act_.Ref()) {
            p.Next();
            continue;
        }
        MAP<MBNd>& subNet = n.SubMBNet().Map();
        if (p.IsInvalidSubLoop()) p.SubCursorSet(AddressOf(subNet.begin()));
        for (int subNodes = 0; p.SubCursor() && subNodes < walkLimit; ++subNodes) {
            auto* const m = subNet.FindFrom(*p.SubCursor());
            if (!m) {
                p.SubCursorSet(std::nullopt);
                break;
            }
            p.SubCursorSet(AddressOf(subNet.FindAfter(m->first)));
            if (TakenTransfer transfer = TakeTransfer(p, m->second, add, m->first, folder, cf, d2t, act))
                return transfer;
        }
        p.Next();
        if (TakenTransfer transfer = TakeTransfer(p, n, add, folder, cf, d2t, act)) return transfer;
    }
    p.RestartLoop();
    return {};
}

}  // namespace

bool RxNext(InstrNetOpt& p, const std::wstring& folder, const D2TFun_Fun_wrap& d2t, SerComm::SerCommAct* act) {
    NetDoc& document = p.RDviDocIStd();
    const ConnFun cf{[&document](int adS, DocSignal signal) { document.PostSignal(adS, signal); }};
    TakenTransfer transfer;
    {
        std::lock_guard lock(p.NetLock());
        transfer = WalkToDueTransfer(p, folder, cf, d2t, act);
    }
    if (!transfer) return false;
    transfer();
    return true;
}

}  // namespace Dravenco
