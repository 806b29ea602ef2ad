#pragma once
// The options view's table as plain data: one row per instrument, active or
// not, with its periodic tasks, their next due times and its copy links, and
// the texts of its cells.
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "network/NetAddressLists.h"
#include "views/StatusRows.h"

namespace Dravenco {

struct OptionTask {
    bool r = false, t = false;  // enabled; also at start-up
    int s = 0;                  // interval in seconds
    time_t n = 0;               // next due time
};

struct OptionRow {
    int key = 0;  // the address, or the negated sub address of a Modbus instrument
    std::wstring code;
    std::wstring nm_;
    bool act_ = false;
    OptionTask x, g, y, h, v, p;  // readings, registration, settings, settings registration, plot, print
    int lostLinkDelay_ = 0;
    bool actOnLinkAlarm_ = false;
    bool asDHMS = true;
    int cpyBasFrm_ = 0, cpyAdvFrm_ = 0, cpySubFrm_ = 0;
};

OptionRow MakeOptionRow(const InstrNet& net, const NetAddSad& entry, bool asDHMS);

// The texts of the row's cells in column order; times in `dateFormat`
// (strftime) with line breaks turned into blanks.
std::vector<std::wstring> OptionCells(const OptionRow& row, const std::wstring& dateFormat);

// A moment in local time in a strftime format, line breaks made blanks.
std::wstring DateText(time_t moment, const std::wstring& dateFormat);

// Days with three decimals at most, as the default stream format writes them.
std::wstring PrintIntervalText(int seconds);

extern const std::array<TableColumn, 31> kOptionColumns;
inline constexpr double kOptionsWidth = 4371;

}  // namespace Dravenco
