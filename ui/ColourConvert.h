#pragma once
// The program's plain colour values turned into the plotting layer's and the
// GUI library's colours.
#include <wx/colour.h>

#include "core/ConstColours.h"

namespace Dravenco {

CPGLColor ColorRefToPGL(COLORREF colour);  // each channel byte / 255, opaque
wxColour ToWxColour(COLORREF colour);
COLORREF FromWxColour(const wxColour& colour);

}  // namespace Dravenco
