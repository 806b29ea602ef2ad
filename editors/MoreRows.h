#pragma once
// Which parameter of an older-network model opens each group row and
// sub-group row of its "More" page. Pads and slaves get no row, so a row opens
// at the first parameter of its run that gets one; the page's builder and its
// walks over the cells decide by this one rule, so that every such row shows
// and stores the record of its own run.
#include <vector>

#include "catalogue/InstrParPure.h"

namespace Dravenco {

struct MoreRowStart {
    bool group = false;
    bool subGroup = false;
};

bool HasMoreRow(const InstrParPure& par);

// One entry per parameter. The runs are those of the node's options: a
// sub-group run begins where the sub-group differs from the previous
// parameter's, a group run where a new sub-group run is in another group.
std::vector<MoreRowStart> MoreRowStarts(const InstrPars& pars);

}  // namespace Dravenco
