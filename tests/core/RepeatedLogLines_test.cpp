/*
 * Checks how consecutive equal activity lines are folded: the first is written at once, later ones
 * are only counted, and the count comes out after a minute, before a different text or when the
 * repeats are ended. A manual clock moves the time and LogCapture collects what is written.
 */
#include <gtest/gtest.h>

#include "core/LogStreams.h"
#include "core/RepeatedLogLines.h"
#include "core/TimeStamps.h"
#include "core/TextConvert.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"

using namespace Dravenco;
using Testing::LogCapture;
using Testing::ManualClock;

namespace {

// Takes the stamp of the moment it is called, so call it before the clock moves on from the logged
// line.
std::string Line(const std::wstring& text) { return WStrToStr(LogTimeStamp() + text + L"\n"); }

TEST(RepeatedLogLines, AFailureEveryFifthOfASecondWritesOnceAMinute) {
    ManualClock clock;
    LogCapture logs;
    const std::wstring port = L" Impossible to open serial port.";
    std::string expected = Line(port);
    LogActivityRepeatable(port);
    for (int i = 0; i < 299; ++i) {
        clock.Advance(200);
        LogActivityRepeatable(port);
    }
    EXPECT_EQ(logs.Activity(), expected);  // 59.8 s: nothing more yet

    // 299 repeats from the loop and this one make 300, at exactly 60.0 s.
    clock.Advance(200);
    LogActivityRepeatable(port);
    expected += Line(port + L" (repeated 300 times)");
    EXPECT_EQ(logs.Activity(), expected);

    // Another text first writes the count of the repeats before it.
    clock.Advance(1000);
    // The minute's line reset the count but not the remembered text, so this is repeat 1 and not a
    // new first line.
    LogActivityRepeatable(port);
    LogActivityRepeatable(L" Another failure.");
    expected += Line(port + L" (repeated 1 times)") + Line(L" Another failure.");
    EXPECT_EQ(logs.Activity(), expected);

    // The end of the failure writes what is pending, and the next one is new.
    LogActivityRepeatable(L" Another failure.");
    EndActivityRepeats();
    // With nothing pending, a second end writes nothing.
    EndActivityRepeats();
    LogActivityRepeatable(L" Another failure.");
    expected += Line(L" Another failure. (repeated 1 times)") + Line(L" Another failure.");
    EXPECT_EQ(logs.Activity(), expected);
}

TEST(RepeatedLogLines, StartOnALineOfTheirOwn) {
    LogCapture logs;
    ActivityLogStream << L"\nstamp Opening document named: plant.dvid";
    LogActivityRepeatable(L" Impossible to open serial port.");
    LogActivityRepeatable(L" Another failure.");
    ActivityLogStream << L"\nstamp Closing";
    // The open line is ended first. The repeatable lines end themselves, so the line break that
    // begins the last text leaves an empty line.
    EXPECT_EQ(logs.Activity(), "\nstamp Opening document named: plant.dvid\n" + Line(L" Impossible to open serial port.") +
                                   Line(L" Another failure.") + "\nstamp Closing");
}

}  // namespace
