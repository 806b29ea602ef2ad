#include "network/InsMBNet.h"

#include "network/NetAlgorithms.h"

namespace Dravenco {

InsMBNet::InsMBNet(const InsMBNet& other) { mapImpl_ = std::make_unique<MAP<MBNd>>(*other.mapImpl_); }

InsMBNet& InsMBNet::operator=(const InsMBNet& other) {
    if (this != &other) mapImpl_ = std::make_unique<MAP<MBNd>>(*other.mapImpl_);
    return *this;
}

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
