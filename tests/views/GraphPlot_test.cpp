/*
 * Checks how the graph view stacks its rows and how a window of samples sets the axes. LayoutText
 * turns the number of values in a series into layout markup, and PlotRegion::Layout turns that
 * markup into one child region per row. The sample functions work on the line a region holds, so a
 * line is set before a window is applied. A window is given in sample indices, and the axis limits
 * come from the samples inside it.
 */
#include <gtest/gtest.h>

#include "platform/plot/PlotModel.h"
#include "views/GraphPlot.h"

using namespace Dravenco;

namespace {

LogSeries SeriesOf(size_t rows) {
    LogSeries series;
    series.values.resize(rows);
    return series;
}

TEST(GraphLayoutText, TwoRowsSplitAtTheStepOf4749) {
    EXPECT_EQ(LayoutText(SeriesOf(2)),
              L"<layout> <matrix nrows=\"2\"  ypos=\"1.0 0.5251  0\"> <child index=\"1\"> <matrix ncols=\"1\"  "
              L"xpos=\"0 1\"/> </child> </matrix> </layout>");
}

TEST(GraphLayoutText, TwentyFiveRowsStepBy379AndTheBottomRowKeepsTheTimeAxis) {
    const std::wstring text = LayoutText(SeriesOf(25));
    EXPECT_NE(text.find(L"ypos=\"1.0 0.9621 0.9242 "), std::wstring::npos) << text;
    // After 24 steps of 0.0379 the last boundary is 1 - 0.9096 = 0.0904, so the bottom row takes
    // all that is left.
    EXPECT_NE(text.find(L" 0.0904  0\""), std::wstring::npos) << text;
    PlotRegion region;
    region.Layout(text);
    ASSERT_EQ(region.GetNChildren(), 25u);
    for (size_t i = 0; i + 1 < 25; ++i)
        EXPECT_NEAR(region.GetChild(i)->RowBottom() - region.GetChild(i)->RowTop(), 0.0379, 1e-9) << i;
    EXPECT_NEAR(region.GetChild(24)->RowBottom() - region.GetChild(24)->RowTop(), 0.0379 + 0.0525, 1e-9);
}

TEST(GraphLayoutText, OneRowAndNoRowBothLayOutOneRow) {
    for (size_t rows : {0u, 1u}) {
        PlotRegion region;
        region.Layout(LayoutText(SeriesOf(rows)));
        EXPECT_EQ(region.GetNChildren(), 1u);
    }
}

PlotRegion& RowWith(PlotRegion& region, std::vector<long> x, std::vector<double> y) {
    auto line = std::make_unique<PlotLine>();
    line->x = std::move(x);
    line->y = std::move(y);
    region.SetLine(std::move(line));
    return region;
}

// At x = 5 the samples 0 and 10 are equally near and index 1 wins; an x before the first sample
// gives index 0.
TEST(GraphSamples, NearestIndexKeepsTheLaterOnATieAndTheLastBeyondTheEnd) {
    PlotRegion region;
    RowWith(region, {0, 10, 20, 30}, {1, 2, 3, 4});
    const struct {
        long x;
        size_t index;
    } cases[] = {{-5, 0}, {0, 0}, {4, 0}, {5, 1}, {6, 1}, {15, 2}, {24, 2}, {30, 3}, {1000, 3}};
    for (const auto& c : cases) EXPECT_EQ(NearestIndex(&region, c.x), c.index) << c.x;
    EXPECT_EQ(XAt(&region, 99), 30);
    EXPECT_EQ(YAt(&region, 99), 4);
    PlotRegion empty;
    EXPECT_EQ(NearestIndex(&empty, 7), 0u);
    EXPECT_EQ(PointCount(&empty), 0u);
    EXPECT_EQ(XAt(nullptr, 1), 0);
}

TEST(GraphSamples, AWindowOfOneSampleIsWidenedToTwo) {
    PlotRegion region;
    RowWith(region, {0, 10, 20, 30}, {1, 5, 3, 4});
    // Index 2 widens to the left, to samples 1 and 2 with y 5 and 3; index 0 has no left neighbour
    // and widens to the right.
    SetIndexWindow(region, 2, 2, false);
    EXPECT_EQ(region.Axis().limits, (Extent{10, 20, 3, 5}));
    SetIndexWindow(region, 0, 0, false);
    EXPECT_EQ(region.Axis().limits, (Extent{0, 10, 1, 5}));
    EXPECT_EQ(region.Line()->extent, region.Axis().limits);
}

TEST(GraphSamples, TheWindowReachesEveryRowWithRecurse) {
    PlotRegion all;
    all.Layout(LayoutText(SeriesOf(2)));
    RowWith(*all.GetChild(0), {0, 10, 20, 30}, {1, 5, 3, 4});
    RowWith(*all.GetChild(1), {0, 10, 20, 30}, {-1, -5, -3, -4});
    // The sample at index 0 lies outside the window, so its y of 1 does not lower the first row's
    // range.
    SetIndexWindow(all, 1, 3, true);
    EXPECT_EQ(all.GetChild(0)->Axis().limits, (Extent{10, 30, 3, 5}));
    EXPECT_EQ(all.GetChild(1)->Axis().limits, (Extent{10, 30, -5, -3}));
}

}  // namespace
