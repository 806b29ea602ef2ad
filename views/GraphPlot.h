#pragma once
// The plot of a graph as the graph view builds it: the layout text of its
// rows, the sample accessors over a row's line and the sample-index window
// all rows show.
#include <cstddef>
#include <string>

#include "comm/LogSeries.h"
#include "platform/plot/PlotModel.h"

namespace Dravenco {

// One row per series, from 1.0 down to 0; the bottom row also takes the
// last 5 %, where the time axis is. At least one row.
std::wstring LayoutText(const LogSeries& series);

// Over the region's line; 0 for a region without one.
unsigned PointCount(const PlotRegion* region);
long XAt(const PlotRegion* region, size_t i);  // sample min(i, count - 1)
double YAt(const PlotRegion* region, size_t i);
// The sample nearest to x by binary search: a tie keeps the later index,
// beyond the end the last.
size_t NearestIndex(const PlotRegion* region, long x);

// The row (and with recurse its children) shows samples i0..i1; a window of
// one sample is widened to two.
void SetIndexWindow(PlotRegion& region, size_t i0, size_t i1, bool recurse);

}  // namespace Dravenco
