#include <gtest/gtest.h>

#include "core/Clock.h"
#include "tests/support/ManualClock.h"

using namespace Dravenco;
using Testing::ManualClock;

namespace {

// The threads' pauses keep their length unless woken, and a wake ends them
// within a few milliseconds instead of at the next whole second.
TEST(Pauses, APauseLastsItsSecondsUnlessWokenAndThenEndsAtOnce) {
    struct Case {
        int seconds;
        long wakeAfterMilliseconds;  // negative: never woken
        bool woken;
        long long lastsAtLeast, lastsAtMost;
    };
    const Case cases[] = {
        {1, -1, false, 1000, 1000},
        {10, -1, false, 10000, 10000},
        {1, 0, true, 0, 0},
        {10, 130, true, 130, 150},
        {1, 1000, true, 1000, 1000},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        const bool woken = SleepSecondsUnless(c.seconds, [&] {
            return c.wakeAfterMilliseconds >= 0 && clock.ElapsedMilliseconds() >= c.wakeAfterMilliseconds;
        });
        EXPECT_EQ(woken, c.woken) << c.seconds << " s, woken after " << c.wakeAfterMilliseconds << " ms";
        EXPECT_GE(clock.ElapsedMilliseconds(), c.lastsAtLeast) << c.seconds << " s, woken after " << c.wakeAfterMilliseconds;
        EXPECT_LE(clock.ElapsedMilliseconds(), c.lastsAtMost) << c.seconds << " s, woken after " << c.wakeAfterMilliseconds;
    }
}

}  // namespace
