#pragma once
// The instruments of the older network of one document, by address.
#include "network/AddressKeyedNet.h"
#include "network/InsMBNet.h"
#include "network/Node.h"

namespace Dravenco {

class InstrNet : public AddressKeyedNet<Node> {
public:
    InstrNet() = default;
    InstrNet(const InstrNet&) = delete;
    InstrNet& operator=(const InstrNet&) = delete;
};

// As for InsMBNet, over the addresses of the older network.
InstrNet::value_type* GetPresent(InstrNet& net, int address);
const InstrNet::value_type* GetPresent(const InstrNet& net, int address);
int first(const InstrNet& net);
int prev(const InstrNet& net, int address);
int next(const InstrNet& net, int address);
int last(const InstrNet& net);

void FixNode(InstrNet& net, int address);
// The sub-networks of every node first, then every node.
void FixNet(InstrNet& net);

void PickOptFul(InstrNet& dst, const InstrNet& src);

// Whether a signal about node b concerns a window showing node a: the same
// node, or the node whose display options a copies.
bool Relative(const InstrNet& net, int a, int b);

}  // namespace Dravenco
