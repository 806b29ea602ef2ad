#pragma once
// A child started with a pipe on one of its standard streams: the start of
// every helper program we talk to through its input or its output.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace Dravenco {

enum class ChildPipe {
    ToInput,    // we write its standard input; its output and errors stay ours
    FromOutput  // we read its standard output; it reads /dev/null, its errors stay ours
};

struct PipedChild {
    pid_t pid = -1;
    int ourEnd = -1;  // close-on-exec; the caller closes it
};

// Starts the program at the path (not searched in PATH) with argv (argv[0]
// its own name), as SpawnSettings starts every child, at the head of a process
// group of its own. Throws std::system_error when it cannot be started.
PipedChild StartPiped(const std::string& program, const std::vector<std::string>& argv, ChildPipe pipe);

// Waits for the child to end, until the deadline: true, with its status as
// waitpid reports it, once it has ended and been reaped; false when it still
// runs at the deadline. Bounded also when no descriptor is left to wait on.
bool ReapBy(pid_t child, std::chrono::steady_clock::time_point deadline, int& status);

// Kills the child with every process of its group (what it started and left
// running) and reaps it; its status.
int KillAndReap(pid_t child);

}  // namespace Dravenco
