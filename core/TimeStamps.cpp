/*
 * Turns an instant into fixed texts by splitting it into local calendar fields, formatting those
 * in a small buffer and widening the result. The overloads without an argument pass Now() to the
 * ones that take an instant.
 */
#include "core/TimeStamps.h"

#include <cstdio>

#include "core/Clock.h"
#include "core/TextConvert.h"

namespace Dravenco {
namespace {

// localtime_r fills the caller's own struct, so threads do not share the static one that localtime
// uses.
std::tm LocalTime(time_t instant) {
    std::tm fields{};
    localtime_r(&instant, &fields);
    return fields;
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
    // snprintf cuts a longer text at 63 characters and still ends it with a null.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

std::string LogTimeStampA(time_t instant) {
    std::tm t = LocalTime(instant);
    // tm_mon counts from 0 and tm_year from 1900, so 2016 is held as 116 and 116 % 100 prints 16.
    return Format("%lld %02d:%02d:%02d %02d/%02d/%02d", static_cast<long long>(instant), t.tm_hour, t.tm_min,
                  t.tm_sec, t.tm_mon + 1, t.tm_mday, t.tm_year % 100);
}
std::string LogTimeStampA() { return LogTimeStampA(Now()); }
std::wstring LogTimeStamp(time_t instant) { return StrToWStr(LogTimeStampA(instant)); }
std::wstring LogTimeStamp() { return LogTimeStamp(Now()); }

std::wstring IsoTimeStamp(time_t instant) {
    std::tm t = LocalTime(instant);
    return StrToWStr(Format("%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                            t.tm_min, t.tm_sec));
}
std::wstring IsoTimeStamp() { return IsoTimeStamp(Now()); }

std::wstring FileTimeStamp(time_t instant) {
    std::tm t = LocalTime(instant);
    return StrToWStr(Format("%04d_%02d_%02d_%02d_%02d_%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                            t.tm_min, t.tm_sec));
}
std::wstring FileTimeStamp() { return FileTimeStamp(Now()); }

std::wstring ClockTimeStamp(time_t instant) {
    std::tm t = LocalTime(instant);
    return StrToWStr(Format("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec));
}
std::wstring ClockTimeStamp() { return ClockTimeStamp(Now()); }

}  // namespace Dravenco
