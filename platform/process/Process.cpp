#include "platform/process/Process.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "core/TimeStamps.h"
#include "platform/process/Reaper.h"
#include "platform/process/SpawnSettings.h"

extern char** environ;

namespace Dravenco {
namespace {

void LogStartFailure(const std::string& program, const std::string& reason) {
    LogError(LogTimeStamp() + L" - Impossible to start " + Utf8ToWide(program) + L": " + Utf8ToWide(reason) + L"\n");
}

// The error number of the start (0 when started), the child handed to the reaper.
int Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    if (!ReserveReaping()) return EAGAIN;
    SpawnSettings settings;
    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], settings.FinalActions(), settings.Attributes(), pointers.data(), environ);
    if (error != 0) {
        CancelReaping();
        return error;
    }
    ReapWhenEnded(child);
    return 0;
}

}  // namespace

bool StartProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        LogStartFailure("", "no program named");
        return false;
    }
    try {
        const int error = Spawn(argv);
        if (error == 0) return true;
        LogStartFailure(argv.front(), std::strerror(error));
    } catch (const std::exception& e) {
        LogStartFailure(argv.front(), e.what());
    }
    return false;
}

bool StartScript(const std::filesystem::path& script, const std::vector<std::string>& arguments) {
    try {
        // Absolute, so that a relative folder starting with "-" is no option of the shell.
        const std::filesystem::path file = std::filesystem::absolute(script);
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored)) {
            LogStartFailure(file.string(), "no such script");
            return false;
        }
        std::vector<std::string> argv{file.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // A program or a script with its own interpreter line runs as itself;
        // one that is not executable, or has no such line, through the shell.
        int error = ::access(file.c_str(), X_OK) == 0 ? Spawn(argv) : ENOEXEC;
        if (error == ENOEXEC || error == EACCES) {
            argv.insert(argv.begin(), "/bin/sh");
            error = Spawn(argv);
        }
        if (error == 0) return true;
        LogStartFailure(file.string(), std::strerror(error));
    } catch (const std::exception& e) {
        LogStartFailure(script.string(), e.what());
    }
    return false;
}

int RunningChildren() { return ChildrenToReap(); }

}  // namespace Dravenco
