#pragma once
// The layout an older-network instrument window proposes for a model: one
// entry per parameter, one per run of parameters in one sub-group, one per run
// of sub-groups in one group, and a new column where the list passes between
// settable and non-settable parameters.
#include <vector>

#include "catalogue/InstrParPure.h"
#include "network/ParOptions.h"

namespace Dravenco {

struct FrameLayout {
    std::vector<InstrParOptFrm> frm;
    std::vector<InstrParOptFrmSub> sub;
    std::vector<InstrParOptFrmGrp> grp;
};

// Captions in the current language, taken once.
FrameLayout NewFrameLayout(const InstrPars& pars);

// Re-derives each parameter's sub-group run and each sub-group run's group run
// (counted from 0), leaving captions and flags alone. The vectors must be
// those of the same model.
void SetRunPositions(const InstrPars& pars, std::vector<InstrParOptFrm>& frm, std::vector<InstrParOptFrmSub>& sub);

}  // namespace Dravenco
