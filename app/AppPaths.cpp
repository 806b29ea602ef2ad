/*
 * Derives the program's folders from environment variables, where a variable that is set but empty
 * counts as unset. For the log folder, StateFolder picks a path, Made creates it, and the program
 * folder steps in if that fails; the lock folder falls back on that whole chain.
 */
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

// Only names the folder. The first variable that is set decides: if its folder cannot be made,
// GetLogFolder goes straight to the program folder and does not try the next variable.
fs::path StateFolder() {
    if (const char* own = std::getenv("X571M_LOG_DIR"); own && *own) return own;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return fs::path(state) / CW_Log_Folder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "state" / CW_Log_Folder;
    return {};
}

// A folder made on demand; empty when it cannot be had.
fs::path Made(const fs::path& folder) {
    std::error_code error;
    // create_directories returns false for a folder that already exists, so its result is dropped
    // and the is_directory test after the comma decides.
    if (folder.empty() || (fs::create_directories(folder, error), !fs::is_directory(folder, error))) return {};
    return folder;
}

}  // namespace

std::wstring GetLockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && fs::is_directory(runtime))
        return PathText(runtime);
    return GetLogFolder();
}

std::wstring GetSettingsFile() {
    fs::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) folder = fs::path(config) / "x571m";
    else if (const char* home = std::getenv("HOME"); home && *home) folder = fs::path(home) / ".config" / "x571m";
    folder = Made(folder);
    return folder.empty() ? L"" : PathText(folder / "x571m.conf");
}

std::wstring GetLogFolder() {
    const fs::path folder = Made(StateFolder());
    return folder.empty() ? GetProgramFolder() : PathText(folder);
}

}  // namespace Dravenco
