#pragma once
// Dialog units: a quarter of the average character width and an eighth of
// the character height of a dialog's font.
#include <vector>

#include <wx/gdicmn.h>
#include <wx/window.h>

#include "editors/templates/InterfItem.h"

namespace Dravenco {

// The average width of the 52 ASCII letters, rounded, and the character
// height, in the window's own font (a form inside a view has another font
// than the window around it).
wxSize DialogBaseUnits(const wxWindow& window);
// value × base ÷ units, rounded half away from zero. -1 is a position like
// any other here: a form's buttons sit one unit above its top edge.
int DialogToPixels(int value, int base, int units);
// The four values taken as left, top, right and bottom: x and width scale by
// the horizontal base unit, y and height by the vertical one.
InterfItem MapItemRect(const wxWindow* dialog, InterfItem item);
std::vector<InterfItem> MapItemsRect(const wxWindow* dialog, std::vector<InterfItem> items);
wxRect ItemPixelRect(const InterfItem& item, wxSize baseUnits);

}  // namespace Dravenco
