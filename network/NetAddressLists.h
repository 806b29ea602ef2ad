#pragma once
// Instruments named across both levels of the network, (address, sub
// address): lookups, the address lists of the pickers, the counts, the drawing
// order of the views, the activity test and the pages of a printed status.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "network/InstrNet.h"

namespace Dravenco {

struct NetAddSad {
    int add_ = 0;
    int sad_ = 0;      // 0 for the node itself
    bool sub_ = false;  // a Modbus instrument below node add_
    friend bool operator==(const NetAddSad&, const NetAddSad&) = default;
};

// Which entries an address list holds; scripts see the same numbers.
enum NMLOpt {
    nmlAll = 0,
    nmlFree = 1,
    nmlFreeOfIndSub = 2,
    nmlExisting = 3,
    nmlExOfIndSub = 4,
    nmlExWithIndSub = 5,
    nmlNeverUsed = 6
};

// A half-open range [first, second).
using nmlr_t = std::pair<int, int>;
// Text shown in a picker to the address it names, ordered by the text.
using NetMapType = std::map<std::wstring, int>;

bool IsPresent(const InstrNet& net, int add, int sad);
void InsertNew(InstrNet& net, int add, int sad, const std::wstring& code);
MBNd& GetPresent(InstrNet& net, int add, int sad);
const MBNd& GetPresent(const InstrNet& net, int add, int sad);
bool EraseSubIfPresent(InstrNet& net, int add, int sad);

NetMapType NetMapList(const InstrNet& net, NMLOpt selection, bool padded);
NetMapType NetMapListSub(const InstrNet& net, NMLOpt selection, int add, bool padded);

unsigned int NetAndSubSize(const InstrNet& net);
int SubNodesSize(const InstrNet& net);
unsigned int ActiveNetAndSubSize(const InstrNet& net);
unsigned int NetSubSize(const InstrNet& net, int add, int sad);

std::vector<int> NetAddList(const InstrNet& net);
// Every node followed by the Modbus instruments below it, in address order.
std::vector<NetAddSad> NetAddSadList(const InstrNet& net);

bool IsActive(const InstrNet& net, const NetAddSad& entry);
bool Relative(const InstrNet& net, int add, int sad, int add2, int sad2);
// The entries of NetAddSadList that hold the active entries numbered
// range.first to range.second - 1.
nmlr_t ActiveNetRange(const InstrNet& net, nmlr_t range);

}  // namespace Dravenco
