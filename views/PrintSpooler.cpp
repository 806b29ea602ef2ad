/*
 * Finds the print command on PATH and runs it on a file, turning a timeout, a signal, a non-zero
 * exit or a failed start into one translated message.
 */
#include "views/PrintSpooler.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "platform/process/CapturedRun.h"

namespace Dravenco {

std::optional<std::string> PrintCommand() {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    // The name is the outer loop, so lpr in a late folder wins over lp in an early one. Empty PATH
    // entries, which would mean the current folder, are skipped.
    for (const char* name : {"lpr", "lp"}) {
        std::istringstream folders(path);
        for (std::string folder; std::getline(folders, folder, ':');) {
            if (folder.empty()) continue;
            const std::string candidate = (std::filesystem::path(folder) / name).string();
            // Folders can pass the execute test too, so they are ruled out separately.
            if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::wstring SpoolPostScript(const std::string& command, const std::string& file) {
    const std::wstring name = Utf8ToWide(command);
    std::wstring fault;
    try {
        const CapturedRun run = RunCapturingOutput({command, file}, {std::chrono::minutes(1), 64 * 1024});
        // Tested first, so that a run stopped for time is reported as such, whatever wait status
        // it left.
        if (run.cut == CapturedRun::Cut::TimedOut)
            fault = L"timed out";
        else if (WIFSIGNALED(run.waitStatus))
            fault = L"signal " + std::to_wstring(WTERMSIG(run.waitStatus));
        else if (WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) != 0)
            fault = L"exit status " + std::to_wstring(WEXITSTATUS(run.waitStatus));
    } catch (const std::system_error& error) {
        fault = Utf8ToWide(error.what());
    }
    return fault.empty() ? L"" : Translate(L"CTW_Print_command_failed", {name, fault});
}

}  // namespace Dravenco
