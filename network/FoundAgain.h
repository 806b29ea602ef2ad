#pragma once
// The ways of a thread that is not the network's editor into the network:
// each takes the network's lock once, looks the instrument up by its address
// there and runs the work on it, or on the whole network, before letting go.
// The work copies what must outlive the hold and never keeps a reference
// into the network; it never posts a signal, calls a script or touches a window.
#include <memory>
#include <mutex>

#include "network/InsMBNet.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"

namespace Dravenco {

// What the work returns, from one hold.
template <typename Work>
auto UnderNetLock(const InstrNetOpt& p, Work&& work) {
    const std::lock_guard lock(p.NetLock());
    return work(p.PIN());
}

// A copy of the whole network, for a dialog that shows it while it is open.
inline std::unique_ptr<InstrNet> CopyOfNet(const InstrNetOpt& p) {
    auto copy = std::make_unique<InstrNet>();
    UnderNetLock(p, [&copy](const InstrNet& net) { copy->Map() = net.Map(); });
    return copy;
}

// True when the instrument was there and the work ran on it.
template <typename Work>
bool WithNode(InstrNetOpt& p, int add, Work&& work) {
    const std::lock_guard lock(p.NetLock());
    auto* node = p.NCPIN().Map().Find(add);
    if (!node) return false;
    work(node->second);
    return true;
}

template <typename Work>
bool WithMBNd(InstrNetOpt& p, int add, int sad, Work&& work) {
    const std::lock_guard lock(p.NetLock());
    auto* node = p.NCPIN().Map().Find(add);
    auto* sub = node ? node->second.SubMBNet().Map().Find(sad) : nullptr;
    if (!sub) return false;
    work(sub->second);
    return true;
}

}  // namespace Dravenco
