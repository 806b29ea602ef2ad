/*
 * Connects the page's cell functions to its window: filling shows the node's latest values and the
 * three option vectors, reading takes the cells back into the vectors. The vectors are held by
 * pointer and must outlive the page.
 */
#include "editors/EMMore.h"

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
    // The defaults change only the vectors; refilling shows them and replaces entries not yet
    // read.
    FillCells();
}

bool RunEMMore(std::vector<MbpOptSt>& st, std::vector<MbpOptPlt>& plt, std::vector<MbpOptFrm>& frm, const MBNd& node,
               int flags) {
    return RunMorePage<EMMore>(node, node.NodeInsMB().GetIP(), kEMMoreColumns, flags, BuildEMMorePage, st, plt, frm);
}

}  // namespace Dravenco
