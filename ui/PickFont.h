#pragma once
// The standard font dialog over a font object and a text colour.
#include <wx/font.h>

#include "core/ConstColours.h"

namespace Dravenco {

// Starts from `start` and `startColour`; on OK the target becomes the chosen
// font and the chosen colour goes to `chosenColour` when given. False, with
// nothing changed, when the user cancelled.
bool PickFont(wxFont& target, const wxFont& start, COLORREF startColour, COLORREF* chosenColour);

}  // namespace Dravenco
