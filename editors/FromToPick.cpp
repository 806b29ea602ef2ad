/*
 * Asks for a start and an end time in a small modal dialog, with an optional tick box. The
 * constructor proposes the range, DoDataExchange carries it to and from the edits and checks it,
 * and PickFromTo copies the results out after OK. Whether the caller passed a periodic pointer
 * decides if the tick box is shown and read.
 */
#include "editors/FromToPick.h"

#include <wx/checkbox.h>
#include <wx/datetime.h>

#include "core/Dictionary.h"
#include "ui/DlgControls.h"
#include "editors/SmallTemplates.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;
using namespace SmallTemplates;

namespace {

constexpr int kFrom = 1301, kTo = 1302, kPeriodic = 32850;

VUC FromToTemplate() {
    std::vector<InterfItem> items{Container(L"From ... to ...", 186, 105)};
    items.push_back(Caption(32843, L"CTW_ID_FROM", 7, 9, 25));
    items.push_back(Control(kFrom, CLS_EDIT, WS_BORDER | WS_TABSTOP, L"", 35, 9, 90, 12));
    items.push_back(Caption(32844, L"CTW_ID_TO", 7, 27, 25));
    items.push_back(Control(kTo, CLS_EDIT, WS_BORDER | WS_TABSTOP, L"", 35, 27, 90, 12));
    items.push_back(Control(kPeriodic, CLS_BUTTON, WS_TABSTOP | BS_AUTOCHECKBOX, L"", 7, 47, 120, 10));
    OkCancel(items, 130, 7);
    return InterfWin(std::move(items)).WinTemplate();
}

class FromToPickDlg : public TemplateDialog {
public:
    explicit FromToPickDlg(bool askPeriodic) : TemplateDialog(FromToTemplate()), askPeriodic_(askPeriodic) {
        NameField(kFrom, {32843});
        NameField(kTo, {32844});
        // A week back on the calendar: the same time of day, whatever the
        // clock change in between.
        const wxDateTime now = wxDateTime::Now();
        // Both ends derive from one reading of the clock, so they lie exactly one calendar week
        // apart.
        to_ = now.GetTicks();
        from_ = (now - wxDateSpan::Week()).GetTicks();
    }

    time_t from_;
    time_t to_;
    bool periodic_ = false;

protected:
    void OnInitDialog() override {
        TemplateDialog::OnInitDialog();
        wxDialog* window = GetWindow();
        window->SetTitle(Translate(L"CTW_ID_FROM_TO"));
        EditSetText(window, IDOK, Translate(L"CTW_OK"));
        EditSetText(window, IDCANCEL, Translate(L"CTW_Cancel"));
        wxCheckBox& box = PeriodicBox();
        // The box is in the template in either case, so it is found even when not wanted; it then
        // loses its label and is hidden.
        box.SetLabel(askPeriodic_ ? Translate(L"CTW_ID_INSTR_EDIT_RV_ACTIVE") : L"");
        box.Show(askPeriodic_);
        box.SetValue(periodic_);
    }

    void DoDataExchange(DataExchange& dx) override {
        // The exchange works on copies, so a throw from a conversion or from the range check
        // leaves from_ and to_ at their last accepted values.
        time_t from = from_;
        time_t to = to_;
        DDX_TimeT(dx, kFrom, from);
        DDX_TimeT(dx, kTo, to);
        // Checked only when saving, once both edits have been read. Equal times pass.
        if (dx.saveAndValidate && from > to)
            throw DataExchangeFailure(Translate(L"CTW_DX_Range_reversed"), kFrom);
        from_ = from;
        to_ = to;
        // Loading does not touch the box, because OnInitDialog has already set it from periodic_.
        if (askPeriodic_ && dx.saveAndValidate) periodic_ = PeriodicBox().GetValue();
    }

private:
    wxCheckBox& PeriodicBox() {
        auto* box = dynamic_cast<wxCheckBox*>(DlgItem(GetWindow(), kPeriodic));
        if (!box) throw BadDlgItem("no periodic tick box");
        return *box;
    }

    bool askPeriodic_;
};

}  // namespace

bool PickFromTo(time_t* from, time_t* to, bool* periodic) {
    FromToPickDlg dialog(periodic != nullptr);
    if (dialog.DoModal() != IDOK) return false;
    *from = dialog.from_;
    *to = dialog.to_;
    // Without the pointer there is nowhere to store the answer, and periodic_ has kept its initial
    // false.
    if (periodic) *periodic = dialog.periodic_;
    return true;
}

}  // namespace Dravenco
