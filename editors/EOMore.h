#pragma once
// The "More" option page of an older-network instrument as a window, and its
// run on copies of the node's five option vectors.
#include <vector>

#include "editors/EOMorePage.h"
#include "editors/MorePage.h"

namespace Dravenco {

class EOMore : public MorePage<Node> {
public:
    EOMore(std::vector<InstrParOptSt>* st, std::vector<InstrParOptPlt>* plt, std::vector<InstrParOptFrm>* frm,
           std::vector<InstrParOptFrmSub>* frmSub, std::vector<InstrParOptFrmGrp>* frmGrp, MoreArgs<Node> args,
           VUC templateBytes);

    void FillCells() override;
    void ReadCells() override;
    void SetDefaults() override;

private:
    EOMoreOptions options_;
};

// flags: byte 0 supervisor, byte 1 delays as time text, byte 2 a grid. True
// after OK, with the vectors replaced by the edited options; false, with them
// unchanged, after Cancel.
bool RunEOMore(std::vector<InstrParOptSt>& st, std::vector<InstrParOptPlt>& plt, std::vector<InstrParOptFrm>& frm,
               std::vector<InstrParOptFrmSub>& frmSub, std::vector<InstrParOptFrmGrp>& frmGrp, const Node& node,
               int flags);

}  // namespace Dravenco
