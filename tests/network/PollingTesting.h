#pragma once
// What the tests of the periodic tasks and the scheduler share: a serial line
// on which every transfer fails at once, under a clock the test drives, and
// the task options of an instrument set in one line.
#include <string>

#include "tests/network/NetworkTesting.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"

namespace Dravenco::Testing {

// The clock starts at 30 * 48601208 + 5.
class DeadLine {
public:
    DeadLine() { line_.failOpen = true; }
    ManualClock& Clock() { return clock_; }

private:
    LogCapture logs_;  // the failed openings stay out of the developer's logs
    ManualClock clock_;
    FakeSerialLine line_{clock_};
};

// Enables exactly the transfer tasks named in `enabled` (of "xygh"), with the
// retry flag on for those in `retried`, every period `period` seconds.
template <typename Opt>
void SetTasks(Opt& o, const std::string& enabled, const std::string& retried = "", int period = 60) {
    auto has = [](const std::string& letters, char c) { return letters.find(c) != std::string::npos; };
    o.xr_ = has(enabled, 'x');
    o.yr_ = has(enabled, 'y');
    o.gr_ = has(enabled, 'g');
    o.hr_ = has(enabled, 'h');
    o.xt_ = has(retried, 'x');
    o.yt_ = has(retried, 'y');
    o.gt_ = has(retried, 'g');
    o.ht_ = has(retried, 'h');
    o.xs_ = period;
    o.ys_ = period;
    o.gs_ = period;
    o.hs_ = period;
}

}  // namespace Dravenco::Testing
