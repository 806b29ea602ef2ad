/*
 * Builds a plot's stacked child regions from a layout text and converts between axis values and
 * pixels. The conversions combine the axis limits, which zooming sets, with the plot area that the
 * last drawing stored, so they hold only for that drawing. The same frames let a mouse position
 * find its region.
 */
#include "platform/plot/PlotModel.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace Dravenco {

Extent PlotLine::DataExtent() const {
    // The x range is read off the two ends, which relies on ascending x; only y is scanned.
    if (x.empty() || y.empty()) return {};
    const auto [low, high] = std::minmax_element(y.begin(), y.end());
    return {double(x.front()), double(x.back()), *low, *high};
}

std::vector<double> ParseLayoutRows(const std::wstring& text) {
    // One matrix of rows, each row one column wide: the only layout a plot of
    // stacked rows needs.
    static const std::wregex layout(
        LR"re(\s*<layout>\s*<matrix\s+nrows="(\d{1,4})"\s+ypos="([^"]*)"\s*>\s*<child\s+index="1"\s*>\s*)re"
        LR"re(<matrix\s+ncols="1"\s+xpos="0 1"\s*/>\s*</child>\s*</matrix>\s*</layout>\s*)re");
    std::wsmatch match;
    if (!std::regex_match(text, match, layout)) throw std::invalid_argument("Not a layout of stacked rows");
    const int rows = std::stoi(match[1].str());
    std::wistringstream numbers(match[2].str());
    numbers.imbue(std::locale::classic());
    std::vector<double> bounds;
    for (double value; numbers >> value;) bounds.push_back(value);
    // Reading stops at the end or at the first non-number, and only the end sets eof. Two rows
    // need three boundaries, such as "1 0.5 0".
    if (!numbers.eof() || rows < 1 || bounds.size() != size_t(rows) + 1)
        throw std::invalid_argument("Layout rows and boundaries disagree");
    for (size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] < 0 || bounds[i] > 1 || (i && bounds[i] >= bounds[i - 1]))
            throw std::invalid_argument("Layout boundaries must fall from 1 to 0");
    return bounds;
}

PlotRegion::PlotRegion(std::wstring name) : name_(std::move(name)) {}

void PlotRegion::Layout(const std::wstring& text) {
    // Parsed before the children are cleared, so a bad text throws and leaves the old rows in
    // place. Pointers from GetChild die with the clearing.
    const std::vector<double> bounds = ParseLayoutRows(text);
    children_.clear();
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        auto child = std::make_unique<PlotRegion>();
        child->parent_ = this;
        // Boundaries count up from the bottom, row fractions down from the top: "1 0.7 0" gives
        // rows 0 to 0.3 and 0.3 to 1.
        child->rowTop_ = 1.0 - bounds[i];
        child->rowBottom_ = 1.0 - bounds[i + 1];
        children_.push_back(std::move(child));
    }
}

void PlotRegion::ZoomAll(bool recurse) {
    if (line_) {
        line_->extent = line_->DataExtent();
        axis_.limits = line_->extent;
    }
    if (recurse)
        for (auto& child : children_) child->ZoomAll(true);
}

double PlotRegion::PixelToWorldX(int px) const {
    const Extent& e = axis_.limits;
    // Before the first drawing the width is 0, and dividing by it must be avoided.
    if (plotArea_.width <= 0) return e.xMin;
    return e.xMin + (px - plotArea_.x) * (e.xMax - e.xMin) / plotArea_.width;
}

double PlotRegion::WorldToPixelX(double x) const {
    const Extent& e = axis_.limits;
    const double span = e.xMax - e.xMin;
    return plotArea_.x + (span > 0 ? (x - e.xMin) / span * plotArea_.width : 0.0);
}

double PlotRegion::WorldToPixelY(double y) const {
    const Extent& e = axis_.limits;
    const double span = e.yMax - e.yMin;
    const double bottom = plotArea_.y + plotArea_.height;
    // Pixels grow downwards, so y is subtracted from the bottom: with limits 0 to 10 and an area
    // from 10 to 110, 2.5 lands on 85. A constant line has no span and runs through the middle.
    return span > 0 ? bottom - (y - e.yMin) / span * plotArea_.height : plotArea_.y + plotArea_.height / 2.0;
}

PlotRegion* PlotRegion::RegionAt(int px, int py) {
    if (!visible_ || !frame_.Contains(px, py)) return nullptr;
    for (auto& child : children_)
        if (PlotRegion* hit = child->RegionAt(px, py)) return hit;
    return this;
}

}  // namespace Dravenco
