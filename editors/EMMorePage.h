#pragma once
// The "More" option page of a Modbus instrument, apart from its window: one
// row per parameter and 19 option columns, laid out as the older
// instrument's page; its walks over the cells.
#include <vector>

#include "catalogue/MbpPure.h"
#include "core/Bytes.h"
#include "editors/EOMorePage.h"
#include "network/MBNd.h"
#include "network/ParOptions.h"

namespace Dravenco {

inline constexpr size_t kEMMoreColumns = 19;

struct EMMoreOptions {
    std::vector<MbpOptSt>* st_;
    std::vector<MbpOptPlt>* plt_;
    std::vector<MbpOptFrm>* frm_;
};

VUC BuildEMMorePage(const InsMBPars& pars, MoreArgs<MBNd>& args, int flags);

void FillEMMoreCells(OptionCells& cells, const InsMBPars& pars, const LatestValues& latest, bool timeAsDHMS,
                     const EMMoreOptions& options);
void ReadEMMoreCells(OptionCells& cells, const InsMBPars& pars, const EMMoreOptions& options);
// Unlike the older page, neither the status view nor the plot shows a
// parameter by default.
void SetEMMoreDefaults(const InsMBPars& pars, const EMMoreOptions& options);

}  // namespace Dravenco
