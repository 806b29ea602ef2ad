#pragma once
// The Modbus instruments below one node, by sub address. Each node owns one;
// copies are deep.
#include "network/AddressKeyedNet.h"
#include "network/MBNd.h"

namespace Dravenco {

class InsMBNet : public AddressKeyedNet<MBNd> {
public:
    InsMBNet() = default;
    InsMBNet(const InsMBNet& other) = default;
    InsMBNet& operator=(const InsMBNet& other) = default;
};

// Lookup and stepping in sub-address order. GetPresent throws
// "Not present address in DV::GetPresent" for an absent sub address; prev of an
// absent one is the last, next of an absent one throws as GetPresent does.
InsMBNet::value_type* GetPresent(InsMBNet& net, int address);
const InsMBNet::value_type* GetPresent(const InsMBNet& net, int address);
int first(const InsMBNet& net);
int prev(const InsMBNet& net, int address);
int next(const InsMBNet& net, int address);
int last(const InsMBNet& net);

// Repair of the copy links: a link to the instrument itself or to an absent
// one is cleared; a valid one refreshes the options it copies.
void FixMBNd(InsMBNet& net, int address);
void FixMBNt(InsMBNet& net);

// dst ends up with exactly the sub addresses of src and their options; an
// instrument that stays keeps its active flag, state and latest values.
void PickOptFul(InsMBNet& dst, const InsMBNet& src);

}  // namespace Dravenco
