/*
 * Turns wide-character paths into argument vectors for StartProcess, which returns without waiting
 * for the program. The desktop route looks for its opener beforehand; the other two pass their
 * names through CheckedFileName and leave a failed start to the error log.
 */
#include "platform/process/ShellFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/UserPrompts.h"
#include "platform/process/Process.h"

namespace Dravenco {
namespace {

constexpr const char* desktopOpener = "xdg-open";

}  // namespace

bool DesktopOpenerFound() {
    const char* path = std::getenv("PATH");
    // An unset PATH counts as empty: the loop never runs and the answer is false.
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty entry is the current folder, as the shell reads the PATH.
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / desktopOpener;
        // On a folder X_OK means it can be searched, so a directory of that name would pass
        // without the second test.
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return true;
    }
    return false;
}

bool OpenWithShell(std::wstring path) {
    // Checked first because StartProcess reports a missing program only by its result and a log
    // line, not to the user.
    if (!DesktopOpenerFound()) {
        Prompts().MessageBox(Translate(L"CTW_No_opener_for_file") + L"\n" + path);
        return false;
    }
    StartProcess({desktopOpener, WidePath(path).string()});
    return true;
}

bool FileOpen(std::wstring fileName) {
    const std::string name = WidePath(CheckedFileName(std::move(fileName))).string();
    StartProcess({name});
    return true;
}

bool FileOpenWith(std::wstring program, std::wstring file) {
    const std::string programPath = WidePath(CheckedFileName(std::move(program))).string();
    const std::string filePath = WidePath(CheckedFileName(std::move(file))).string();
    StartProcess({programPath, filePath});
    return true;
}

}  // namespace Dravenco
