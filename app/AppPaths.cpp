#include "app/AppPaths.h"

#include <cstdlib>
#include <filesystem>

#include "core/AppState.h"
#include "core/ConstFiles.h"
#include "core/FileHelpers.h"

namespace Dravenco {
namespace fs = std::filesystem;

std::wstring GetModulePath() {
    std::error_code error;
    const auto program = fs::read_symlink("/proc/self/exe", error);
    return error ? L"" : PathText(program);
}

namespace {

fs::path StateFolder() {
    if (const char* own = std::getenv("X571M_LOG_DIR"); own && *own) return own;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return fs::path(state) / CW_Log_Folder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "state" / CW_Log_Folder;
    return {};
}

}  // namespace

std::wstring GetLogFolder() {
    const fs::path folder = StateFolder();
    std::error_code error;
    if (folder.empty() || (fs::create_directories(folder, error), !fs::is_directory(folder, error)))
        return GetProgramFolder();
    return PathText(folder);
}

}  // namespace Dravenco
