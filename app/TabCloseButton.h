#pragma once
// A child frame's tab: its close control and its place. The toolkit's tabbed
// frame gives its tabs a title only; the desktop's way to close a tab is a
// button on it.
#include <wx/mdi.h>

namespace Dravenco {

// Makes the frame's tab show its title and a close button, which closes the
// frame as the operator's Close does. The tab's title is reset by every
// change of the frame's title, so call it again after each.
void PutCloseButtonOnTab(wxMDIChildFrame& frame, const wxString& tooltip);
// Where the frame's close button is on the screen; empty when its tab has none.
wxRect TabCloseButtonRect(wxMDIChildFrame& frame);
// The place of the frame's tab from the left, -1 when the frame is no tab;
// a move puts the tab at that place (the last one for a place past the end).
int TabPlace(wxMDIChildFrame& frame);
void MoveTab(wxMDIChildFrame& frame, int place);

}  // namespace Dravenco
