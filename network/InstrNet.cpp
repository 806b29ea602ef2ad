/*
 * Binds the algorithms of NetAlgorithms to the older network's nodes, and adds what a network with
 * sub-networks needs: a repair that goes down into each node, and a test of which windows a node's
 * signal concerns.
 */
#include "network/InstrNet.h"

#include "network/NetAlgorithms.h"

namespace Dravenco {

InstrNet::value_type* GetPresent(InstrNet& net, int address) { return NetAlgorithms::GetPresent(net, address); }
const InstrNet::value_type* GetPresent(const InstrNet& net, int address) {
    return NetAlgorithms::GetPresent(net, address);
}
int first(const InstrNet& net) { return NetAlgorithms::first(net); }
int prev(const InstrNet& net, int address) { return NetAlgorithms::prev(net, address); }
int next(const InstrNet& net, int address) { return NetAlgorithms::next(net, address); }
int last(const InstrNet& net) { return NetAlgorithms::last(net); }

void FixNode(InstrNet& net, int address) { NetAlgorithms::FixOne(net, address); }

void FixNet(InstrNet& net) {
    for (auto* p = net.begin(); p != net.end(); p = net.next(p)) FixMBNt(p->second.SubMBNet());
    NetAlgorithms::FixAll(net);
}

void PickOptFul(InstrNet& dst, const InstrNet& src) { NetAlgorithms::PickOptFul(dst, src); }

// The relation runs one way: if node 5 copies its display options from node 3, Relative(net, 5, 3)
// is true while Relative(net, 3, 5) is false, unless 3 copies from 5 as well. An absent a matches
// only itself.
bool Relative(const InstrNet& net, int a, int b) {
    if (a == b) return true;
    const auto* node = net.Map().Find(a);
    return node && node->second.NOpt().cpyAdvFrm_.Ref() == b;
}

}  // namespace Dravenco
