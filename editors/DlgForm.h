#pragma once
// A dialog template realised as real controls: the form holds the controls,
// places them in dialog units of the template's font, and tells its host
// what happens to them as (control id, notification code): a click, an
// edit's change or focus loss, a combo box's selection or focus loss. Enter
// stands for the default button (IDOK when no button is the default) and
// Escape for IDCANCEL, as in any dialog.
#include <functional>
#include <span>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "editors/templates/InterfWin.h"

namespace Dravenco {

// (control or command id, notification code, extra pointer) → handled.
using CommandRoute = std::function<bool(unsigned id, int code, void* extra)>;

class DlgForm : public wxScrolled<wxPanel> {
public:
    // The container item gives the form's place, size, font and scroll bars
    // (its caption belongs to a dialog around the form); the controls follow
    // in template order, which is their tab order. A control of a class or
    // kind that the realiser does not make throws TemplateError.
    DlgForm(wxWindow* parent, const InterfWin& win, CommandRoute route);

    // What the host answers; false when there is no host or it does not handle it.
    bool OnCmdMsg(unsigned id, int code, void* extra = nullptr);

    wxSize BaseUnits() const { return baseUnits_; }
    // The container's size in pixels: the form's size, and what its scroll bars scroll over.
    wxSize ContentSize() const { return contentSize_; }
    // The content grown by this much, when its controls were moved to fit their texts.
    void GrowContent(wxSize by);

private:
    void Notify(wxCommandEvent& event, int code);
    void OnCharHook(wxKeyEvent& event);

    CommandRoute route_;
    wxSize baseUnits_;
    wxSize contentSize_;
    bool scrolls_ = false;
    int defaultId_;
};

// The form of a view: the template's bytes realised inside `parent`.
// Throws TemplateError for bytes that are no template.
DlgForm* CreateDlgIndirect(std::span<const unsigned char> bytes, wxWindow* parent, CommandRoute route);

}  // namespace Dravenco
