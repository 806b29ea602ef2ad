#pragma once
// Work over the whole network that runs while the workers poll: the network
// lock is taken around whole nodes for about a millisecond at a time, so that
// the executor waits that long at most and never meets a node half done.
#include <memory>

#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"

namespace Dravenco {

// The copy-link repair of FixNet: the sub-networks of every node, then every node.
void FixNetNodeByNode(InstrNetOpt& network);

// A copy of the network, each node (with its Modbus instruments) as it was
// when it was copied. A node gone meanwhile is left out.
std::unique_ptr<InstrNet> CopyNetNodeByNode(const InstrNetOpt& network);

// The network repaired and copied, with its options, as one state of it: the
// nodes as the workers left each of them, and nothing a script changed half
// way through. What a save writes.
struct NetAsOneState {
    std::unique_ptr<InstrNet> nodes;
    NetOpt options;
};
NetAsOneState RepairAndCopyNet(InstrNetOpt& network);

}  // namespace Dravenco
