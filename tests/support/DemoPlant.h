#pragma once
// The plant the network tests and later suites share, built from the demo
// catalogue shipped in XML/: three nodes of the older network, the middle one
// with two Modbus instruments below it.
//
//   3 "Cold room 1"   KC10
//   7 "Cold room 2"   KC20, with 1 "Evaporator" XC1 and 5 "Meter" XM1
//   9 "Machine room"  KM30
#include <memory>

#include "network/InstrNet.h"

namespace Dravenco::Testing {

// Loads the shipped dictionary and catalogue once per process; a failure
// fails the calling test with the loader's message.
void LoadDemoCatalogue();

// A new copy of the plant each call (loads the catalogue first).
std::unique_ptr<InstrNet> DemoPlant();

}  // namespace Dravenco::Testing
