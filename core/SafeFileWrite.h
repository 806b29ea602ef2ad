#pragma once
// Files that matter are replaced whole or not at all: the bytes go to a
// temporary file in the same folder, reach the disk, and are renamed over the
// target, so a crash or a full disk never leaves a half-written file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace Dravenco {

// False, with the reason in `error`, when the file could not be replaced; the
// old file is then untouched.
bool WriteFileSafely(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace Dravenco
