/*
 * Lays out the buttons, then a grid of headings and value rows, by one walk over the parameters in
 * model order. A heading is due when the group or sub-group differs from that of the last shown
 * parameter. The slots in out.controls keep the index of their parameter in input.pars, and a
 * parameter that is not shown keeps an empty slot.
 */
#include "editors/IWFormLayout.h"

#include "core/Assertion.h"
#include "core/ConstNumbers.h"

namespace Dravenco {
namespace {

constexpr int kCommandButton = 6;

std::vector<FormButton> Buttons(const IWFormInput& input) {
    std::vector<FormButton> buttons;
    // The id comes from k, not from the place in the vector: without the command button, k = 7 is
    // the seventh entry but still gets CI_Ctrl_First + 7.
    for (int k = 0; k < 14; ++k)
        if (k != kCommandButton || input.hasCommands)
            buttons.push_back({CI_Ctrl_First + k, k < 9 ? 60 : 20, input.buttons[k]});
    return buttons;
}

// Both option tests must pass, so even the supervisor sees an advanced parameter only in the
// expanded form.
bool Shown(const IWFormInput& in, const IWFormPar& par) {
    return !par.pad && !par.slave && (in.sup || par.frm.frmDefOpt_) && (in.expanded || !par.frm.frmAdvOpt_);
}

}  // namespace

FormLayout LayOutIWForm(const IWFormInput& input) {
    DRAVENCO_ASSERT(input.buttons.size() == 14, L"The older instrument's form has fourteen captions");
    FormLayout out;
    out.items.push_back(FormContainer(input.title, input.fontSize, input.fontName));
    const int buttonRowEnd = PlaceButtons(out.items, Buttons(input));

    FormGrid grid(out.items, input.rowsPerColumn, input.timeAsDHMS, CI_Ctrl_First + 14);
    out.controls.assign(input.pars.size(), ControlSlot{});
    // Starting at -1 makes the first shown parameter count as a change. Group positions 0, 0, 1, 0
    // give three changes, so a group that comes back gets its heading again.
    long lastGroup = -1, lastSub = -1;
    for (size_t i = 0; i < input.pars.size(); ++i) {
        const IWFormPar& par = input.pars[i];
        if (!Shown(input, par)) continue;
        const long s = par.frm.frmSubPos_;
        const InstrParOptFrmSub& sub = input.subs.at(par.frm.frmSubPos_);
        const long g = sub.frmGrpPos_;
        if (g != lastGroup) {
            lastGroup = g;
            const InstrParOptFrmGrp& group = input.groups.at(sub.frmGrpPos_);
            if (group.frmDefOptGrp_ && (input.expanded || !group.frmAdvOptGrp_)) {
                grid.SkipRowUnlessAtTop();
                // The heading goes with the rows that follow it.
                grid.PlaceRow(3, group.frmGrpNewCol_);
                grid.Heading(group.frmTextOptGrp_);
                grid.EndRow();
            }
        }
        if (s != lastSub) {
            lastSub = s;
            if (sub.frmDefOptSub_ && (input.expanded || !sub.frmAdvOptSub_)) {
                grid.PlaceRow(1, sub.frmSubNewCol_);
                grid.Heading(sub.frmTextOptSub_);
                grid.EndRow();
            }
        }
        grid.PlaceRow(0, par.frm.frmNewCol_);
        grid.Label(par.frm.frmTextOpt_, 80);
        const bool readOnly =
            !(par.frm.frmFreeOpt_ || input.sup) || !par.settable || par.netAddress || par.readOnly;
        if (!par.oneBit) {
            out.controls[i] = {grid.Edit(readOnly), false};
        } else {
            out.controls[i] = {grid.TickBox(readOnly), true};
            // Its sub bit joins the row whatever its own options say.
            if (par.bitMain && i + 1 < input.pars.size() && input.pars[i + 1].bitSub) {
                // Advancing i fills the sub bit's own slot and keeps the loop from giving it a
                // second row. It shares the main bit's readOnly.
                ++i;
                out.controls[i] = {grid.TickBox(readOnly, 11), true};
            }
        }
        grid.EndRow();
    }
    grid.Finish(buttonRowEnd);
    return out;
}

}  // namespace Dravenco
