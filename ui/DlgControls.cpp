#include "ui/DlgControls.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textentry.h>

#include "ui/WxIds.h"

namespace Dravenco {

namespace {

wxWindow* Control(wxWindow* pWnd, int id, const char* failure) {
    wxWindow* control = DlgItem(pWnd, id);
    if (!control) throw BadDlgItem(failure);
    return control;
}

template <class Kind>
Kind* ControlOf(wxWindow* pWnd, int id, const char* failure) {
    auto* control = dynamic_cast<Kind*>(Control(pWnd, id, failure));
    if (!control) throw BadDlgItem(failure);
    return control;
}

// The text of a control: an edit or combo box's value, another window's label.
void SetWindowText(wxWindow* control, const std::wstring& text) {
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        entry->SetValue(text);
    else
        control->SetLabel(text);
}

std::wstring GetWindowText(wxWindow* control) {
    if (auto* entry = dynamic_cast<wxTextEntry*>(control)) return entry->GetValue().ToStdWstring();
    return control->GetLabel().ToStdWstring();
}

constexpr const char* kButtonSetCheck = "In ButtonSetCheck(CWnd* pWnd,int id,bool check)";
constexpr const char* kButtonGetCheck = "In DV::ButtonGetCheck(CWnd* pWnd,int id)";

}  // namespace

wxWindow* DlgItem(wxWindow* pWnd, int id) { return pWnd ? pWnd->FindWindow(WxId(id)) : nullptr; }

void ButtonSetCheck(wxWindow* pWnd, int id, int state) {
    wxWindow* control = Control(pWnd, id, kButtonSetCheck);
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        const auto value = state == 0 ? wxCHK_UNCHECKED : state == 1 ? wxCHK_CHECKED : wxCHK_UNDETERMINED;
        // A two-state box shows an indeterminate state as checked.
        if (value == wxCHK_UNDETERMINED && !box->Is3State())
            box->SetValue(true);
        else
            box->Set3StateValue(value);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(state != 0);
    } else {
        throw BadDlgItem(kButtonSetCheck);
    }
}

void ButtonSetCheck3(wxWindow* pWnd, int id, int threeWay) {
    ButtonSetCheck(pWnd, id, threeWay == 1 ? 1 : threeWay == 2 ? 0 : 2);
}

int ButtonGetCheckState(wxWindow* pWnd, int id) {
    wxWindow* control = Control(pWnd, id, kButtonGetCheck);
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        switch (box->Get3StateValue()) {
            case wxCHK_UNCHECKED: return 0;
            case wxCHK_CHECKED: return 1;
            case wxCHK_UNDETERMINED: return 2;
        }
    }
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) return radio->GetValue() ? 1 : 0;
    throw BadDlgItem(kButtonGetCheck);
}

bool ButtonGetCheck(wxWindow* pWnd, int id) { return ButtonGetCheckState(pWnd, id) != 0; }

void EditSetText(wxWindow* pDlg, int id, std::wstring text) {
    SetWindowText(Control(pDlg, id, "In DV::EditSetText(CDialog* pDlg,int id,std::wstring text)"), text);
}

std::wstring EditGetText(wxWindow* pWnd, int id) {
    return GetWindowText(Control(pWnd, id, "In DV::EditGetText(CWnd* pWnd,int id)"));
}

void EditSetReadOnly(wxWindow* pWnd, int id, bool readOnly) {
    ControlOf<wxTextEntry>(pWnd, id, "In DV::EditSetReadOnly(CWnd* pWnd,int id,bool readOnly) to pW")
        ->SetEditable(!readOnly);
}

void WndSetEnabled(wxWindow* pWnd, int id, bool enabled) {
    Control(pWnd, id, "In DV::WndSetEnabled(CWnd* pWnd,int id,bool enabled)")->Enable(enabled);
}

void ButtonSetVisible(wxWindow* pWnd, int id, bool visible) {
    Control(pWnd, id, "In DV::ButtonSetVisible(CWnd* pWnd,int id,bool visible) to pW")->Show(visible);
}

void EditSetVisible(wxWindow* pWnd, int id, bool visible) {
    Control(pWnd, id, "In DV::EditSetVisible(CWnd* pWnd,int id,bool visible)")->Show(visible);
}

}  // namespace Dravenco
