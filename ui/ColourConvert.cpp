#include "ui/ColourConvert.h"

namespace Dravenco {

CPGLColor ColorRefToPGL(COLORREF colour) {
    return {RedOf(colour) / 255.0f, GreenOf(colour) / 255.0f, BlueOf(colour) / 255.0f, 1.0f};
}

wxColour ToWxColour(COLORREF colour) { return wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

COLORREF FromWxColour(const wxColour& colour) { return MakeColorRef(colour.Red(), colour.Green(), colour.Blue()); }

}  // namespace Dravenco
