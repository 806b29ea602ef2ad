#pragma once

#include <filesystem>

namespace Dravenco::Testing {

// The checked-out sources, where the demo plant and the simulator's fixtures live.
inline std::filesystem::path SourceTree() { return X571M_SOURCE_DIR; }

}  // namespace Dravenco::Testing
