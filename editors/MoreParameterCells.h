#pragma once
// The option columns a parameter row of both "More" pages edits: the status
// text and flag (3, 4), the plot's (7, 8) and the window's (14 to 18).
#include "editors/OptionCells.h"
#include "network/ParOptions.h"

namespace Dravenco {

// Each column with its field, handed to `text` or `check` as (column, field).
template <class St, class Plt, class Frm, class Text, class Check>
void ParameterOptionColumns(St& st, Plt& plt, Frm& frm, Text text, Check check) {
    text(3, st.stTextOpt_);
    check(4, st.stDefOpt_);
    text(7, plt.pltTextOpt_);
    check(8, plt.pltDefOpt_);
    text(14, frm.frmTextOpt_);
    check(15, frm.frmDefOpt_);
    check(16, frm.frmAdvOpt_);
    check(17, frm.frmFreeOpt_);
    check(18, frm.frmNewCol_);
}

template <class St, class Plt, class Frm>
void PutParameterOptions(OptionCells& cells, size_t i, const St& st, const Plt& plt, const Frm& frm) {
    ParameterOptionColumns(
        st, plt, frm, [&](size_t c, const std::wstring& text) { cells.PutText(c, i, text); },
        [&](size_t c, bool check) { cells.PutCheck(c, i, check); });
}

template <class St, class Plt, class Frm>
void TakeParameterOptions(OptionCells& cells, size_t i, St& st, Plt& plt, Frm& frm) {
    ParameterOptionColumns(
        st, plt, frm, [&](size_t c, std::wstring& text) { cells.TakeText(c, i, text); },
        [&](size_t c, bool& check) { cells.TakeCheck(c, i, check); });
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
