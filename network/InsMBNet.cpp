/*
 * Binds the shared address-keyed algorithms of NetAlgorithms to the Modbus network type. Each
 * function only forwards its arguments, so a change in lookup, stepping, link repair or option
 * transfer belongs in NetAlgorithms and then also reaches InstrNet, which forwards to the same
 * functions.
 */
#include "network/InsMBNet.h"

#include "network/NetAlgorithms.h"

namespace Dravenco {

InsMBNet::value_type* GetPresent(InsMBNet& net, int address) { return NetAlgorithms::GetPresent(net, address); }
const InsMBNet::value_type* GetPresent(const InsMBNet& net, int address) {
    return NetAlgorithms::GetPresent(net, address);
}
int first(const InsMBNet& net) { return NetAlgorithms::first(net); }
int prev(const InsMBNet& net, int address) { return NetAlgorithms::prev(net, address); }
int next(const InsMBNet& net, int address) { return NetAlgorithms::next(net, address); }
int last(const InsMBNet& net) { return NetAlgorithms::last(net); }

void FixMBNd(InsMBNet& net, int address) { NetAlgorithms::FixOne(net, address); }
void FixMBNt(InsMBNet& net) { NetAlgorithms::FixAll(net); }

void PickOptFul(InsMBNet& dst, const InsMBNet& src) { NetAlgorithms::PickOptFul(dst, src); }

}  // namespace Dravenco
