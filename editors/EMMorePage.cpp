/*
 * Lays out, fills, reads back and resets the rows of a parameter option page. One index ties
 * together a parameter, its latest value, its cells and its entry in each option vector, so the
 * vectors must be at least as long as pars and in the same order.
 */
#include "editors/EMMorePage.h"

#include "editors/MorePageLayout.h"
#include "editors/MoreParameterCells.h"

namespace Dravenco {

namespace {

bool Settable(const MbpPure& par) { return !par.IsRO(); }

}  // namespace

VUC BuildEMMorePage(const InsMBPars& pars, MoreArgs<MBNd>& args, int flags) {
    const bool supervisor = DecodeMoreFlags(flags).supervisor;
    MorePageLayout page(args.useGrid_, args.cells_, args.maxX_, args.maxY_, args.gridItem_);
    for (size_t i = 0; i < pars.size(); ++i) {
        const MbpPure& par = *pars[i];
        // The last flag needs both a supervisor and a parameter whose IsNetAdd is false.
        page.ParameterRow(args.ids_, i, Settable(par), supervisor && !par.IsNetAdd());
    }
    return page.Finish();
}

void FillEMMoreCells(OptionCells& cells, const InsMBPars& pars, const LatestValues& latest, bool timeAsDHMS,
                     const EMMoreOptions& options) {
    for (size_t i = 0; i < pars.size(); ++i) {
        const MbpPure& par = *pars[i];
        // Read-only parameters go by the mark for read values, the others by the mark for set
        // values.
        const bool valid = par.IsRO() ? latest.validRead : latest.validSet;
        cells.PutText(0, i, LatestText(par.MRTPure(), latest.values.at(i), valid, timeAsDHMS));
        // The starting state goes in before PutParameterOptions; written after it, these lines
        // could overwrite the stored options.
        for (size_t c : {1, 5, 9}) cells.PutText(c, i, par.DlgText());
        for (size_t c : {2, 6, 11, 12, 13}) cells.PutCheck(c, i, false);
        cells.PutCheck(10, i, true);
        PutParameterOptions(cells, i, options.st_->at(i), options.plt_->at(i), options.frm_->at(i));
    }
}

void ReadEMMoreCells(OptionCells& cells, const InsMBPars& pars, const EMMoreOptions& options) {
    for (size_t i = 0; i < pars.size(); ++i)
        TakeParameterOptions(cells, i, options.st_->at(i), options.plt_->at(i), options.frm_->at(i));
}

// Changes the vectors only, so the caller has to refill the cells to show the result.
void SetEMMoreDefaults(const InsMBPars& pars, const EMMoreOptions& options) {
    for (size_t i = 0; i < pars.size(); ++i) {
        const std::wstring text = pars[i]->DlgText();
        options.st_->at(i).stTextOpt_ = text;
        options.st_->at(i).stDefOpt_ = false;
        options.plt_->at(i).pltTextOpt_ = text;
        options.plt_->at(i).pltDefOpt_ = false;
        SetWindowDefaults(options.frm_->at(i), text);
    }
}

}  // namespace Dravenco
