// The plain parts of the dialog helpers: day-hour texts of delays, the string
// class conversions, and the flag set under a lock.
#include <gtest/gtest.h>

#include <chrono>
#include <atomic>
#include <climits>
#include <thread>

#include "core/Clock.h"
#include "core/TextConvert.h"
#include "ui/DhmsDelays.h"
#include "ui/FlagLocks.h"
#include "ui/StringClass.h"
#include "tests/support/ManualClock.h"

namespace Dravenco {
namespace {

TEST(DhmsDelays, WritesDaysAndUnpaddedFields) {
    const std::pair<int, const wchar_t*> cases[] = {
        {90061, L"1 1:1:1"},
        {0, L"0 0:0:0"},
        {183845, L"2 3:4:5"},
        {16777216 + 61, L"0 0:1:1"},   // the delay field holds three bytes
        {-90061, L"-1 -1:-1:-1"},      // the remainder keeps the sign
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(DelayToDhmsText(seconds), text) << seconds;
}

TEST(DhmsDelays, ReadsEveryShortenedForm) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L"2 3:4:5", 183845},
        {L"1:30", 5400},          // hours and minutes
        {L"5", 432000},           // a lone number is days
        {L"", 0},
        {L"   \t ", 0},
        {L"  1 1:1:1 \n", 90061},
        {L"1 2", 93600},          // days and hours
        {L"0 0:90", 5400},        // fields are not bounded
        {L"1:2:3:4", 3723},       // what follows the seconds' number is ignored
        {L"x 1:00", 3600},        // no digits read as 0
        {L"-1 0:0:0", -86400},
        {L"7d 2h", 7 * 86400 + 2 * 3600},  // reading stops at the first non-digit
        {L"99999999999", INT_MAX},
        {L"-99999 0:0:0", INT_MIN},
    };
    for (auto [text, seconds] : cases) EXPECT_EQ(DhmsTextToDelay(text), seconds) << WStrToStr(text);
    for (int seconds : {0, 59, 3600, 90061, 16777215}) EXPECT_EQ(DhmsTextToDelay(DelayToDhmsText(seconds)), seconds);
}

TEST(StringClass, ConvertsCharacterByCharacter) {
    const std::wstring withZero(L"ab\0c\u00E9\u20AC", 6);
    const wxString converted = WStrToCString(withZero);
    EXPECT_EQ(converted.length(), 6u);
    EXPECT_EQ(CStringToWStr(converted), withZero);

    const wxString bytes = StrToCString("\xE9t\xE9");  // one character a byte, no code page
    EXPECT_EQ(CStringToWStr(bytes), L"\u00E9t\u00E9");

    EXPECT_EQ(CStringToWStr(withZero + wxString(L"!")), L"ab!");  // up to the first zero
    EXPECT_EQ(CStringToWStr(std::wstring(L"Room ") + wxString()), L"Room ");
    EXPECT_EQ(CStringToWStr(std::string("\xB0" "C ") + wxString(L"max")), L"\u00B0C max");
}

TEST(FlagLocks, SwapsTheFlagAndGivesBackTheOldValue) {
    std::timed_mutex lock;
    bool flag = false;
    EXPECT_FALSE(SetFlagLock(flag, true, lock));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(SetFlagLock(flag, true, lock));
    EXPECT_TRUE(SetFlagWithLock(flag, false, false, lock, 100));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(lock.try_lock());  // released after each swap
    lock.unlock();
}

TEST(FlagLocks, ATakenLockLeavesTheFlagAndGivesTheFallback) {
    std::timed_mutex lock;
    bool flag = false;
    std::unique_lock held(lock);
    bool result = false;
    std::thread other([&] { result = SetFlagWithLock(flag, true, true, lock, 50); });
    other.join();
    EXPECT_TRUE(result);
    EXPECT_FALSE(flag);
}

TEST(FlagLocks, BusyWaitFollowsTheProgramClock) {
    Testing::ManualClock clock;
    BusyWaitSeconds(0);
    BusyWaitSeconds(-5);
    std::atomic<bool> done{false};
    std::atomic<time_t> waited{0};
    std::thread waiter([&] {
        const time_t before = Now();
        BusyWaitSeconds(2);
        waited = Now() - before;
        done = true;
    });
    // Real time does not move it: only the program's clock does.
    for (int step = 0; step < 1000 && !done; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        clock.Advance(500);
    }
    if (!done) clock.Advance(3600 * 1000);  // never leave the thread spinning
    waiter.join();
    EXPECT_GE(waited, 2);
}

TEST(TopByte, IsTheHighestOfFour) {
    EXPECT_EQ(TopByte(0xA1B2C3D4u), 0xA1);
    EXPECT_EQ(TopByte(0x00FFFFFFu), 0x00);
}

}  // namespace
}  // namespace Dravenco
