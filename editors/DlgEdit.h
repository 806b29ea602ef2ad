#pragma once
// The edit of a realised form. A text the program puts in never counts as a
// change (no EN_CHANGE: only what the user types does), and the program's
// object attached to it (CEdit) sees its texts, notifications, context menu
// and menu commands first; when that object is a CEditSmart, the edit takes
// its colours from it after each of them.
#include <wx/textctrl.h>

#include "editors/templates/InterfItem.h"

namespace Dravenco {

class CEdit;
class DlgForm;

class DlgEdit : public wxTextCtrl {
public:
    DlgEdit(DlgForm* form, const InterfItem& item, const wxRect& pixels);
    ~DlgEdit() override;

    bool Attach(CEdit* edit);
    void Detach(CEdit* edit);
    CEdit* Attached() const { return attached_; }

    // The program's text, past the attached object.
    void SetTextPlainly(const wxString& text);
    bool WantsReturn() const { return wantsReturn_; }

protected:
    void DoSetValue(const wxString& value, int flags) override;

private:
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    // After each event: the colours of a CEditSmart.
    void RefreshColours();
    bool Reflect(int code);

    DlgForm* form_;
    CEdit* attached_ = nullptr;
    bool wantsReturn_;
};

}  // namespace Dravenco
