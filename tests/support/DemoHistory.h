#pragma once
// A history file for the demo's cold room 1 (node 3, KC10), as the program
// would have written it: a readings line a minute from `from` to `to`, every
// value swinging slowly about what the demo plant holds, so that a graph of
// it shows curves.
#include <ctime>
#include <filesystem>

namespace Dravenco::Testing {

void WriteColdRoomHistory(const std::filesystem::path& folder, time_t from, time_t to);

}  // namespace Dravenco::Testing
