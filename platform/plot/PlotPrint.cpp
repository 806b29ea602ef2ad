#include "platform/plot/PlotPrint.h"

#include <algorithm>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "platform/plot/PlotDraw.h"

namespace Dravenco {

PlotRect PrintArea(wxDC& dc, const PlotMargins& margins) {
    const wxSize ppi = dc.GetPPI();
    const wxSize page = dc.GetSize();
    const double inchesWide = double(page.x) / std::max(1, ppi.x) - margins.left - margins.right;
    const double inchesHigh = double(page.y) / std::max(1, ppi.y) - margins.top - margins.bottom;
    return {0, 0, std::max(0, int(inchesWide * plotPrintDpi)), std::max(0, int(inchesHigh * plotPrintDpi))};
}

bool PrintPlot(wxDC& dc, PlotRegion& region, const PlotMargins& margins) {
    const PlotRect area = PrintArea(dc, margins);
    if (area.width < 16 || area.height < 16) return false;
    wxBitmap bitmap(area.width, area.height, 24);
    if (!bitmap.IsOk()) return false;
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(memory));
        if (!gc) return false;
        DrawPlot(*gc, region, area);
    }
    const wxSize ppi = dc.GetPPI();
    const double scaleX = double(ppi.x) / plotPrintDpi, scaleY = double(ppi.y) / plotPrintDpi;
    double oldX = 1, oldY = 1;
    dc.GetUserScale(&oldX, &oldY);
    dc.SetUserScale(scaleX, scaleY);
    dc.DrawBitmap(bitmap, int(margins.left * plotPrintDpi), int(margins.top * plotPrintDpi));
    dc.SetUserScale(oldX, oldY);
    return true;
}

}  // namespace Dravenco
