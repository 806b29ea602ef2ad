/*
 * Lays out one plot row per logged series and fits the rows to a window of samples. LayoutText
 * gives the row positions as text. The accessors read a row's line and answer 0 when it has no
 * samples, and SetIndexWindow uses XAt to turn sample indexes into an axis range before it zooms.
 */
#include "views/GraphPlot.h"

#include <algorithm>
#include <cstdio>

namespace Dravenco {

std::wstring LayoutText(const LogSeries& series) {
    const size_t n = std::max<size_t>(1, series.values.size());
    // The single-precision 0.05 makes the step of two rows 4749, not 4750.
    const int step = static_cast<int>((1.0 - double(0.05f)) * 10000.0 / double(n));
    std::wstring text = L"<layout> <matrix nrows=\"" + std::to_wstring(n) + L"\"  ypos=\"";
    // Row tops count down in ten-thousandths: three series give a step of 3166 and the tops 1.0,
    // 0.6834 and 0.3668.
    int k = 10000;
    for (size_t i = 0; i < n; ++i, k -= step) {
        if (i == 0) {
            text += L"1.0 ";
            continue;
        }
        wchar_t digits[16];
        std::swprintf(digits, std::size(digits), L"0.%04d ", k);
        text += digits;
    }
    return text + L" 0\"> <child index=\"1\"> <matrix ncols=\"1\"  xpos=\"0 1\"/> </child> </matrix> </layout>";
}

unsigned PointCount(const PlotRegion* region) {
    return region && region->Line() ? static_cast<unsigned>(region->Line()->PointCount()) : 0;
}

long XAt(const PlotRegion* region, size_t i) {
    const unsigned count = PointCount(region);
    return count ? region->Line()->x[std::min<size_t>(i, count - 1)] : 0;
}

double YAt(const PlotRegion* region, size_t i) {
    const unsigned count = PointCount(region);
    return count ? region->Line()->y[std::min<size_t>(i, count - 1)] : 0.0;
}

size_t NearestIndex(const PlotRegion* region, long x) {
    if (!PointCount(region)) return 0;
    const std::vector<long>& xs = region->Line()->x;
    // Needs x in ascending order. With samples at 10 and 20, x = 14 steps back to index 0, while
    // 15 is a tie and stays at 1.
    size_t j = std::lower_bound(xs.begin(), xs.end(), x) - xs.begin();
    if (j == xs.size()) return j - 1;
    if (j > 0 && x - xs[j - 1] < xs[j] - x) --j;
    return j;
}

void SetIndexWindow(PlotRegion& region, size_t i0, size_t i1, bool recurse) {
    if (PlotLine* line = region.Line(); !line || line->PointCount() == 0) {
        region.ZoomAll(false);
    } else {
        // Index 0 widens to 0..1 and index 5 to 4..5. Clamping comes after this, so a line with a
        // single sample still gives a valid range.
        if (i0 == i1) i0 > 0 ? --i0 : ++i1;
        const size_t last = line->PointCount() - 1;
        const size_t a = std::min(i0, last), b = std::min(i1, last);
        const auto [low, high] = std::minmax_element(line->y.begin() + a, line->y.begin() + b + 1);
        const Extent extent{double(XAt(&region, a)), double(XAt(&region, b)), *low, *high};
        line->extent = extent;
        PlotAxis& axis = region.Axis();
        // The lower limits keep the grid step above zero when the samples share one value.
        axis.xGridStep = std::max((extent.xMax - extent.xMin) / 5, 1.0);
        axis.yGridStep = std::max((extent.yMax - extent.yMin) / 5, 0.1);
        region.ZoomRegion(extent);
    }
    if (recurse)
        for (size_t c = 0; c < region.GetNChildren(); ++c) SetIndexWindow(*region.GetChild(c), i0, i1, true);
}

}  // namespace Dravenco
