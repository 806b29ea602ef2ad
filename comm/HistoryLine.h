#pragma once
// One line of an instrument's history file: "T HH:MM:SS MM/DD/YY : 0AFF05",
// the time stamp, " : " for readings or " ; " for settings, and the value
// bytes as upper-case hexadecimal pairs. Writing and reading one line.
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace Dravenco {

enum class HistoryKind { readings, settings };

// The whole line, line end included, as the writers append it.
std::string HistoryLineText(time_t instant, HistoryKind kind, const VUC& bytes);

// The leading time of a line and where its text goes on. Lines that hold
// "*** no link ***" and lines that do not begin with a decimal number have none.
struct HistoryLineTime {
    time_t time;
    size_t rest;
};
std::optional<HistoryLineTime> ReadHistoryLineTime(std::string_view line);

// Fills the block from a readings line, reading on after its time: the clock
// and the date are passed over, the kind must be ":", and the block takes the
// first hexadecimal pairs, blanks between digits allowed and text after the
// block ignored. False for a settings line, a line that ends before the block
// is full and a line with anything but an upper-case hexadecimal digit where
// the block's digits stand.
bool ReadHistoryLineReadings(std::string_view line, const HistoryLineTime& head, std::span<unsigned char> block);

}  // namespace Dravenco
