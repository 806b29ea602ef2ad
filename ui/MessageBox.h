#pragma once
// Messages to the user in a modal box. The box goes through one replaceable
// function, so that code which tells the user something is tested without a
// box waiting for a click.
#include <functional>
#include <string>

#include <wx/window.h>

namespace Dravenco {

// (parent, text, caption, wxMessageBox style) → the wxMessageBox answer.
using MessageBoxFunction = std::function<int(wxWindow*, const std::wstring&, const std::wstring&, long)>;

int ShowMessageBox(wxWindow* parent, const std::wstring& text, const std::wstring& caption, long style);
// Returns the function in use before.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction box);

}  // namespace Dravenco
