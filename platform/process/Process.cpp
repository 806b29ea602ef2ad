#include "platform/process/Process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "core/TimeStamps.h"
#include "platform/process/SpawnSettings.h"

extern char** environ;

namespace Dravenco {
namespace {

std::atomic<int> runningChildren{0};

void LogStartFailure(const std::string& program, const std::string& reason) {
    LogError(LogTimeStamp() + L" - Impossible to start " + Utf8ToWide(program) + L": " + Utf8ToWide(reason) + L"\n");
}

// A thread per child waits for its end; it holds nothing else and ends with the child.
void ReapWhenEnded(pid_t child) {
    ++runningChildren;
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        --runningChildren;
    }).detach();
}

}  // namespace

bool StartProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        LogStartFailure("", "no program named");
        return false;
    }
    std::vector<char*> pointers;
    for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    SpawnSettings settings;
    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], settings.FinalActions(), settings.Attributes(), pointers.data(), environ);
    if (error != 0) {
        LogStartFailure(argv.front(), std::strerror(error));
        return false;
    }
    ReapWhenEnded(child);
    return true;
}

bool StartScript(const std::filesystem::path& script, const std::vector<std::string>& arguments) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(script, ignored)) {
        LogStartFailure(script.string(), "no such script");
        return false;
    }
    std::vector<std::string> argv{"/bin/sh", script.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return StartProcess(argv);
}

int RunningChildren() { return runningChildren; }

}  // namespace Dravenco
