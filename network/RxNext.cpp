#include "network/RxNext.h"

#include "network/InsMBNet.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"
#include "network/PeriodicTasks.h"

namespace Dravenco {
namespace {

// The walks stop after this many nodes, and this many sub-nodes per node.
constexpr int walkLimit = 256;

// The position in the sub-network of the node under the cursor. It outlives
// each call; only the executor moves it, and only one document is open.
struct SubCursor {
    InsMBNet::value_type* position = nullptr;
};

SubCursor& TheSubCursor() {
    static SubCursor cursor;
    return cursor;
}

template <typename... Where>
bool AnyTaskRan(InstrNetOpt& p, auto& n, const std::wstring& folder, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
                SerComm::SerCommAct* act, Where... where) {
    if (!AnyTransferWanted(p, n)) return false;
    return ChkAndHT(p, n, where..., folder, cf, d2t, act) || ChkAndYT(p, n, where..., cf, d2t, act) ||
           ChkAndGT(p, n, where..., folder, cf, d2t, act) || ChkAndXT(p, n, where..., cf, d2t, act);
}

}  // namespace

bool RxNext(InstrNetOpt& p, const std::wstring& folder, const D2TFun_Fun_wrap& d2t, SerComm::SerCommAct* act) {
    NetDoc& document = p.RDviDocIStd();
    const ConnFun cf{[&document](int adS, DocSignal signal) { document.PostSignal(adS, signal); }};
    SubCursor& sub = TheSubCursor();
    for (int nodes = 0; p.Actual() != p.end() && nodes < walkLimit; ++nodes) {
        auto& [add, n] = *p.Actual();
        bool active;
        {
            std::lock_guard lock(p.NetLock());
            active = n.NOpt().act_.Ref();
        }
        if (!active) {
            p.Next();
            continue;
        }
        InsMBNet& subNet = n.SubMBNet();
        if (p.IsInvalidSubLoop()) sub.position = subNet.begin();
        for (int subNodes = 0; sub.position != subNet.end() && subNodes < walkLimit; ++subNodes) {
            auto& [sad, m] = *sub.position;
            sub.position = subNet.next(sub.position);
            if (AnyTaskRan(p, m, folder, cf, d2t, act, add, sad)) return true;
        }
        p.Next();
        if (AnyTaskRan(p, n, folder, cf, d2t, act, add)) return true;
    }
    p.RestartLoop();
    return false;
}

}  // namespace Dravenco
