#pragma once
// The fixed texts of an instant, in local time: log lines, history lines,
// spreadsheet time columns, file names and the serial log.
#include <ctime>
#include <string>

namespace Dravenco {

// "T HH:MM:SS MM/DD/YY", T the seconds since 1970.
std::wstring LogTimeStamp();
std::wstring LogTimeStamp(time_t instant);
std::string LogTimeStampA();
std::string LogTimeStampA(time_t instant);
// "YYYY-MM-DD HH:MM:SS"
std::wstring IsoTimeStamp();
std::wstring IsoTimeStamp(time_t instant);
// "YYYY_MM_DD_HH_MM_SS"
std::wstring FileTimeStamp();
std::wstring FileTimeStamp(time_t instant);
// "HH:MM:SS"
std::wstring ClockTimeStamp();
std::wstring ClockTimeStamp(time_t instant);

}  // namespace Dravenco
