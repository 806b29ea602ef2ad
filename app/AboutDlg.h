#pragma once
#include <wx/window.h>

namespace Dravenco {

// "About DV Monitor": the splash picture, the program's name and version.
void ShowAboutDlg(wxWindow* parent);

}  // namespace Dravenco
