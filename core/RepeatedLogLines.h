#pragma once
// A failing loop (a serial port that cannot be opened, polled several times a
// second) would write the same activity line for as long as it fails and fill
// the disk over days. Such a line is written once; its repeats are counted
// and written as one more line, with the count, when another text comes, when
// the failure ends or after a minute. Each starts on a line of its own.
#include <ctime>
#include <string>

namespace Dravenco {

// `message` is the line's text after the time stamp, with its leading blank
// and without the line feed (" Impossible to open serial port.").
void LogActivityRepeatable(const std::wstring& message);
// The failure has ended: a pending count is written now.
void EndActivityRepeats();
// The line of the failure going on (its text after the time stamp, trimmed);
// empty when none is.
std::wstring RepeatingActivityLine();
// Forgets the last line and its count (a fresh log; tests).
void ForgetActivityRepeats();

// The minute after which a repeated line is written again with its count.
inline constexpr time_t kRepeatReportSeconds = 60;

}  // namespace Dravenco
