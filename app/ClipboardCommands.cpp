/*
 * Routes the three edit commands to the text entry that has the focus, looked up anew on each
 * call, so no state is kept between calls.
 */
#include "app/ClipboardCommands.h"

#include <wx/textentry.h>
#include <wx/window.h>

#include "app/CommandIds.h"

namespace Dravenco {
namespace {

// Null when nothing has the focus and also when the focused window is no text entry; the callers
// treat both alike.
wxTextEntry* FocusedText() { return dynamic_cast<wxTextEntry*>(wxWindow::FindFocus()); }

}  // namespace

std::optional<bool> ClipboardCommandPossible(int programId) {
    const wxTextEntry* text = FocusedText();
    switch (programId) {
        case Cmd::EditCut: return text && text->CanCut();
        case Cmd::EditCopy: return text && text->CanCopy();
        case Cmd::EditPaste: return text && text->CanPaste();
        default: return std::nullopt;
    }
}

bool RunClipboardCommand(int programId) {
    wxTextEntry* text = FocusedText();
    // True means that the command is one of the three, even if no text field was there to act on.
    switch (programId) {
        case Cmd::EditCut: if (text) text->Cut(); return true;
        case Cmd::EditCopy: if (text) text->Copy(); return true;
        case Cmd::EditPaste: if (text) text->Paste(); return true;
        default: return false;
    }
}

void BindClipboardCommands(wxFrame& frame) {
    for (int id : {Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste}) {
        frame.Bind(wxEVT_MENU, [id](wxCommandEvent&) { RunClipboardCommand(id); }, WxId(id));
        // The optional is read without a test because each id bound here is one that
        // ClipboardCommandPossible gives a value for.
        frame.Bind(wxEVT_UPDATE_UI, [id](wxUpdateUIEvent& event) { event.Enable(*ClipboardCommandPossible(id)); },
                   WxId(id));
    }
}

}  // namespace Dravenco
