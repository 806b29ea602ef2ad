#pragma once
// A form on a printed page under its title: its labels, values and tick
// boxes drawn where the screen shows them, at the size they have on the screen, made smaller
// only where the form would not fit the printable area. The buttons are
// commands, not content, and are left out.
#include <string>

#include <wx/dc.h>
#include <wx/window.h>

#include "ui/PrinterMargins.h"

namespace Dravenco {

// False when the page has no room inside the margins.
bool PrintForm(wxDC& dc, wxWindow& form, wxSize formSize, const std::wstring& title,
               const PrintedPaper& paper);

}  // namespace Dravenco
