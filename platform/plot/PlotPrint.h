#pragma once
// A plot on a printed page: drawn into a bitmap of the printable area within
// the margins and put on the page, so that any printer context takes it (a
// PostScript file's as well as a system printer's).
#include <wx/dc.h>

#include "platform/plot/PlotModel.h"

namespace Dravenco {

struct PlotMargins {
    double left, right, top, bottom;  // inches
};

// The bitmap's pixels per inch: fine enough for thin lines on paper, small
// enough for a page to stay a few megabytes.
inline constexpr int plotPrintDpi = 150;

// The page area inside the margins, in pixels of the bitmap, for a context of
// `page` pixels at `pixelsPerInch` of paper.
PlotRect PrintArea(wxSize page, wxRealPoint pixelsPerInch, const PlotMargins& margins);

// Draws the region inside the margins of the page; false when there was no
// room or no bitmap could be made.
bool PrintPlot(wxDC& dc, PlotRegion& region, const PlotMargins& margins, wxRealPoint pixelsPerInch);

}  // namespace Dravenco
