#pragma once
// The menus, built in code with the program's command ids: the main frame's
// own menu (no document open) and the document menu of the child frames.
#include <string>

#include <wx/menu.h>

namespace Dravenco {

struct BuiltMenu {
    wxMenuBar* bar;
    wxMenu* file;  // where the recent-file list goes
};

BuiltMenu BuildMainMenu();
BuiltMenu BuildDocumentMenu();

// Sets a popup's label by position; a text longer than 100 characters is cut.
void SetMenuItemText(wxMenuBar& bar, size_t position, const std::wstring& text);
// Relabels the items the frames label (those the document's state handlers do
// not) with their dictionary texts.
void RelabelMenuItems(wxMenuBar& bar);
// The text with the shortcut of the item's current label, unless the text
// brings one of its own.
wxString LabelKeepingShortcut(const std::wstring& text, const wxString& current);
// A command's name where no menu shows it (a toolbar button's tooltip, the
// title of the window it opens): the dictionary's label of the command, without
// the accelerator mark and the dots that announce a dialog.
std::wstring CommandNameOf(const std::wstring& token);

}  // namespace Dravenco
