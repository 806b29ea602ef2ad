/*
 * Connects the cell walks of the older instrument's page to its window: each override takes the
 * live cells and the node's parameters and hands them, with options_, to the matching free
 * function. options_ holds only pointers, so the five vectors must outlive the window.
 */
#include "editors/EOMore.h"

namespace Dravenco {

EOMore::EOMore(std::vector<InstrParOptSt>* st, std::vector<InstrParOptPlt>* plt, std::vector<InstrParOptFrm>* frm,
               std::vector<InstrParOptFrmSub>* frmSub, std::vector<InstrParOptFrmGrp>* frmGrp, MoreArgs<Node> args,
               VUC templateBytes)
    : MorePage(std::move(args), std::move(templateBytes)), options_{st, plt, frm, frmSub, frmGrp} {}

void EOMore::FillCells() {
    const Node& node = args_.node_;
    OptionCells cells = Cells();
    const LatestValues latest{node.Latest(), node.IsValidRead(), node.IsValidSet()};
    FillEOMoreCells(cells, node.NodeInstr().GetIP(), latest, args_.timeAsDHMS_, options_);
    ShowFilled();
}

void EOMore::ReadCells() {
    OptionCells cells = Cells();
    ReadEOMoreCells(cells, args_.node_.NodeInstr().GetIP(), options_);
}

// The reset changes the option vectors and not the cells, so the cells are filled again to show
// it. Edits not yet read into the vectors are overwritten.
void EOMore::SetDefaults() {
    SetEOMoreDefaults(args_.node_.NodeInstr().GetIP(), options_);
    FillCells();
}

bool RunEOMore(std::vector<InstrParOptSt>& st, std::vector<InstrParOptPlt>& plt, std::vector<InstrParOptFrm>& frm,
               std::vector<InstrParOptFrmSub>& frmSub, std::vector<InstrParOptFrmGrp>& frmGrp, const Node& node,
               int flags) {
    return RunMorePage<EOMore>(node, node.NodeInstr().GetIP(), kEOMoreColumns, flags, BuildEOMorePage, st, plt, frm,
                               frmSub, frmGrp);
}

}  // namespace Dravenco
