#pragma once
// How a scrolling dialog moves its content: offsets in pixels, steps per
// scroll-bar action and wheel turn, and the bar settings that a new client
// size asks for. Apart from any window, so that the step rules are tested
// without a display.
#include <utility>

namespace Dravenco::Scroll {

// The codes a scroll bar reports an action with.
enum BarCode {
    lineUp = 0,
    lineDown = 1,
    pageUp = 2,
    pageDown = 3,
    thumbPosition = 4,  // the thumb was released at a position
    thumbTrack = 5,     // the thumb is being dragged
    top = 6,
    bottom = 7,
    endScroll = 8,
};

// One bar: positions 0 to max, a thumb of page positions; a bar with max 0
// shows disabled.
struct BarSetting {
    int max = 0;
    int page = 0;
    int pos = 0;
    bool operator==(const BarSetting&) const = default;
};

struct ContentRect {
    int left = 0, top = 0, width = 0, height = 0;
};

class ScrollModel {
public:
    // The content's rectangle as the window starts, offsets 0.
    void InitContent(ContentRect content);
    // Keeps the top-left corner; cx and cy in pixels.
    void SetContentSize(int cx, int cy);

    struct Resized {
        BarSetting horizontal, vertical;
        int dx = 0, dy = 0;  // how far the content moves back to stay inside the new ranges
    };
    // A new client size: both bars' settings. Offsets beyond the new ranges
    // are pulled back to them, so that a bar never shows a position the
    // content is not at.
    Resized Size(int cx, int cy);

    // The pixels the content moves by (up or left negative) for a bar action;
    // the offset has already moved. Thumb tracking and the codes without a
    // step move nothing.
    int VScroll(int code, int pos);
    int HScroll(int code, int pos);

    // A wheel turn (positive away from the user) with the system's lines per
    // notch or its page mode: the total vertical step, or nothing when the
    // vertical bar has no range (the turn is then not taken).
    struct Wheeled {
        bool taken = false;
        int dy = 0;
    };
    Wheeled Wheel(int zDelta, int linesPerNotch, bool pageMode);

    int RangeX() const { return content_.width - clientCx_; }
    int RangeY() const { return content_.height - clientCy_; }

    int clientCy_ = 0;
    int clientCx_ = 0;
    int vPos_ = 0;
    int hPos_ = 0;
    ContentRect content_;
};

// The step of one bar action over an offset and its range.
int StepFor(int code, int pos, int offset, int range);

}  // namespace Dravenco::Scroll
