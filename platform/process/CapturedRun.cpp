#include "platform/process/CapturedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/process/SpawnSettings.h"

extern char** environ;

namespace Dravenco {
namespace {

using Clock = std::chrono::steady_clock;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads until the end of the output, the deadline or the size bound.
CapturedRun::Cut ReadOutput(int fd, Clock::time_point deadline, size_t bound, std::string& output) {
    char buffer[65536];
    for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = poll(&wanted, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return CapturedRun::Cut::TimedOut;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return CapturedRun::Cut::None;
        if (output.size() + static_cast<size_t>(got) > bound) return CapturedRun::Cut::TooLong;
        output.append(buffer, static_cast<size_t>(got));
    }
}

// A child that closed its output may still linger: it too is held to the deadline.
bool EndedBy(pid_t child, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return true;
        if (ended < 0 && errno != EINTR) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void KillAndReap(pid_t child, int& status) {
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

CapturedRun RunCapturingOutput(const std::vector<std::string>& argv, const CaptureLimits& limits) {
    if (argv.empty()) throw std::system_error(EINVAL, std::generic_category(), "no program named");
    std::vector<char*> pointers;
    for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    Descriptor fromChild(ends[0]);
    Descriptor childOutput(ends[1]);

    SpawnSettings settings;
    posix_spawn_file_actions_addopen(settings.Actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(settings.Actions(), childOutput.Get(), STDOUT_FILENO);
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, pointers[0], settings.FinalActions(), settings.Attributes(), pointers.data(), environ);
    childOutput.Close();
    if (spawned != 0) throw std::system_error(spawned, std::generic_category(), argv.front());

    const auto deadline = Clock::now() + limits.time;
    CapturedRun run;
    run.cut = ReadOutput(fromChild.Get(), deadline, limits.outputBytes, run.output);
    if (run.cut == CapturedRun::Cut::None && !EndedBy(child, deadline, run.waitStatus))
        run.cut = CapturedRun::Cut::TimedOut;
    if (run.cut != CapturedRun::Cut::None) KillAndReap(child, run.waitStatus);
    return run;
}

}  // namespace Dravenco
