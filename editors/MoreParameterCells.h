#pragma once
// The option columns a parameter row of both "More" pages edits: the status
// text and flag (3, 4), the plot's (7, 8) and the window's (14 to 18).
#include "editors/OptionCells.h"
#include "network/ParOptions.h"

namespace Dravenco {

template <class Frm>
void PutParameterOptions(OptionCells& cells, size_t i, const InstrParOptSt& st, const InstrParOptPlt& plt,
                         const Frm& frm) {
    cells.PutText(3, i, st.stTextOpt_);
    cells.PutCheck(4, i, st.stDefOpt_);
    cells.PutText(7, i, plt.pltTextOpt_);
    cells.PutCheck(8, i, plt.pltDefOpt_);
    cells.PutText(14, i, frm.frmTextOpt_);
    cells.PutCheck(15, i, frm.frmDefOpt_);
    cells.PutCheck(16, i, frm.frmAdvOpt_);
    cells.PutCheck(17, i, frm.frmFreeOpt_);
    cells.PutCheck(18, i, frm.frmNewCol_);
}

template <class Frm>
void TakeParameterOptions(OptionCells& cells, size_t i, InstrParOptSt& st, InstrParOptPlt& plt, Frm& frm) {
    cells.TakeText(3, i, st.stTextOpt_);
    cells.TakeCheck(4, i, st.stDefOpt_);
    cells.TakeText(7, i, plt.pltTextOpt_);
    cells.TakeCheck(8, i, plt.pltDefOpt_);
    cells.TakeText(14, i, frm.frmTextOpt_);
    cells.TakeCheck(15, i, frm.frmDefOpt_);
    cells.TakeCheck(16, i, frm.frmAdvOpt_);
    cells.TakeCheck(17, i, frm.frmFreeOpt_);
    cells.TakeCheck(18, i, frm.frmNewCol_);
}

// The window's defaults of every parameter: its dialog text, shown, not
// advanced, not password-free, no new column.
template <class Frm>
void SetWindowDefaults(Frm& frm, const std::wstring& dlgText) {
    frm.frmTextOpt_ = dlgText;
    frm.frmDefOpt_ = true;
    frm.frmAdvOpt_ = false;
    frm.frmFreeOpt_ = false;
    frm.frmNewCol_ = false;
}

}  // namespace Dravenco
