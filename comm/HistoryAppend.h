#pragma once
// Appending one whole line to a history file.
#include <filesystem>
#include <string>

namespace Dravenco {

// Appends the line in one write to the file, created when missing, so that a
// reader never meets half a line; a file whose last line has no end gets one
// first. Only a regular file is written. A line that cannot be written is reported
// to the error log with the path and the reason, and the result is false.
bool AppendHistoryLine(const std::filesystem::path& file, const std::string& line);

}  // namespace Dravenco
