#pragma once
// The frame that hosts a window: its nearest frame up the parents, not the
// top-level window. In the program a view lives in a tabbed child frame that
// is no top-level window, and its caption, status text and closing belong to
// that frame.
#include <wx/frame.h>

namespace Dravenco {

wxFrame* HostFrame(wxWindow* window);

}  // namespace Dravenco
