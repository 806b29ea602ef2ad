// The steps a scrolling dialog takes for its bars and the wheel.
#include <gtest/gtest.h>

#include "editors/ScrollModel.h"

namespace Dravenco::Scroll {
namespace {

// A client of 400 × 300 over content overflowing by the given range down and across.
ScrollModel Scrolled(int range) {
    ScrollModel model;
    model.InitContent({10, 20, 400 + range, 300 + range});
    model.Size(400, 300);
    return model;
}

TEST(ScrollModel, StepsOfTheBarsByRange) {
    struct Case {
        int range;
        int code;
        int startAt;
        int moved;  // the content's movement: up or left negative
    };
    const Case cases[] = {
        {0, lineDown, 0, 0},   {0, pageDown, 0, 0},    {0, thumbPosition, 0, 0},
        {99, lineDown, 0, 0},  {99, pageDown, 0, -19}, {99, pageUp, 50, 19},
        {4, lineDown, 0, 0},   {4, pageDown, 0, 0},    {1000, lineDown, 0, -10},
        {1000, lineUp, 0, 0},  {1000, lineUp, 4, 4},   {1000, lineDown, 995, -5},
        {1000, pageDown, 900, -100}, {1000, pageDown, 1000, 0},
        {1000, thumbTrack, 0, 0}, {1000, top, 500, 0}, {1000, bottom, 500, 0}, {1000, endScroll, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.range << " code " << c.code << " at " << c.startAt);
        ScrollModel vertical = Scrolled(c.range);
        vertical.vPos_ = c.startAt;
        EXPECT_EQ(vertical.VScroll(c.code, 0), c.moved);
        EXPECT_EQ(vertical.vPos_, c.startAt - c.moved);
        ScrollModel horizontal = Scrolled(c.range);
        horizontal.hPos_ = c.startAt;
        EXPECT_EQ(horizontal.HScroll(c.code, 0), c.moved);
        EXPECT_EQ(horizontal.hPos_, c.startAt - c.moved);
        EXPECT_EQ(horizontal.vPos_, 0);
    }
}

TEST(ScrollModel, TheThumbMovesTheContentOnlyWhenReleased) {
    ScrollModel model = Scrolled(1000);
    EXPECT_EQ(model.VScroll(thumbTrack, 300), 0);
    EXPECT_EQ(model.vPos_, 0);
    EXPECT_EQ(model.VScroll(thumbPosition, 300), -300);
    EXPECT_EQ(model.vPos_, 300);
    EXPECT_EQ(model.HScroll(thumbPosition, 120), -120);
    EXPECT_EQ(model.HScroll(thumbPosition, 20), 100);
    EXPECT_EQ(model.hPos_, 20);
}

TEST(ScrollModel, WheelTurnsInNotchesOfTheSystemsLinesOrOnePage) {
    struct Case {
        int range, zDelta, lines;
        bool pageMode;
        bool taken;
        int startAt, moved;
    };
    const Case cases[] = {
        {1000, -119, 3, false, true, 0, 0},      // less than a notch
        {1000, -240, 3, false, true, 0, -60},    // two notches of three lines of 10
        {1000, 240, 3, false, true, 100, 60},
        {1000, 360, 3, false, true, 25, 25},     // stops at the top
        {1000, -120, 0, false, true, 0, 0},      // the system gave no line count
        {1000, -1, 3, true, true, 0, -200},      // page mode: one page whatever the turn
        {1000, 5000, 3, true, true, 500, 200},
        {99, -120, 3, false, true, 0, 0},        // a line step of 0
        {0, -120, 3, false, false, 0, 0},        // no range: the turn is not taken
        {0, -120, 3, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.range << " delta " << c.zDelta << " page " << c.pageMode);
        ScrollModel model = Scrolled(c.range);
        model.vPos_ = c.startAt;
        const ScrollModel::Wheeled wheeled = model.Wheel(c.zDelta, c.lines, c.pageMode);
        EXPECT_EQ(wheeled.taken, c.taken);
        EXPECT_EQ(wheeled.dy, c.moved);
        EXPECT_EQ(model.vPos_, c.startAt - c.moved);
    }
}

TEST(ScrollModel, ASizeGivesBothBarsTheirRangesAndPages) {
    ScrollModel model;
    model.InitContent({0, 0, 1000, 800});
    const auto resized = model.Size(400, 300);
    EXPECT_EQ(resized.horizontal, (BarSetting{600, 120, 0}));
    EXPECT_EQ(resized.vertical, (BarSetting{500, 100, 0}));
    EXPECT_EQ(model.clientCx_, 400);
    EXPECT_EQ(model.clientCy_, 300);
    // No larger than the client: both bars 0 to 0.
    const auto fits = model.Size(1200, 900);
    EXPECT_EQ(fits.horizontal, (BarSetting{0, 0, 0}));
    EXPECT_EQ(fits.vertical, (BarSetting{0, 0, 0}));
}

TEST(ScrollModel, AResizeKeepsTheOffsetsInsideTheNewRangesAndTheBarsShowThem) {
    ScrollModel model;
    model.InitContent({0, 0, 1000, 800});
    model.Size(400, 300);
    model.VScroll(thumbPosition, 450);
    model.HScroll(thumbPosition, 200);
    // Still inside: nothing moves, and the bars show where the content is.
    auto resized = model.Size(500, 320);
    EXPECT_EQ(resized.vertical.pos, 450);
    EXPECT_EQ(resized.horizontal.pos, 200);
    EXPECT_EQ(resized.dx, 0);
    EXPECT_EQ(resized.dy, 0);
    // Beyond the new ranges: pulled back.
    resized = model.Size(900, 700);
    EXPECT_EQ(resized.vertical, (BarSetting{100, 20, 100}));
    EXPECT_EQ(resized.horizontal, (BarSetting{100, 20, 100}));
    EXPECT_EQ(resized.dy, 350);
    EXPECT_EQ(resized.dx, 100);
    EXPECT_EQ(model.vPos_, 100);
    resized = model.Size(1000, 800);
    EXPECT_EQ(resized.dy, 100);
    EXPECT_EQ(model.vPos_, 0);
    EXPECT_EQ(model.hPos_, 0);
}

TEST(ScrollModel, SetContentSizeKeepsTheCorner) {
    ScrollModel model;
    model.InitContent({7, 9, 100, 100});
    model.SetContentSize(640, 480);
    EXPECT_EQ(model.content_.left, 7);
    EXPECT_EQ(model.content_.top, 9);
    EXPECT_EQ(model.RangeX(), 640);
    EXPECT_EQ(model.RangeY(), 480);
}

}  // namespace
}  // namespace Dravenco::Scroll
