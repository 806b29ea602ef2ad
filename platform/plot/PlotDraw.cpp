#include "platform/plot/PlotDraw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <wx/font.h>
#include <wx/pen.h>

#include "core/NumberFormat.h"
#include "platform/plot/Decimate.h"

namespace Dravenco {
namespace {

constexpr int gap = 4;  // pixels between a text and what it labels

wxColour Colour(const PlotColour& c) {
    const auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return wxColour(byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha));
}

// Smaller texts cannot be read on a screen or on paper.
constexpr int smallestTextPixels = 9;

wxFont Font(const PlotFont& f) {
    wxFontInfo info(wxSize(0, std::max(smallestTextPixels, f.pixelHeight)));
    info.Bold(f.bold).Italic(f.italic);
    if (!f.face.empty()) info.FaceName(f.face);
    return wxFont(info);
}

// Fonts are made once per face, size and colour: making one is a good part
// of drawing a short text. Window thread only, like all drawing.
const wxGraphicsFont& GraphicsFont(const PlotFont& f, const PlotColour& c) {
    using Key = std::tuple<std::wstring, int, bool, bool, float, float, float, float>;
    static std::map<Key, wxGraphicsFont> made;
    const Key key{f.face, f.pixelHeight, f.bold, f.italic, c.red, c.green, c.blue, c.alpha};
    if (auto found = made.find(key); found != made.end()) return found->second;
    if (made.size() > 64) made.clear();
    return made[key] = wxGraphicsRenderer::GetDefaultRenderer()->CreateFont(Font(f), Colour(c));
}

void SetGradient(wxGraphicsContext& gc, const PlotGradient& g, const PlotRect& r) {
    const double radians = g.angle * M_PI / 180.0;
    const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
    const double dx = std::cos(radians) * r.width / 2.0, dy = std::sin(radians) * r.height / 2.0;
    gc.SetBrush(gc.CreateLinearGradientBrush(cx - dx, cy - dy, cx + dx, cy + dy, Colour(g.from), Colour(g.to)));
    gc.SetPen(*wxTRANSPARENT_PEN);
}

void FillGradient(wxGraphicsContext& gc, const PlotGradient& g, const PlotRect& r) {
    SetGradient(gc, g, r);
    gc.DrawRectangle(r.x, r.y, r.width, r.height);
}

// The gradient of the whole rectangle r around the hole: the four strips.
void FillGradient(wxGraphicsContext& gc, const PlotGradient& g, const PlotRect& r, const PlotRect& hole) {
    SetGradient(gc, g, r);
    gc.DrawRectangle(r.x, r.y, r.width, hole.y - r.y);
    gc.DrawRectangle(r.x, hole.y + hole.height, r.width, r.y + r.height - hole.y - hole.height);
    gc.DrawRectangle(r.x, hole.y, hole.x - r.x, hole.height);
    gc.DrawRectangle(hole.x + hole.width, hole.y, r.x + r.width - hole.x - hole.width, hole.height);
}

void Text(wxGraphicsContext& gc, const PlotText& t, const std::wstring& text, double x, double y, bool middle) {
    gc.SetFont(GraphicsFont(t.font, t.colour));
    double w = 0, h = 0;
    gc.GetTextExtent(text, &w, &h);
    double left = t.align == TextAlign::left ? x : t.align == TextAlign::right ? x - w : x - w / 2;
    const double top = middle ? y - h / 2 : y;
    if (t.angle == 0) return gc.DrawText(text, left, top);
    // Turned about the anchor, so a slanted date still ends under its tick.
    const double radians = t.angle * M_PI / 180.0;
    gc.DrawText(text, x - (x - left) * std::cos(radians), top + (x - left) * std::sin(radians), radians);
}

// Round steps of 1, 2 or 5 times a power of ten that give about `wanted` steps.
double NiceStep(double span, int wanted) {
    if (!(span > 0)) return 1;
    const double raw = span / std::max(1, wanted);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

std::vector<double> Ticks(double low, double high, double step) {
    std::vector<double> ticks;
    if (!(step > 0) || !(high >= low)) return ticks;
    for (double v = std::ceil(low / step) * step; v <= high + step * 1e-9 && ticks.size() < 200; v += step)
        ticks.push_back(v);
    return ticks;
}

// Times fall on whole minutes, hours or days where the window allows, so
// that their labels read round.
std::vector<double> TimeTicks(const PlotAxis& axis, const Extent& e, int slots) {
    const double wanted = std::max(axis.xGridStep, (e.xMax - e.xMin) / std::max(1, slots));
    if (!axis.timeLabels) return Ticks(e.xMin, e.xMax, NiceStep(e.xMax - e.xMin, slots));
    static constexpr double ladder[] = {1,    2,    5,     10,    15,    30,    60,    120,   300,    600,    900,
                                        1800, 3600, 7200,  10800, 21600, 43200, 86400, 172800, 604800, 2592000};
    const double* step = std::find_if(std::begin(ladder), std::end(ladder), [&](double s) { return s >= wanted; });
    if (step == std::end(ladder)) return Ticks(e.xMin, e.xMax, NiceStep(e.xMax - e.xMin, slots));
    // Whole steps of absolute time, as seconds after the origin.
    const double origin = double(axis.timeOrigin);
    std::vector<double> ticks;
    for (double t : Ticks(origin + e.xMin, origin + e.xMax, *step)) ticks.push_back(t - origin);
    return ticks;
}

// How far a time label reaches left and right of its tick, turned as it is
// drawn (see Text): the corners of its box about the anchor.
std::pair<double, double> Overhang(const PlotText& t, wxSize size) {
    const double w = size.x, h = size.y;
    const double d = t.align == TextAlign::left ? 0 : t.align == TextAlign::right ? w : w / 2;
    const double radians = t.angle * M_PI / 180.0, c = std::cos(radians), s = std::sin(radians);
    const double corners[] = {-d * c, -d * c + w * c, -d * c + h * s, -d * c + w * c + h * s};
    return {-*std::min_element(std::begin(corners), std::end(corners)),
            *std::max_element(std::begin(corners), std::end(corners))};
}

std::wstring DateLabel(const PlotAxis& axis, double x) {
    const time_t t = axis.timeOrigin + static_cast<time_t>(std::llround(x));
    return axis.dateText ? axis.dateText(t) : FormatNumber(L"%.0f", double(t));
}

// The line in pixels, reduced to the plot area's columns again only when the
// line, the window shown or the area changed: a repaint strokes the kept
// points without walking every sample again.
const std::vector<PixelLine::Point>& ReducedPixels(PlotRegion& row, const PlotLine& line, const Extent& e,
                                                   PlotRect area) {
    PixelLine& kept = row.DrawnPixels();
    if (kept.line == &line && kept.samples == line.PointCount() && kept.limits == e && kept.area == area)
        return kept.points;
    kept.points.clear();
    for (const WorldPoint& p : MinMaxPerColumn(line.x, line.y, e.xMin, e.xMax, area.width))
        kept.points.push_back({row.WorldToPixelX(p.x), row.WorldToPixelY(p.y)});
    kept.line = &line, kept.samples = line.PointCount(), kept.limits = e, kept.area = area;
    return kept.points;
}

void DrawRow(wxGraphicsContext& gc, PlotRegion& row, PlotRect frame) {
    PlotAxis& axis = row.Axis();
    const Extent e = axis.limits;
    const auto yTicks = [&] {
        if (axis.autoYSteps || !(axis.yGridStep > 0)) return Ticks(e.yMin, e.yMax, NiceStep(e.yMax - e.yMin, 4));
        return Ticks(e.yMin, e.yMax, axis.yGridStep);
    }();
    // Margins from the texts that surround the plot area.
    int left = gap, right = gap, top = gap, bottom = gap;
    if (axis.title.visible && !axis.title.text.empty()) top += PlotTextSize(gc, axis.title).y + gap;
    if (axis.leftLabel.visible) left += PlotTextSize(gc, axis.leftLabel).y + gap;
    if (axis.leftNumbers.visible) {
        int widest = 0;
        for (double v : yTicks) {
            PlotText probe = axis.leftNumbers;
            probe.text = FormatNumber(axis.numberFormat, v);
            widest = std::max(widest, PlotTextSize(gc, probe).x);
        }
        left += widest + gap;
    }
    if (axis.rightLabel.visible) right += PlotTextSize(gc, axis.rightLabel).y + gap;
    PlotText dateProbe = axis.bottomNumbers;
    dateProbe.text = DateLabel(axis, e.xMin);
    const wxSize dateSize = PlotTextSize(gc, dateProbe);
    const double slant = std::abs(axis.bottomNumbers.angle) * M_PI / 180.0;
    const int dateHeight = int(dateSize.y * std::cos(slant) + dateSize.x * std::sin(slant));
    if (axis.bottomNumbers.visible) bottom += dateHeight + gap;
    if (axis.bottomLabel.visible) bottom += PlotTextSize(gc, axis.bottomLabel).y + gap;
    // The first and last time labels stay inside the row; every row keeps the
    // same room, shown or not, so that the rows' time axes line up.
    const auto [reachLeft, reachRight] = Overhang(axis.bottomNumbers, dateSize);
    left = std::max(left, int(std::ceil(reachLeft)) + gap);
    right = std::max(right, int(std::ceil(reachRight)) + gap);
    PlotRect area{frame.x + left, frame.y + top, std::max(1, frame.width - left - right),
                  std::max(1, frame.height - top - bottom)};
    row.SetGeometry(frame, area);
    // The row's background shows only around the plot area: filling the whole
    // row first would paint most pixels twice.
    FillGradient(gc, row.Background(), frame, area);
    FillGradient(gc, axis.background, area);

    // Grid and numbers; the grid runs along the pixels, without antialiasing.
    const wxPen gridPen(wxColour(190, 190, 190), 1);
    gc.SetAntialiasMode(wxANTIALIAS_NONE);
    gc.SetPen(gridPen);
    for (double v : yTicks) {
        const double py = row.WorldToPixelY(v);
        gc.StrokeLine(area.x, py, area.x + area.width, py);
        if (axis.leftNumbers.visible)
            Text(gc, axis.leftNumbers, FormatNumber(axis.numberFormat, v), area.x - gap, py, true);
    }
    const int dateSlots = std::max(1, area.width / std::max(1, dateSize.x + 3 * gap));
    for (double v : TimeTicks(axis, e, dateSlots)) {
        const double px = row.WorldToPixelX(v);
        gc.SetPen(gridPen);
        gc.StrokeLine(px, area.y, px, area.y + area.height);
        if (axis.bottomNumbers.visible) Text(gc, axis.bottomNumbers, DateLabel(axis, v), px, area.y + area.height + gap, false);
    }
    gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    if (axis.title.visible) Text(gc, axis.title, axis.title.text, frame.x + frame.width / 2.0, frame.y + gap, false);
    if (axis.leftLabel.visible) {
        PlotText label = axis.leftLabel;
        label.angle = 90, label.align = TextAlign::centre;
        const wxSize size = PlotTextSize(gc, label);
        gc.SetFont(GraphicsFont(label.font, label.colour));
        gc.DrawText(label.text, frame.x + gap, area.y + area.height / 2.0 + size.x / 2.0, M_PI / 2);
    }
    if (axis.bottomLabel.visible)
        Text(gc, axis.bottomLabel, axis.bottomLabel.text, area.x + area.width / 2.0,
             frame.y + frame.height - gap - PlotTextSize(gc, axis.bottomLabel).y, false);

    // The line, clipped to the plot area.
    if (const PlotLine* line = row.Line(); line && line->PointCount() > 0) {
        gc.PushState();
        gc.Clip(area.x, area.y, area.width, area.height);
        std::vector<wxPoint2DDouble> pixels;
        for (const PixelLine::Point& p : ReducedPixels(row, *line, e, area)) pixels.emplace_back(p.x, p.y);
        gc.SetPen(wxPen(Colour(line->colour), std::max(1, int(std::lround(line->width)))));
        StrokePolyline(gc, pixels, area.width);
        gc.PopState();
    }
    // Frame lines: left, top, right, bottom.
    gc.SetAntialiasMode(wxANTIALIAS_NONE);
    gc.SetPen(wxPen(*wxBLACK, 1));
    const double x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
    if (axis.borderLines[0]) gc.StrokeLine(x0, y0, x0, y1);
    if (axis.borderLines[1]) gc.StrokeLine(x0, y0, x1, y0);
    if (axis.borderLines[2]) gc.StrokeLine(x1, y0, x1, y1);
    if (axis.borderLines[3]) gc.StrokeLine(x0, y1, x1, y1);
    gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
}

}  // namespace

void StrokePolyline(wxGraphicsContext& gc, const std::vector<wxPoint2DDouble>& points, int columns) {
    if (points.size() < 2) return;
    const wxAntialiasMode mode = gc.GetAntialiasMode();
    if (points.size() > size_t(std::max(0, columns))) gc.SetAntialiasMode(wxANTIALIAS_NONE);
    gc.StrokeLines(points.size(), points.data());
    gc.SetAntialiasMode(mode);
}

wxSize PlotTextSize(wxGraphicsContext& gc, const PlotText& text) {
    gc.SetFont(GraphicsFont(text.font, text.colour));
    double w = 0, h = 0;
    gc.GetTextExtent(text.text.empty() ? std::wstring(L"0") : text.text, &w, &h);
    return wxSize(int(std::ceil(w)), int(std::ceil(h)));
}

void DrawPlot(wxGraphicsContext& gc, PlotRegion& region, PlotRect rect) {
    region.SetGeometry(rect, rect);
    if (!region.IsVisible()) return;
    if (region.GetNChildren() == 0) return DrawRow(gc, region, rect);
    for (size_t i = 0; i < region.GetNChildren(); ++i) {
        PlotRegion& child = *region.GetChild(i);
        if (!child.IsVisible()) continue;
        const int top = rect.y + int(std::lround(child.RowTop() * rect.height));
        const int bottom = rect.y + int(std::lround(child.RowBottom() * rect.height));
        DrawPlot(gc, child, {rect.x, top, rect.width, bottom - top});
    }
}

}  // namespace Dravenco
