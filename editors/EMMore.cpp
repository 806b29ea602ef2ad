#include "editors/EMMore.h"

#include "core/UserPrompts.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

namespace {

LatestValues LatestOf(const MBNd& node) { return {node.Latest(), node.IsValidRead(), node.IsValidSet()}; }

}  // namespace

EMMore::EMMore(std::vector<MbpOptSt>* st, std::vector<MbpOptPlt>* plt, std::vector<MbpOptFrm>* frm,
               MoreArgs<MBNd> args, VUC templateBytes)
    : MorePage(std::move(args), std::move(templateBytes)), options_{st, plt, frm} {}

void EMMore::FillCells() {
    OptionCells cells = Cells();
    FillEMMoreCells(cells, args_.node_.NodeInsMB().GetIP(), LatestOf(args_.node_), args_.timeAsDHMS_, options_);
    ShowFilled();
}

void EMMore::ReadCells() {
    OptionCells cells = Cells();
    ReadEMMoreCells(cells, args_.node_.NodeInsMB().GetIP(), options_);
}

void EMMore::SetDefaults() {
    SetEMMoreDefaults(args_.node_.NodeInsMB().GetIP(), options_);
    FillCells();
}

bool RunEMMore(std::vector<MbpOptSt>& st, std::vector<MbpOptPlt>& plt, std::vector<MbpOptFrm>& frm, const MBNd& node,
               int flags) {
    auto stCopy = st;
    auto pltCopy = plt;
    auto frmCopy = frm;
    std::unique_ptr<EMMore> page;
    {
        WaitCursor wait;
        const InsMBPars pars = node.NodeInsMB().GetIP();
        MoreArgs<MBNd> args(node, kEMMoreColumns, pars.size(), flags);
        VUC bytes = BuildEMMorePage(pars, args, flags);
        page = std::make_unique<EMMore>(&stCopy, &pltCopy, &frmCopy, std::move(args), std::move(bytes));
    }
    if (page->DoModal() != Win::IDOK) return false;
    WaitCursor wait;
    st = std::move(stCopy);
    plt = std::move(pltCopy);
    frm = std::move(frmCopy);
    return true;
}

}  // namespace Dravenco
