#include "editors/EOMore.h"

#include "core/UserPrompts.h"
#include "editors/templates/WinConstants.h"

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

void EOMore::SetDefaults() {
    SetEOMoreDefaults(args_.node_.NodeInstr().GetIP(), options_);
    FillCells();
}

bool RunEOMore(std::vector<InstrParOptSt>& st, std::vector<InstrParOptPlt>& plt, std::vector<InstrParOptFrm>& frm,
               std::vector<InstrParOptFrmSub>& frmSub, std::vector<InstrParOptFrmGrp>& frmGrp, const Node& node,
               int flags) {
    auto stCopy = st;
    auto pltCopy = plt;
    auto frmCopy = frm;
    auto frmSubCopy = frmSub;
    auto frmGrpCopy = frmGrp;
    std::unique_ptr<EOMore> page;
    {
        WaitCursor wait;
        const InstrPars pars = node.NodeInstr().GetIP();
        MoreArgs<Node> args(node, kEOMoreColumns, pars.size(), flags);
        VUC bytes = BuildEOMorePage(pars, args, flags);
        page = std::make_unique<EOMore>(&stCopy, &pltCopy, &frmCopy, &frmSubCopy, &frmGrpCopy, std::move(args),
                                        std::move(bytes));
    }
    if (page->DoModal() != Win::IDOK) return false;
    WaitCursor wait;
    st = std::move(stCopy);
    plt = std::move(pltCopy);
    frm = std::move(frmCopy);
    frmSub = std::move(frmSubCopy);
    frmGrp = std::move(frmGrpCopy);
    return true;
}

}  // namespace Dravenco
