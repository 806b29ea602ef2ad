#pragma once
// How one parameter of an older-network instrument appears in its graph.
#include <string>

namespace Dravenco {

struct InstrParOptPlt {
    std::wstring pltTextOpt_;  // label of the parameter's series
    bool pltDefOpt_ = false;   // the series is loaded into the graph by default
    friend bool operator==(const InstrParOptPlt&, const InstrParOptPlt&) = default;
};

}  // namespace Dravenco
