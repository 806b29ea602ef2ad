#pragma once
// One control of a dialog template made as a wx control: buttons and check
// boxes (class 0x80), edits (0x81), statics (0x82) and combo boxes (0x85),
// with what their styles ask for.
#include <wx/checkbox.h>
#include <wx/gdicmn.h>

#include "editors/templates/InterfItem.h"

namespace Dravenco {

class DlgForm;

// Throws TemplateError for a class or a kind of control that is not made.
void CheckDlgItem(const InterfItem& item);
// The control, its place in pixels (checked as above).
wxWindow* CreateDlgItem(DlgForm* form, const InterfItem& item, const wxRect& pixels);

// A check box that the user cannot change when its template says so (the
// non-automatic kinds): a click comes back as a click and the box keeps the
// state the program gave it.
class DlgCheckBox : public wxCheckBox {
public:
    DlgCheckBox(wxWindow* parent, const InterfItem& item, const wxRect& pixels);
    bool UserToggles() const { return userToggles_; }

private:
    void OnClick(wxCommandEvent& event);

    bool userToggles_;
    wxCheckBoxState stateBeforeUser_ = wxCHK_UNCHECKED;
};

}  // namespace Dravenco
