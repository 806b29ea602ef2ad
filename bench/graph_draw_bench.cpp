// A year of minute samples (525,600) of five parameters repainted as the
// program's graph window repaints: a real top-level window holding the plot's
// own canvas, 1600 x 1000 pixels, asked to paint and waited for until the
// display has drawn it (the canvas's paint: its buffered paint context, the
// clearing, the drawing context, stacked rows with their backgrounds, grids,
// numbers, labels and time axis, each line reduced to a min/max pair per pixel
// column). Against it, the bare StrokeLines of the same reduced points in the
// same window, painted and waited for the same way. The repaint may cost at
// most 1.5 times the bare drawing.
// Usage: graph_draw_bench [--samples N] [--runs R]
//
// Needs a display. The two run in turns, so that other work on the machine
// touches both alike; the median of the runs counts, with the spread printed
// beside it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include "bench/BenchSupport.h"
#include "platform/plot/Decimate.h"
#include "platform/plot/PlotCanvas.h"
#include "platform/plot/PlotDraw.h"

using namespace Dravenco;

namespace {

constexpr double target = 1.5;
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

// The bare drawing: each row's reduced points stroked, nothing else.
class BareCanvas : public wxWindow {
public:
    BareCanvas(wxWindow* parent, const std::vector<std::vector<wxPoint2DDouble>>& rows, const PlotRegion& plot)
        : wxWindow(parent, wxID_ANY), rows_(rows), plot_(plot) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
            gc->SetPen(wxPen(*wxBLACK, 1));
            for (size_t r = 0; r < rows_.size(); ++r) StrokePolyline(*gc, rows_[r], plot_.GetChild(r)->PlotArea().width);
        });
    }

private:
    const std::vector<std::vector<wxPoint2DDouble>>& rows_;
    const PlotRegion& plot_;
};

// Counts the window's paints; its own paint handler runs after this one.
struct PaintCount {
    explicit PaintCount(wxWindow& window) {
        window.Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
    }
    long paints = 0;
};

// Until the window has been painted once: shown, mapped and exposed.
bool FirstPaint(const PaintCount& count) {
    for (int i = 0; i < 1000 && count.paints == 0; ++i) {
        wxTheApp->Yield(true);
        gdk_display_sync(gdk_display_get_default());
        wxMilliSleep(5);
    }
    return count.paints > 0;
}

// One paint of the window, from the request until the display has drawn it;
// negative when no paint came.
double Repaint(wxWindow& window, const PaintCount& count) {
    const long before = count.paints;
    const double ms = Bench::Milliseconds([&] {
        window.Refresh(false);
        window.Update();
        gdk_display_sync(gdk_display_get_default());
    });
    return count.paints == before + 1 ? ms : -1;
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
    bool painted = true;
    {
        const std::shared_ptr<PlotRegion> plot = YearPlot(samples);
        // The graph's window and the bare drawing's, side by side.
        auto* graphFrame = new wxFrame(nullptr, wxID_ANY, L"graph", wxPoint(0, 0));
        auto* canvas = new PlotCanvas(graphFrame);
        const PaintCount canvasPaints(*canvas);
        canvas->SetRegion(plot);
        graphFrame->SetClientSize(width, height);
        graphFrame->Show();
        painted = FirstPaint(canvasPaints);  // lays the rows out
        // The points the repaint drew, reduced once beforehand, in pixels.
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
        auto* bareFrame = new wxFrame(nullptr, wxID_ANY, L"bare", wxPoint(width, 0));
        auto* bare = new BareCanvas(bareFrame, reduced, *plot);
        const PaintCount barePaints(*bare);
        bareFrame->SetClientSize(width, height);
        bareFrame->Show();
        painted = FirstPaint(barePaints) && painted;
        // In turns, so that other work on the machine touches both alike.
        std::vector<double> repaintTimes, bareTimes;
        for (long run = 0; run < runs && painted; ++run) {
            repaintTimes.push_back(Repaint(*canvas, canvasPaints));
            bareTimes.push_back(Repaint(*bare, barePaints));
            painted = repaintTimes.back() >= 0 && bareTimes.back() >= 0;
        }
        size_t points = 0;
        for (const auto& pixels : reduced) points += pixels.size();
        const Bench::Spread repaint = Bench::SpreadOf(repaintTimes), stroke = Bench::SpreadOf(bareTimes);
        const double ratio = repaint.median / stroke.median;
        std::printf("graph window of %d x %ld samples, %dx%d, repainted: %s\n", rows, samples, width, height,
                    Bench::SpreadText(repaint, " ms").c_str());
        std::printf("bare StrokeLines of the %zu reduced points in a window of the same size: %s\n", points,
                    Bench::SpreadText(stroke, " ms").c_str());
        std::printf("repaint / bare drawing, medians: %.2f (target at most %.1f): %s\n", ratio, target,
                    Bench::Verdict(ratio, target));
        conditions.Print("no file read; painted in windows on the display, each paint waited for until drawn", runs);
        graphFrame->Destroy();
        bareFrame->Destroy();
    }
    wxEntryCleanup();
    if (!painted) {
        std::fprintf(stderr, "graph_draw_bench: a window was not painted when asked\n");
        return 1;
    }
    return 0;
}
