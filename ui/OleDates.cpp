#include "ui/OleDates.h"

#include <chrono>
#include <cmath>

namespace Dravenco {

time_t OleDateSeconds(const wxDateTime& date) {
    using namespace std::chrono;
    const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
    const sys_days day = year{tm.year} / month{static_cast<unsigned>(tm.mon) + 1} / tm.mday;
    const time_t seconds = static_cast<time_t>(day.time_since_epoch().count()) * 86400 + tm.hour * 3600 +
                           tm.min * 60 + tm.sec;
    return seconds + (tm.msec >= 500 ? 1 : 0);
}

time_t OleDateToTime(const wxDateTime& date) {
    const time_t a = OleDateSeconds(date);
    const time_t b = OleDateSeconds(ToOleDateTime(a));
    const time_t guess = 2 * a - b;
    // The guess takes the offset at a, which is wrong for the hours just
    // before a change of offset (a lies past the change, the date before it):
    // one more step with the offset at the guess itself settles it.
    const time_t shown = OleDateSeconds(ToOleDateTime(guess));
    return guess + (a - shown);
}

wxDateTime ToOleDateTime(time_t instant) { return wxDateTime(instant); }

time_t OleDateToCTime(const wxDateTime& date) {
    const wxDateTime::Tm fields = date.GetTm(wxDateTime::Local);
    std::tm tm{};
    tm.tm_year = fields.year - 1900;
    tm.tm_mon = fields.mon;
    tm.tm_mday = fields.mday;
    tm.tm_hour = fields.hour;
    tm.tm_min = fields.min;
    tm.tm_sec = fields.sec;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

time_t SpanSeconds(const wxTimeSpan& span) {
    return static_cast<time_t>(std::llround(span.GetMilliseconds().ToDouble() / 1000.0));
}

}  // namespace Dravenco
