#pragma once
// Drawing a plot with wxGraphicsContext: each row's background, its axis area,
// grid, numbers, labels and title, and its line reduced per pixel column.
// The drawing records each region's pixel geometry for the mouse.
#include <vector>

#include <wx/graphics.h>

#include "platform/plot/PlotModel.h"

namespace Dravenco {

// The region and its visible children into the rectangle of the context.
void DrawPlot(wxGraphicsContext& gc, PlotRegion& region, PlotRect rect);

// A line through pixel points with the context's pen. Lines denser than a
// point per pixel column are drawn without antialiasing: there it changes
// nothing one could see and costs the most.
void StrokePolyline(wxGraphicsContext& gc, const std::vector<wxPoint2DDouble>& points, int columns);

// Width and height in pixels of a text in its font.
wxSize PlotTextSize(wxGraphicsContext& gc, const PlotText& text);

}  // namespace Dravenco
