// A year of minute samples (525,600) of five parameters drawn as one frame of
// the graph into a 1600 x 1000 off-screen bitmap: stacked rows with their
// backgrounds, grids, numbers, labels and time axis, each line reduced to a
// min/max pair per pixel column. Against it, the bare drawing of the already
// reduced points alone into the same bitmap. The frame may cost at most twice
// the bare drawing.
// Usage: graph_draw_bench [--samples N] [--runs R]
//
// Needs a display for the toolkit (the bitmap itself is off-screen). The two
// run in turns, so that other work on the machine touches both alike; the
// median of the runs counts, with the spread printed beside it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "bench/BenchSupport.h"
#include "platform/plot/Decimate.h"
#include "platform/plot/PlotDraw.h"

using namespace Dravenco;

namespace {

constexpr double target = 2.0;
constexpr int width = 1600, height = 1000;
constexpr int rows = 5;

std::wstring FiveRows() {
    return L"<layout> <matrix nrows=\"5\"  ypos=\"1.0 0.8101 0.6202 0.4303 0.2404  0\"> <child index=\"1\"> "
           L"<matrix ncols=\"1\"  xpos=\"0 1\"/> </child> </matrix> </layout>";
}

// Cold-room temperatures: a daily swing, defrosts every six hours, noise.
std::shared_ptr<PlotRegion> YearPlot(long samples) {
    auto all = std::make_shared<PlotRegion>(L"Dravel Plot");
    all->Layout(FiveRows());
    unsigned seed = 12345;
    for (int r = 0; r < rows; ++r) {
        PlotRegion& row = *all->GetChild(r);
        row.Background() = {{1, 1, 0.6f, 1}, {1, 1, 0.8f, 1}, 0};
        PlotAxis& axis = row.Axis();
        axis.background = {{0.8f, 0.8f, 1, 1}, {1, 0.8f, 0.8f, 1}, 90};
        axis.timeLabels = true;
        axis.timeOrigin = 1451606400;
        axis.leftLabel.text = L"Parameter " + std::to_wstring(r + 1);
        axis.title.text = L"Cold room 1 from 2016-01-01 00:00:00 to 2016-12-31 23:59:00";
        axis.title.visible = r == 0;
        axis.bottomNumbers.visible = axis.bottomLabel.visible = r == rows - 1;
        axis.bottomLabel.text = L"Time";
        axis.bottomNumbers.angle = 10;
        auto line = std::make_unique<PlotLine>();
        line->x.reserve(samples);
        line->y.reserve(samples);
        for (long i = 0; i < samples; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double noise = ((seed >> 16) & 0x7fff) / 32768.0 - 0.5;
            line->x.push_back(60 * i);
            line->y.push_back(-18 + 3 * r + 2 * std::sin(i * 2 * M_PI / 1440) + ((i % 360) < 20 ? 8 : 0) + noise);
        }
        line->colour = {0, 0, 0, 1};
        line->width = 1;
        row.SetLine(std::move(line));
    }
    all->ZoomAll(true);
    return all;
}

template <typename Draw>
double Once(wxBitmap& bitmap, Draw draw) {
    return Bench::Milliseconds([&] {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        draw(*gc);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const Bench::Conditions conditions;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--samples", {525600, 9});
    const long samples = flags.size, runs = flags.runs;
    wxApp::SetInstance(new wxApp());
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "graph_draw_bench: the toolkit needs a display\n");
        return 1;
    }
    {
        const std::shared_ptr<PlotRegion> plot = YearPlot(samples);
        wxBitmap bitmap(width, height, 24);
        const auto drawFrame = [&](wxGraphicsContext& gc) { DrawPlot(gc, *plot, {0, 0, width, height}); };
        Once(bitmap, drawFrame);  // lays the rows out
        // The points the frame drew, reduced once beforehand, in pixels.
        std::vector<std::vector<wxPoint2DDouble>> reduced;
        for (int r = 0; r < rows; ++r) {
            const PlotRegion& row = *plot->GetChild(r);
            const Extent e = row.Axis().limits;
            std::vector<wxPoint2DDouble> pixels;
            for (const WorldPoint& p : MinMaxPerColumn(row.Line()->x, row.Line()->y, e.xMin, e.xMax,
                                                       row.PlotArea().width))
                pixels.emplace_back(row.WorldToPixelX(p.x), row.WorldToPixelY(p.y));
            reduced.push_back(std::move(pixels));
        }
        const auto drawBare = [&](wxGraphicsContext& gc) {
            gc.SetPen(wxPen(*wxBLACK, 1));
            for (int r = 0; r < rows; ++r) StrokePolyline(gc, reduced[r], plot->GetChild(r)->PlotArea().width);
        };
        // In turns, so that other work on the machine touches both alike.
        std::vector<double> frameTimes, bareTimes;
        for (long run = 0; run < runs; ++run) {
            frameTimes.push_back(Once(bitmap, drawFrame));
            bareTimes.push_back(Once(bitmap, drawBare));
        }
        size_t points = 0;
        for (const auto& pixels : reduced) points += pixels.size();
        const Bench::Spread frame = Bench::SpreadOf(frameTimes), bare = Bench::SpreadOf(bareTimes);
        const double ratio = frame.median / bare.median;
        std::printf("graph frame of %d x %ld samples into %dx%d: %s\n", rows, samples, width, height,
                    Bench::SpreadText(frame, " ms").c_str());
        std::printf("bare drawing of the %zu reduced points: %s\n", points, Bench::SpreadText(bare, " ms").c_str());
        std::printf("frame / bare drawing, medians: %.2f (target at most %.1f): %s\n", ratio, target,
                    Bench::Verdict(ratio, target));
        conditions.Print("no file read; drawn off-screen on the display's toolkit", runs);
    }
    wxEntryCleanup();
    return 0;
}
