#pragma once
// Cut, Copy and Paste of the menus and the toolbar: they act on the text
// field that has the focus (an instrument's value, an option's text), and
// are offered only while there is one that can take them.
#include <optional>

#include <wx/frame.h>

namespace Dravenco {

// Whether the command can act now; none for a command that is not one of the three.
std::optional<bool> ClipboardCommandPossible(int programId);
// True when the command was one of the three.
bool RunClipboardCommand(int programId);

// The three commands and their states on the frame.
void BindClipboardCommands(wxFrame& frame);

}  // namespace Dravenco
