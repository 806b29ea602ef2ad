#include "platform/process/PipedChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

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

int Reap(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace Dravenco
