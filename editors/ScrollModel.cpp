/*
 * Turns bar actions and wheel turns into changes of an offset and returns the opposite amount, by
 * which the caller moves the content. Size has to follow a change of content size, since it sets
 * the client size, pulls the offsets back into range and yields new bar settings.
 */
#include "editors/ScrollModel.h"

#include <algorithm>
#include <cstdlib>

namespace Dravenco::Scroll {

namespace {

constexpr int kWheelNotch = 120;

int Overflow(int content, int client) { return std::max(content - client, 0); }

// The thumb is a fifth of the range, the same amount as a page step: an overflow of 500 gives a
// page of 100.
BarSetting Bar(int overflow, int offset) { return {overflow, overflow / 5, offset}; }

}  // namespace

// Steps are cut at the ends. With a range of 350 a line is 3 and a page 70; at offset 348, line
// down moves only 2.
int StepFor(int code, int pos, int offset, int range) {
    auto up = [&](int unit) { return offset <= 0 ? 0 : -std::min(unit, offset); };
    auto down = [&](int unit) { return offset >= range ? 0 : std::min(unit, range - offset); };
    switch (code) {
        case lineUp: return up(range / 100);
        case lineDown: return down(range / 100);
        case pageUp: return up(range / 5);
        case pageDown: return down(range / 5);
        // Not clamped, so pos must already lie within the range.
        case thumbPosition: return pos - offset;
        default: return 0;
    }
}

void ScrollModel::InitContent(ContentRect content) {
    content_ = content;
    vPos_ = 0;
    hPos_ = 0;
}

void ScrollModel::SetContentSize(int cx, int cy) {
    content_.width = cx;
    content_.height = cy;
}

ScrollModel::Resized ScrollModel::Size(int cx, int cy) {
    clientCx_ = cx;
    clientCy_ = cy;
    const int overflowX = Overflow(content_.width, cx);
    const int overflowY = Overflow(content_.height, cy);
    Resized resized;
    const int hPos = std::clamp(hPos_, 0, overflowX);
    const int vPos = std::clamp(vPos_, 0, overflowY);
    // An offset of 80 with a new overflow of 50 gives 30, a move to the right.
    resized.dx = hPos_ - hPos;
    resized.dy = vPos_ - vPos;
    hPos_ = hPos;
    vPos_ = vPos;
    resized.horizontal = Bar(overflowX, hPos_);
    resized.vertical = Bar(overflowY, vPos_);
    return resized;
}

int ScrollModel::VScroll(int code, int pos) {
    const int step = StepFor(code, pos, vPos_, RangeY());
    vPos_ += step;
    return -step;
}

int ScrollModel::HScroll(int code, int pos) {
    const int step = StepFor(code, pos, hPos_, RangeX());
    hPos_ += step;
    return -step;
}

ScrollModel::Wheeled ScrollModel::Wheel(int zDelta, int linesPerNotch, bool pageMode) {
    if (Overflow(content_.height, clientCy_) == 0) return {};
    Wheeled wheeled{true, 0};
    const bool down = zDelta <= 0;
    if (pageMode) {
        wheeled.dy = VScroll(down ? pageDown : pageUp, 0);
        return wheeled;
    }
    // A zDelta of 240 at 3 lines per notch makes 6 line steps; less than 120 makes none, yet the
    // turn counts as taken.
    const int notches = std::abs(zDelta) / kWheelNotch;
    for (int k = 0; k < notches * linesPerNotch; ++k) wheeled.dy += VScroll(down ? lineDown : lineUp, 0);
    return wheeled;
}

}  // namespace Dravenco::Scroll
