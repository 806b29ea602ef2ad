/*
 * Turns pointer, wheel and key events into a status text or a new index window on the time axis.
 * The handlers first take the busy guard that drawing and printing share, leave if it was held,
 * and give it back at the end. The zoom methods choose sample indices in the event's own region,
 * apply them to its parent and mark the graph for redrawing.
 */
#include "views/GphEvent.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "views/GphView.h"
#include "views/GphViewImpl.h"
#include "views/GraphPlot.h"

namespace Dravenco {

double ZoomUnit() {
    static const double unit = 1.0 / std::sqrt(std::sqrt(2.0));
    return unit;
}

GphView* GphEvent::Graph() const { return dynamic_cast<GphView*>(GetParent()); }

bool GphEvent::ExchangeBusy(bool value) {
    GphView* graph = Graph();
    if (!graph) return false;
    // False without a region lets the handler go on; ReadOut then gives an empty text and the zoom
    // methods return.
    if (!graph->GetRegion() && value) return false;
    return graph->Graph().ExchangeBusy(value);
}

void GphEvent::OnMouseMove(int, wxPoint point) {
    if (ExchangeBusy(true)) return;
    if (GphView* graph = Graph()) graph->Graph().SetStatusText(ReadOut(point.x, point.y));
    ExchangeBusy(false);
}

bool GphEvent::OnMouseWheel(int, short delta, wxPoint) {
    if (ExchangeBusy(true)) return false;
    // One notch of 120 gives about 0.84 and widens the window; four give a half. The other
    // direction narrows it by 2 whatever the delta.
    ZoomByFactor(delta > 0 ? std::pow(ZoomUnit(), std::min(10, delta / wheelNotch)) : 2.0);
    ExchangeBusy(false);
    return true;
}

void GphEvent::OnKeyDown(unsigned character, unsigned repeatCount, unsigned) {
    if (ExchangeBusy(true)) return;
    if (character == keyShowAll) ShowAllSamples();
    else if (character == keyPlus) ZoomByFactor(2.0);
    else if (character == keyMinus) ZoomByFactor(std::pow(ZoomUnit(), std::min(10u, repeatCount)));
    ExchangeBusy(false);
}

long GphEvent::PixelToX(int x, int) const {
    const PlotRegion* region = GetRegion();
    return region ? static_cast<long>(region->PixelToWorldX(x)) : 0;
}

std::wstring GphEvent::ReadOut(int x, int y) const {
    const PlotRegion* region = GetRegion();
    if (!region) return {};
    const long xw = PixelToX(x, y);
    // Found in this row and used for the others too, since BuildSeries gives the rows the same
    // times.
    const size_t i = NearestIndex(region, xw);
    std::wostringstream text;
    text << L"(" << x << L"," << y << L")(" << XAt(region, i) << L"s,nr." << i << L"," << YAt(region, i) << L")";
    const GphView* graph = Graph();
    const PlotRegion* parent = region->GetParent();
    if (!graph || !parent) return {};
    text << L"(" << graph->Graph().DateText(time_t{graph->Graph().from_} + xw);
    for (size_t j = 0; j < parent->GetNChildren(); ++j) {
        const PlotRegion* row = parent->GetChild(j);
        text << L"," << row->Axis().leftLabel.text << L"=" << YAt(row, i);
    }
    text << L")";
    return text.str();
}

void GphEvent::ZoomByFactor(double factor) {
    GphView* graph = Graph();
    PlotRegion* region = GetRegion();
    if (!graph || !region || !region->GetParent()) return;
    const Extent limits = region->Axis().limits;
    const long centre = factor > 1 ? PixelToX(GetLeftLastPos().x, GetLeftLastPos().y)
                                   : static_cast<long>((limits.xMin + limits.xMax) / 2.0);
    const size_t i0 = NearestIndex(region, static_cast<long>(limits.xMin));
    const size_t i1 = NearestIndex(region, static_cast<long>(limits.xMax));
    if (i1 == i0 + 1 && factor >= 1) return;  // two samples are the narrowest window
    if (i0 == 0 && i1 + 1 == PointCount(region) && factor <= 1) return;  // all shown
    // In seconds: a window from 0 to 400 and a factor of 2 give 100, so 100 to 300 about a centre
    // of 200.
    const long half = static_cast<long>((limits.xMax - limits.xMin) / (2.0 * factor));
    size_t j0 = NearestIndex(region, centre - half), j1 = NearestIndex(region, centre + half);
    // A window of one sample, or one that did not change, takes in one more: before it, or after
    // it when it starts at index 0.
    if (j1 == j0 || (j0 == i0 && j1 == i1)) j0 > 0 ? --j0 : ++j1;
    SetIndexWindow(*region->GetParent(), j0, j1, true);
    graph->SetDirty();
}

void GphEvent::ShowAllSamples() {
    GphView* graph = Graph();
    PlotRegion* region = GetRegion();
    if (!graph || !region || !region->GetParent()) return;
    const unsigned count = PointCount(region);
    // Without samples, count - 1 would wrap round.
    SetIndexWindow(*region->GetParent(), 0, count ? count - 1 : 0, true);
    region->GetParent()->ZoomAll(true);
    graph->SetDirty();
}

}  // namespace Dravenco
