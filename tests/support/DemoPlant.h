#pragma once
// The plant the network tests and later suites share, built from the demo
// catalogue shipped in XML/: three nodes of the older network, the middle one
// with two Modbus instruments below it.
//
//   3 "Cold room 1"   KC10
//   7 "Cold room 2"   KC20, with 1 "Evaporator" XC1 and 5 "Meter" XM1
//   9 "Machine room"  KM30
#include <memory>
#include <string>

#include "catalogue/InstrParPure.h"
#include "core/Bytes.h"
#include "network/InstrNet.h"

namespace Dravenco::Testing {

// Loads the shipped dictionary and catalogue once per process; a failure
// fails the calling test with the loader's message.
void LoadDemoCatalogue();

// A new copy of the plant each call (loads the catalogue first).
std::unique_ptr<InstrNet> DemoPlant();

// A node or Modbus instrument of the model, under the name.
template <typename NodeT>
NodeT Named(const std::wstring& code, const std::wstring& name) {
    NodeT node(code);
    auto options = node.NOpt();
    options.nm_ = name;
    node.NOpt(options);
    return node;
}

// Readings and their history lines at the given periods in seconds, the
// settings and their history line hourly (on a new network: at once). The
// tasks are tried h, y, g, x, one transfer per instrument and pass, so
// frequent settings would starve the readings.
template <typename Opt>
void PollEvery(Opt& o, int readings, int history) {
    o.xr_ = true, o.xs_ = readings;
    o.gr_ = true, o.gs_ = history;
    o.yr_ = true, o.ys_ = 3600;
    o.hr_ = true, o.hs_ = 3600;
}

// The bytes a node of the model holds for these parameters, as the model
// would encode values made from a byte pattern that the seed shifts.
VUC NodeBytes(const InstrPars& pars, int seed);

}  // namespace Dravenco::Testing
