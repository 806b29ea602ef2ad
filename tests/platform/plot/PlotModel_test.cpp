/*
 * Tests the plot model without drawing anything. A PlotRegion splits itself into child rows from a
 * layout text, maps between pixels and world coordinates, finds the region under a point and zooms
 * to the data of its children's lines. MinMaxPerColumn thins a line to at most a few samples per
 * pixel column, and its tests check that peaks, time order and the samples next to the window
 * survive.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/plot/Decimate.h"
#include "platform/plot/PlotModel.h"

using namespace Dravenco;

namespace {

// ypos holds one boundary more than there are rows, counted from the bottom, with 1.0 at the top.
// Rows are counted from the top, so 0.5251 becomes 1 - 0.5251 = 0.4749, the bottom of the first
// row and the top of the second.
const std::wstring twoRows =
    L"<layout> <matrix nrows=\"2\"  ypos=\"1.0 0.5251  0\"> <child index=\"1\"> <matrix ncols=\"1\"  xpos=\"0 1\"/> "
    L"</child> </matrix> </layout>";

TEST(PlotLayout, RowsFollowTheBoundariesFromTopToBottom) {
    PlotRegion region;
    region.Layout(twoRows);
    ASSERT_EQ(region.GetNChildren(), 2u);
    EXPECT_DOUBLE_EQ(region.GetChild(0)->RowTop(), 0.0);
    EXPECT_NEAR(region.GetChild(0)->RowBottom(), 0.4749, 1e-12);
    EXPECT_NEAR(region.GetChild(1)->RowTop(), 0.4749, 1e-12);
    EXPECT_DOUBLE_EQ(region.GetChild(1)->RowBottom(), 1.0);
    EXPECT_EQ(region.GetChild(1)->GetParent(), &region);
    EXPECT_EQ(region.GetChild(2), nullptr);
}

TEST(PlotLayout, MalformedTextsAreRefusedAndKeepTheRows) {
    PlotRegion region;
    region.Layout(twoRows);
    // Refused are an empty text, a layout without a matrix, three rows with only three boundaries
    // where four are needed, a boundary of 1.5 above the 1.0 before it, and one that is not a
    // number.
    for (const wchar_t* text :
         {L"", L"<layout/>",
          L"<layout> <matrix nrows=\"3\"  ypos=\"1.0 0.5  0\"> <child index=\"1\"> <matrix ncols=\"1\"  xpos=\"0 1\"/> "
          L"</child> </matrix> </layout>",
          L"<layout> <matrix nrows=\"2\"  ypos=\"1.0 1.5  0\"> <child index=\"1\"> <matrix ncols=\"1\"  xpos=\"0 1\"/> "
          L"</child> </matrix> </layout>",
          L"<layout> <matrix nrows=\"2\"  ypos=\"1.0 x  0\"> <child index=\"1\"> <matrix ncols=\"1\"  xpos=\"0 1\"/> "
          L"</child> </matrix> </layout>"})
        EXPECT_THROW(region.Layout(text), std::invalid_argument) << text;
    // A refused text must not leave the region half changed, so the two rows from the first call
    // are still there.
    EXPECT_EQ(region.GetNChildren(), 2u);
}

TEST(PlotRegionGeometry, PixelsAndWorldMapLinearlyOverThePlotArea) {
    PlotRegion region;
    region.ZoomRegion({100, 200, -1, 1});
    // The second rectangle is the plot area: left 50, top 10, width 200, height 100. Pixel 150 is
    // halfway across and gives x = 150, the middle of 100 to 200. Pixels grow downwards, so y = 1
    // lies at 10 and y = -1 at 110.
    region.SetGeometry({0, 0, 300, 200}, {50, 10, 200, 100});
    EXPECT_DOUBLE_EQ(region.PixelToWorldX(50), 100);
    EXPECT_DOUBLE_EQ(region.PixelToWorldX(150), 150);
    EXPECT_DOUBLE_EQ(region.WorldToPixelX(200), 250);
    EXPECT_DOUBLE_EQ(region.WorldToPixelY(1), 10);
    EXPECT_DOUBLE_EQ(region.WorldToPixelY(-1), 110);
    EXPECT_EQ(region.RegionAt(10, 10), &region);
    // The region starts at 0 and is 300 wide, so pixel 300 is the first one outside.
    EXPECT_EQ(region.RegionAt(300, 10), nullptr);
    region.Hide(true);
    EXPECT_EQ(region.RegionAt(10, 10), nullptr);
}

TEST(PlotRegionGeometry, ZoomAllShowsEveryChildsData) {
    PlotRegion region;
    region.Layout(twoRows);
    auto line = std::make_unique<PlotLine>();
    line->x = {0, 60, 120};
    line->y = {3, -2, 7};
    region.GetChild(1)->SetLine(std::move(line));
    // Called on the parent, it has to reach the child's axis and also fill in the line's extent,
    // which the test never sets.
    region.ZoomAll(true);
    EXPECT_EQ(region.GetChild(1)->Axis().limits, (Extent{0, 120, -2, 7}));
    EXPECT_EQ(region.GetChild(1)->Line()->extent, (Extent{0, 120, -2, 7}));
}

TEST(MinMaxDecimation, EachColumnKeepsItsLowestAndHighestInOrder) {
    std::vector<long> x;
    std::vector<double> y;
    // The values alternate between -1 and 1, with a single spike of 100 at 537. Ten columns hold
    // 100 samples each, so taking every hundredth sample or an average would lose the spike.
    for (long i = 0; i < 1000; ++i) x.push_back(i), y.push_back(i == 537 ? 100.0 : (i % 2 ? 1.0 : -1.0));
    const auto points = MinMaxPerColumn(x, y, 0, 1000, 10);
    // Two points per column, and one more beyond each edge of the window.
    EXPECT_LE(points.size(), 2u * 10 + 2);
    bool spike = false;
    for (size_t i = 0; i < points.size(); ++i) {
        spike |= points[i].x == 537 && points[i].y == 100.0;
        if (i) {
            // Strictly rising, so no sample is returned twice even where a column's lowest and
            // highest coincide.
            EXPECT_LT(points[i - 1].x, points[i].x);
        }
    }
    EXPECT_TRUE(spike);
}

// Whichever of a column's lowest and highest came first is drawn first: on a
// falling ramp the highest, so that the line never runs back in time.
TEST(MinMaxDecimation, AColumnsLowestAndHighestKeepTheirOrderInTime) {
    std::vector<long> x;
    for (long i = 0; i < 40; ++i) x.push_back(i);
    for (const double slope : {1.0, -1.0}) {
        SCOPED_TRACE(slope > 0 ? "rising" : "falling");
        std::vector<double> y;
        for (long i : x) y.push_back(slope * double(i));
        // On a ramp the extremes of a column are its first and last sample, such as 0 and 9,
        // whichever way it slopes. Both slopes therefore expect the same x values, and always
        // putting the lowest first would fail on the falling one.
        std::vector<std::pair<double, double>> drawn, expected;
        for (const WorldPoint& p : MinMaxPerColumn(x, y, 0, 40, 4)) drawn.emplace_back(p.x, p.y);
        for (long column = 0; column < 4; ++column)  // ten samples a column: its first and its last
            for (long i : {10 * column, 10 * column + 9}) expected.emplace_back(double(i), slope * double(i));
        EXPECT_EQ(drawn, expected);
    }
}

TEST(MinMaxDecimation, TheWindowTakesOneSampleBeyondEachEdge) {
    const std::vector<long> x{0, 10, 20, 30, 40};
    const std::vector<double> y{0, 1, 2, 3, 4};
    // Only 20 lies between 15 and 25. Its neighbours 10 and 30 are kept too, so that the line runs
    // on to both edges of the plot.
    const auto points = MinMaxPerColumn(x, y, 15, 25, 100);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.front().x, 10);
    EXPECT_EQ(points.back().x, 30);
    // A window without width gives no points, and neither does a line without samples.
    EXPECT_TRUE(MinMaxPerColumn(x, y, 15, 15, 100).empty());
    EXPECT_TRUE(MinMaxPerColumn({}, {}, 0, 1, 100).empty());
}

}  // namespace
