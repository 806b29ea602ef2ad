/*
 * Climbs from the window itself through its parents; null when no wxFrame is met.
 */
#include "ui/HostFrame.h"

namespace Dravenco {

wxFrame* HostFrame(wxWindow* window) {
    for (; window; window = window->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(window)) return frame;
    return nullptr;
}

}  // namespace Dravenco
