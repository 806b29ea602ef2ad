#pragma once
// Between time values (seconds since 1970) and dates as the user reads them:
// a wxDateTime stands for a date shown in local time.
#include <ctime>

#include <wx/datetime.h>

namespace Dravenco {

// Seconds from 1970-01-01 00:00 to the date's local calendar fields, counted
// as plain calendar arithmetic, rounded to the nearest second.
time_t OleDateSeconds(const wxDateTime& date);
// The time value whose local time is the date, corrected for an offset change
// (summer time) between the date and 1970.
time_t OleDateToTime(const wxDateTime& date);
wxDateTime ToOleDateTime(time_t instant);
// The date's local fields with the daylight-saving state left to the system.
time_t OleDateToCTime(const wxDateTime& date);
time_t SpanSeconds(const wxTimeSpan& span);  // rounded to the nearest second

}  // namespace Dravenco
