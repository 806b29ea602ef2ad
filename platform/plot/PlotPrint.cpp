/*
 * Draws the plot into a white bitmap at a fixed resolution, then scales that bitmap onto the page
 * inside the margins.
 */
#include "platform/plot/PlotPrint.h"

#include <algorithm>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "platform/plot/PlotDraw.h"

namespace Dravenco {

PlotRect PrintArea(wxSize page, wxRealPoint ppi, const PlotMargins& margins) {
    // A page 2550 pixels wide at 300 per inch with 1 inch margins leaves 6.5 inches, or 975 bitmap
    // pixels. Oversized margins give 0, which PrintPlot refuses.
    const double inchesWide = double(page.x) / std::max(1.0, ppi.x) - margins.left - margins.right;
    const double inchesHigh = double(page.y) / std::max(1.0, ppi.y) - margins.top - margins.bottom;
    return {0, 0, std::max(0, int(inchesWide * plotPrintDpi)), std::max(0, int(inchesHigh * plotPrintDpi))};
}

bool PrintPlot(wxDC& dc, PlotRegion& region, const PlotMargins& margins, wxRealPoint ppi) {
    const PlotRect area = PrintArea(dc.GetSize(), ppi, margins);
    if (area.width < 16 || area.height < 16) return false;
    wxBitmap bitmap(area.width, area.height, 24);
    if (!bitmap.IsOk()) return false;
    {
        // The block ends the graphics context first, then the memory context, so the bitmap is
        // released before it is drawn.
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(memory));
        if (!gc) return false;
        DrawPlot(*gc, region, area);
    }
    const double scaleX = ppi.x / plotPrintDpi, scaleY = ppi.y / plotPrintDpi;
    double oldX = 1, oldY = 1;
    dc.GetUserScale(&oldX, &oldY);
    dc.SetUserScale(scaleX, scaleY);
    // The position is in bitmap pixels, since the user scale enlarges it too: at 600 per inch both
    // grow fourfold.
    dc.DrawBitmap(bitmap, int(margins.left * plotPrintDpi), int(margins.top * plotPrintDpi));
    dc.SetUserScale(oldX, oldY);
    return true;
}

}  // namespace Dravenco
