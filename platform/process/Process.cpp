#include "platform/process/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "core/TimeStamps.h"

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

class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes_);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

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
    const int error = posix_spawnp(&child, pointers[0], settings.Actions(), settings.Attributes(), pointers.data(), environ);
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
