/*
 * Checks how times are written as stamps, how durations turn into text and back, and how deadlines
 * and periodic times are reckoned. The stamp tests run in a fixed time zone, which the fixture
 * sets and afterwards undoes. Tests that depend on the current time hold a ManualClock and move it
 * themselves, so nothing waits. For deadlines the caller keeps the state: it passes the same
 * variable to every call, and the call starts, checks or clears the count in it.
 */
#include <optional>

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Deadlines.h"
#include "core/Durations.h"
#include "core/TimeStamps.h"
#include "core/TextConvert.h"
#include "tests/support/ManualClock.h"

using namespace Dravenco;

namespace {

// Runs the test body in a fixed zone one hour east of UTC, no daylight saving.
class InZoneUtcPlus1 : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Copied before setenv, which may invalidate the pointer from getenv. hadZone_ tells an
        // unset TZ from an empty one, so TearDown can restore either.
        oldZone_ = old ? old : "";
        hadZone_ = old != nullptr;
        // POSIX counts the offset westward, so "UTC-1" lies one hour east of UTC; tzset makes the
        // C library take up the change.
        setenv("TZ", "UTC-1", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_) setenv("TZ", oldZone_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    std::string oldZone_;
    bool hadZone_ = false;
};

TEST_F(InZoneUtcPlus1, StampsOfOneInstant) {
    // 1458036245 is 10:04:05 UTC, shown one hour later here.
    EXPECT_EQ(LogTimeStamp(1458036245), L"1458036245 11:04:05 03/15/16");
    EXPECT_EQ(LogTimeStampA(1458036245), "1458036245 11:04:05 03/15/16");
    EXPECT_EQ(IsoTimeStamp(1458036245), L"2016-03-15 11:04:05");
    EXPECT_EQ(FileTimeStamp(1458036245), L"2016_03_15_11_04_05");
    EXPECT_EQ(ClockTimeStamp(1458036245), L"11:04:05");
    EXPECT_EQ(LogTimeStamp(0), L"0 01:00:00 01/01/70");
}

TEST_F(InZoneUtcPlus1, StampOfNowReadsTheClockSeam) {
    Testing::ManualClock clock(1458036245);
    EXPECT_EQ(LogTimeStamp(), L"1458036245 11:04:05 03/15/16");
    // Advance counts in milliseconds: 61 seconds take 11:04:05 to 11:05:06.
    clock.Advance(61000);
    EXPECT_EQ(ClockTimeStamp(), L"11:05:06");
}

TEST(Durations, DelayToText) {
    // The largest delay shown is 16777215, or 2^24 - 1: 194 days and 15615 seconds, which is
    // 4:20:15. One more gives "0".
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"0"},          {5, L"5"},           {60, L"1:00"},
        {65, L"1:05"},      {3600, L"1:00:00"},  {86400, L"1 0:00:00"},
        {90061, L"1 1:01:01"}, {16777215, L"194 4:20:15"}, {16777216, L"0"},
        {3599, L"59:59"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(DelayToText(seconds), text) << seconds;
}

TEST(Durations, HourCounterToText) {
    // Hours are never carried into days, so 86400 reads 24:00:00 and the full 32-bit range fits.
    const std::pair<uint32_t, const wchar_t*> cases[] = {
        {59, L"59"}, {3599, L"59:59"}, {86400, L"24:00:00"}, {4294967295u, L"1193046:28:15"}, {0, L"0"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(HourCounterToText(seconds), text) << seconds;
}

TEST(Durations, TextToDelay) {
    // Minutes and seconds may pass 59, and too long a delay is cut to 16777215: 200 days would be
    // 17280000. In "1:2:3:4" only the last two fields count, 3 * 60 + 4 = 184.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"1 2:03:04", 93784}, {L"2:30", 150},         {L"45", 45},
        {L"5:", 300},          {L"200 0:00:00", 16777215}, {L"nothing", 0},
        {L"0:90", 90},         {L"90:00", 5400},       {L"", 0},
        {L"   ", 0},           {L"  1:02  ", 62},      {L"1 : 2", 86402},
        {L"1:2:3:4", 184},     {L"99999 0:00:00", 16777215}, {L"-1", -1},
        {L"2147483647 0:00:00", 16777215},
    };
    for (auto [text, seconds] : cases) EXPECT_EQ(TextToDelay(text), seconds) << WStrToStr(text);
}

TEST(Durations, TextToHourCounter) {
    // There is no day field here, so "1 2" is no number of hours and counts as 0.
    const std::pair<const wchar_t*, uint32_t> cases[] = {
        {L"100:00:00", 360000}, {L"1193046:28:15", 4294967295u}, {L"-1", 4294967295u},
        {L"1 2:00:00", 0},      {L"59", 59}, {L"", 0},
    };
    for (auto [text, seconds] : cases) EXPECT_EQ(TextToHourCounter(text), seconds);
}

TEST(Durations, TakeTimeFieldAndIntReading) {
    std::wstring text = L" 12 3:4 ";
    EXPECT_EQ(TakeTimeField(text, L' ', true), 12);
    EXPECT_EQ(text, L"3:4");
    text = L"3:4";
    // Without the separator the flag decides: true gives 0 and leaves the text for the next field,
    // false reads the whole text as the field and empties it.
    EXPECT_EQ(TakeTimeField(text, L'x', true), 0);
    EXPECT_EQ(text, L"3:4");
    EXPECT_EQ(TakeTimeField(text, L'x', false), 0);  // "3:4" is no number
    EXPECT_EQ(text, L"");
    for (const wchar_t* bad : {L"1.5", L"12a", L"x", L"+", L"99999999999"}) EXPECT_EQ(TextToIntOr0(bad), 0) << bad;
    EXPECT_EQ(TextToIntOr0(L" -42 "), -42);
    // Written as a difference because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    EXPECT_EQ(TextToIntOr0(L"-2147483648"), -2147483647 - 1);
}

TEST(Deadlines, ExpiresAfterTheConditionHeldForTheDelay) {
    Testing::ManualClock clock;
    // Zero means that no count is running; the first call with the condition true sets the
    // deadline.
    time_t deadline = 0;
    std::vector<bool> results;
    for (int second = 0; second < 7; ++second) {
        results.push_back(DeadlineExpired(true, deadline, 5));
        clock.Advance(1000);
    }
    // The call at second 0 sets the deadline to second 5, and reaching it is enough to expire. It
    // stays expired while the condition holds.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, false, false, true, true}));
    EXPECT_FALSE(DeadlineExpired(false, deadline, 5));
    EXPECT_EQ(deadline, 0);
    EXPECT_FALSE(DeadlineExpired(true, deadline, 5));  // counting starts again
    deadline = 0;
    EXPECT_TRUE(DeadlineExpired(true, deadline, 0));
}

// The threads' timers run on the monotonic clock: the time of day set an hour
// on neither fires them nor, set back, stretches them. A deadline kept as a
// time (the blackout alarm's) follows the time of day.
TEST(Deadlines, TheThreadsTimersIgnoreStepsOfTheTimeOfDay) {
    Testing::ManualClock clock;
    std::optional<MonotonicTime> timer;
    time_t kept = 0;
    EXPECT_FALSE(DeadlineExpired(true, timer, 3600));
    EXPECT_FALSE(DeadlineExpired(true, kept, 3600));
    clock.StepTimeOfDay(3600);
    EXPECT_FALSE(DeadlineExpired(true, timer, 3600));
    // The step alone brings the time of day to the kept deadline, while the monotonic timer has
    // not moved.
    EXPECT_TRUE(DeadlineExpired(true, kept, 3600));

    timer.reset();
    EXPECT_FALSE(DeadlineExpired(true, timer, 60));
    clock.StepTimeOfDay(-7200);
    clock.Advance(59'000);
    EXPECT_FALSE(DeadlineExpired(true, timer, 60));
    clock.Advance(1'000);
    EXPECT_TRUE(DeadlineExpired(true, timer, 60));
    EXPECT_FALSE(DeadlineExpired(false, timer, 60));
    EXPECT_FALSE(timer.has_value());
}

TEST(Deadlines, NextPeriodicTimeOnTheGrid) {
    Testing::ManualClock clock(1000000);
    const time_t now = 1000000;
    // The result is the first time not before now that lies a whole number of periods from last,
    // in either direction: now + 90 goes back one period to now + 30.
    const std::pair<time_t, time_t> cases[] = {  // last, expected
        {now - 1, now - 1 + 60}, {now - 60, now}, {now - 61, now - 61 + 120}, {now, now}, {now + 90, now + 30},
    };
    for (auto [last, expected] : cases) EXPECT_EQ(NextPeriodicTime(last, 60), expected) << last;
    // A period of zero or less has no grid, so the answer is now.
    EXPECT_EQ(NextPeriodicTime(now - 7, 0), now);
    EXPECT_EQ(NextPeriodicTime(now - 7, -5), now);
}

}  // namespace
