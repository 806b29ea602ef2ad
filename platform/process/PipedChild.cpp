#include "platform/process/PipedChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/process/SpawnSettings.h"

extern char** environ;

namespace Dravenco {

PipedChild StartPiped(const std::string& program, const std::vector<std::string>& argv, ChildPipe pipe) {
    std::vector<char*> pointers;
    for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    const bool toInput = pipe == ChildPipe::ToInput;
    const int childEnd = toInput ? ends[0] : ends[1];
    PipedChild started;
    started.ourEnd = toInput ? ends[1] : ends[0];

    SpawnSettings settings;
    settings.OwnProcessGroup();
    if (toInput) {
        posix_spawn_file_actions_adddup2(settings.Actions(), childEnd, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(settings.Actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(settings.Actions(), childEnd, STDOUT_FILENO);
    }
    const int spawned = posix_spawn(&started.pid, program.c_str(), settings.FinalActions(), settings.Attributes(),
                                    pointers.data(), environ);
    close(childEnd);
    if (spawned != 0) {
        close(started.ourEnd);
        throw std::system_error(spawned, std::generic_category(), program);
    }
    return started;
}

bool ReapBy(pid_t child, std::chrono::steady_clock::time_point deadline, int& status) {
    using namespace std::chrono;
    // Without a descriptor for the child (none left), it is looked at every few milliseconds.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    bool ended = false;
    for (;;) {
        const pid_t result = ::waitpid(child, &status, WNOHANG);
        if (result < 0 && errno == EINTR) continue;
        // An error means the child is no longer ours to wait for: it has ended for us.
        ended = result != 0;
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (ended || left <= milliseconds::zero()) break;
        if (pidfd >= 0) {
            pollfd readable{pidfd, POLLIN, 0};
            ::poll(&readable, 1, static_cast<int>(left.count()));
        } else {
            std::this_thread::sleep_for(std::min(left, milliseconds(5)));
        }
    }
    if (pidfd >= 0) ::close(pidfd);
    return ended;
}

int KillAndReap(pid_t child) {
    // The group first, while its leader is not yet reaped and its number cannot
    // be taken again; then the child itself, should it have left its group.
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace Dravenco
