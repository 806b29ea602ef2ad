/*
 * Builds modal password forms from a small table of rows and copies the typed texts out only on
 * OK. Both openers hand their layout and the addresses of the caller's strings to one shared
 * routine, which pairs row and string by index. Nothing is compared or validated on the way, so
 * the caller gets the texts as typed, empty ones included.
 */
#include "app/PasswordDlgs.h"

#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CommandIds.h"
#include "core/Dictionary.h"
#include "ui/StringClass.h"

namespace Dravenco {
namespace {

struct PasswordField {
    int editId;
    int labelId;
    const wchar_t* labelToken;
    int y;        // dialog units
    int labelWidth;
};

// A dialog of password edits placed in dialog units, with OK and Cancel on the right.
bool ShowPasswordForm(wxWindow* parent, wxSize size, int editX, int buttonX,
                      const std::vector<PasswordField>& fields, std::vector<std::wstring*> texts) {
    wxDialog dialog(parent, wxID_ANY, wxString());
    // Dialog units follow the dialog's font, so the layout scales with it.
    const auto place = [&dialog](int x, int y) { return dialog.ConvertDialogToPixels(wxPoint(x, y)); };
    const auto extent = [&dialog](int w, int h) { return dialog.ConvertDialogToPixels(wxSize(w, h)); };
    dialog.SetClientSize(extent(size.x, size.y));
    std::vector<wxTextCtrl*> edits;
    for (const PasswordField& field : fields) {
        new wxStaticText(&dialog, Cmd::WxId(field.labelId), WStrToCString(Translate(field.labelToken)), place(7, field.y),
                         extent(field.labelWidth, 10));
        edits.push_back(new wxTextCtrl(&dialog, field.editId, wxString(), place(editX, field.y), extent(44, 12),
                                       wxTE_PASSWORD));
    }
    auto* ok = new wxButton(&dialog, wxID_OK, WStrToCString(Translate(L"CTW_OK")), place(buttonX, 7), extent(50, 14));
    new wxButton(&dialog, wxID_CANCEL, WStrToCString(Translate(L"CTW_Cancel")), place(buttonX, 24), extent(50, 14));
    ok->SetDefault();
    // Needs at least one field: front() of an empty vector is undefined.
    edits.front()->SetFocus();
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK) return false;
    // The edits are the dialog's children and die with it, so their texts are copied before
    // returning. There must be a string for each field, in the same order.
    for (size_t i = 0; i < edits.size(); ++i) *texts[i] = CStringToWStr(edits[i]->GetValue());
    return true;
}

}  // namespace

bool ShowDlgPassword(wxWindow* parent, std::wstring& typed) {
    return ShowPasswordForm(parent, {187, 45}, 53, 130, {{1216, 32845, L"CTW_ID_PASSWORD", 7, 40}}, {&typed});
}

bool ShowDlgNewPass(wxWindow* parent, std::wstring& oldPassword, std::wstring& newPassword,
                    std::wstring& confirmation) {
    // Labels end at 7 + 96 = 103, just left of the edits at 105.
    return ShowPasswordForm(parent, {245, 65}, 105, 174,
                            {{1213, 32846, L"CTW_ID_OLD_PASSWORD", 7, 96},
                             {1214, 32847, L"CTW_ID_NEW_PASSWORD", 27, 96},
                             {1215, 32848, L"CTW_ID_CONFIRM_PASSWORD", 47, 96}},
                            {&oldPassword, &newPassword, &confirmation});
}

}  // namespace Dravenco
