// Dates shown in local time and time values, in a zone with summer time.
#include <gtest/gtest.h>

#include <ctime>

#include "ui/OleDates.h"
#include "tests/support/ScopedTimeZone.h"

namespace Dravenco {
namespace {

class RomeTime : public testing::Test {
protected:
    Testing::ScopedTimeZone zone_{"Europe/Rome"};
};

TEST_F(RomeTime, OleDateSecondsCountsTheLocalCalendarFromNineteenSeventy) {
    EXPECT_EQ(OleDateSeconds(wxDateTime(1, wxDateTime::Jan, 1970, 0, 0, 0)), 0);
    EXPECT_EQ(OleDateSeconds(wxDateTime(2, wxDateTime::Jan, 1970, 1, 1, 1)), 86400 + 3661);
    // Summer time does not shift the count: it is the fields that count.
    EXPECT_EQ(OleDateSeconds(wxDateTime(1, wxDateTime::Jul, 2024, 12, 0, 0)), 1719835200);
    // Past 2038 the count does not wrap.
    EXPECT_EQ(OleDateSeconds(wxDateTime(1, wxDateTime::Jan, 2040, 0, 0, 0)), 2208988800);
    // Milliseconds round to the nearest second.
    EXPECT_EQ(OleDateSeconds(wxDateTime(1, wxDateTime::Jan, 1970, 0, 0, 0, 499)), 0);
    EXPECT_EQ(OleDateSeconds(wxDateTime(1, wxDateTime::Jan, 1970, 0, 0, 0, 500)), 1);
}

TEST_F(RomeTime, OleDateToTimeGivesBackTheTimeValueOfALocalDate) {
    const time_t winter = 1705320000;  // 2024-01-15 13:00 local
    const time_t summer = 1721047200;  // 2024-07-15 14:40 local
    const time_t justAfterSpringChange = 1711846800;  // 2024-03-31 03:00 local, summer time
    // Within the offset's hours before a change, the offset at the date's
    // naive count is already the other one.
    const time_t beforeSpringChange = 1711845000;  // 2024-03-31 01:30 local, winter time
    const time_t beforeAutumnChange = 1729985400;  // 2024-10-27 01:30 local, summer time
    for (time_t t : {winter, summer, justAfterSpringChange, beforeSpringChange, beforeAutumnChange, time_t{0},
                     time_t{2208988800}})
        EXPECT_EQ(OleDateToTime(ToOleDateTime(t)), t) << t;

    // 02:30 on the autumn day comes twice: either time value shows the date.
    const wxDateTime twice = ToOleDateTime(1729989000);
    EXPECT_EQ(ToOleDateTime(OleDateToTime(twice)).GetTm(wxDateTime::Local).hour, 2);
    EXPECT_EQ(ToOleDateTime(OleDateToTime(twice)).GetTm(wxDateTime::Local).min, 30);

    std::tm noon{};
    noon.tm_year = 2024 - 1900;
    noon.tm_mon = 6;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    EXPECT_EQ(OleDateToTime(wxDateTime(1, wxDateTime::Jul, 2024, 12, 0, 0)), std::mktime(&noon));
}

TEST_F(RomeTime, ToOleDateTimeShowsTheLocalFields) {
    const wxDateTime::Tm tm = ToOleDateTime(1721047200).GetTm(wxDateTime::Local);
    EXPECT_EQ(tm.year, 2024);
    EXPECT_EQ(tm.mon, wxDateTime::Jul);
    EXPECT_EQ(tm.mday, 15);
    EXPECT_EQ(tm.hour, 14);
    EXPECT_EQ(tm.min, 40);
    EXPECT_EQ(OleDateToCTime(ToOleDateTime(1721047200)), 1721047200);
}

TEST(SpanSeconds, RoundsToTheNearestSecond) {
    EXPECT_EQ(SpanSeconds(wxTimeSpan(1, 2, 3, 499)), 3723);
    EXPECT_EQ(SpanSeconds(wxTimeSpan(1, 2, 3, 500)), 3724);
    EXPECT_EQ(SpanSeconds(wxTimeSpan::Days(30000)), 2592000000);
}

}  // namespace
}  // namespace Dravenco
