#pragma once
// The plot as data, apart from any window: regions stacked by a layout text,
// each with an axis (texts, number and time labels, limits) and one line of
// samples, and the pixel geometry the last drawing gave each region, so that
// a mouse position turns back into a time.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravenco {

struct PlotColour {
    float red = 0, green = 0, blue = 0, alpha = 1;
    friend bool operator==(const PlotColour&, const PlotColour&) = default;
};

// From `from` to `to` along the angle in degrees: 0 left to right, 90 top to bottom.
struct PlotGradient {
    PlotColour from, to;
    double angle = 0;
};

struct Extent {
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    friend bool operator==(const Extent&, const Extent&) = default;
};

struct PlotFont {
    std::wstring face;
    int pixelHeight = 12;
    bool bold = false;
    bool italic = false;
};

// Alignment of a text to its anchor point.
enum class TextAlign { left, centre, right };

struct PlotText {
    std::wstring text;
    bool visible = true;
    PlotColour colour;
    PlotFont font;
    TextAlign align = TextAlign::centre;
    double angle = 0;  // degrees, counter-clockwise
};

struct PlotRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    friend bool operator==(const PlotRect&, const PlotRect&) = default;
};

// A line's samples reduced to the pixel columns of a plot area, in pixels,
// and what they were reduced for.
struct PixelLine {
    struct Point {
        double x, y;
    };
    const void* line = nullptr;  // the line reduced, while it is the region's
    size_t samples = 0;
    Extent limits;
    PlotRect area;
    std::vector<Point> points;
};

// The frame of a row: the title above, the row label and value numbers on the
// left (the right ones mirror them when shown), the time axis below.
struct PlotAxis {
    PlotText title, leftLabel, rightLabel, bottomLabel;
    PlotText leftNumbers, rightNumbers, bottomNumbers;
    std::wstring numberFormat = L"%5.1f";  // checked before use (core/NumberFormat.h)
    // x values are seconds after the origin; dateText turns a time into its label.
    bool timeLabels = false;
    time_t timeOrigin = 0;
    std::function<std::wstring(time_t)> dateText;
    // Frame lines of the plot area: left, top, right, bottom.
    bool borderLines[4] = {true, true, true, true};
    bool autoYSteps = true;  // y grid at round numbers, else at yGridStep from the bottom
    double xGridStep = 0, yGridStep = 0;
    PlotGradient background;
    Extent limits;  // the world window shown
};

struct PlotLine {
    std::vector<long> x;    // ascending
    std::vector<double> y;  // as long as x
    PlotColour colour;
    double width = 1;  // pixels
    Extent extent;     // the window of samples the row shows

    size_t PointCount() const { return x.size(); }
    // The full range of the data; (0, 1, 0, 1) without samples.
    Extent DataExtent() const;
};

class PlotRegion {
public:
    explicit PlotRegion(std::wstring name = {});
    PlotRegion(const PlotRegion&) = delete;
    PlotRegion& operator=(const PlotRegion&) = delete;

    // Replaces the children with the rows of the layout text: a matrix of
    // "nrows" rows whose "ypos" lists the row boundaries from the top (1.0)
    // down to the bottom (0). Throws std::invalid_argument on any other text.
    void Layout(const std::wstring& text);

    PlotRegion* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t GetNChildren() const { return children_.size(); }
    PlotRegion* GetParent() const { return parent_; }

    const std::wstring& Name() const { return name_; }
    void SetName(std::wstring name) { name_ = std::move(name); }
    PlotGradient& Background() { return background_; }
    const PlotGradient& Background() const { return background_; }
    PlotAxis& Axis() { return axis_; }
    const PlotAxis& Axis() const { return axis_; }
    // The region's one object: its line, or null. A line that was drawn is
    // replaced, not changed in place: its pixels are kept for the repaints.
    PlotLine* Line() const { return line_.get(); }
    void SetLine(std::unique_ptr<PlotLine> line) {
        line_ = std::move(line);
        pixelLine_ = {};
    }
    // The line as the last drawing reduced it; the drawing's to keep.
    PixelLine& DrawnPixels() { return pixelLine_; }
    void Hide(bool hidden) { visible_ = !hidden; }
    bool IsVisible() const { return visible_; }

    // The line's window becomes all its data and the axis shows it; with
    // recurse the children too.
    void ZoomAll(bool recurse);
    // The axis shows the extent.
    void ZoomRegion(const Extent& extent) { axis_.limits = extent; }

    // Fraction of the parent's height: top and bottom, 0 at the top.
    double RowTop() const { return rowTop_; }
    double RowBottom() const { return rowBottom_; }

    // Geometry of the last drawing in device pixels: the whole region and
    // the plot area inside its axis texts.
    PlotRect Frame() const { return frame_; }
    PlotRect PlotArea() const { return plotArea_; }
    void SetGeometry(PlotRect frame, PlotRect plotArea) { frame_ = frame, plotArea_ = plotArea; }
    // Pixel x to the axis's world x (linear over the plot area).
    double PixelToWorldX(int px) const;
    double WorldToPixelX(double x) const;
    double WorldToPixelY(double y) const;
    // The deepest visible region whose frame holds the point, or null.
    PlotRegion* RegionAt(int px, int py);

private:
    std::wstring name_;
    PlotRegion* parent_ = nullptr;
    std::vector<std::unique_ptr<PlotRegion>> children_;
    PlotGradient background_;
    PlotAxis axis_;
    std::unique_ptr<PlotLine> line_;
    PixelLine pixelLine_;
    bool visible_ = true;
    double rowTop_ = 0, rowBottom_ = 1;
    PlotRect frame_, plotArea_;
};

// The row boundaries of a layout text, from 1.0 down to 0 (see Layout).
std::vector<double> ParseLayoutRows(const std::wstring& text);

}  // namespace Dravenco
