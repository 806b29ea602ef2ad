#pragma once
// The "More" option page of a Modbus instrument as a window, and its run on
// copies of the instrument's three option vectors.
#include <vector>

#include "editors/EMMorePage.h"
#include "editors/MorePage.h"

namespace Dravenco {

class EMMore : public MorePage<MBNd> {
public:
    EMMore(std::vector<MbpOptSt>* st, std::vector<MbpOptPlt>* plt, std::vector<MbpOptFrm>* frm, MoreArgs<MBNd> args,
           VUC templateBytes);

    void FillCells() override;
    void ReadCells() override;
    void SetDefaults() override;

private:
    EMMoreOptions options_;
};

// flags as RunEOMore's. True after OK with the vectors replaced; false after
// Cancel with them unchanged.
bool RunEMMore(std::vector<MbpOptSt>& st, std::vector<MbpOptPlt>& plt, std::vector<MbpOptFrm>& frm, const MBNd& node,
               int flags);

}  // namespace Dravenco
