#pragma once
// Starts a program with an argument vector (no shell), feeds it bytes on its
// standard input and waits for it to end. Its standard output and error stay ours.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Dravenco::Platform {

struct ProgramEnd {
    int waitStatus = 0;        // as waitpid reports it
    bool inputTaken = false;   // false when the program closed its input before the end
    bool timedOut = false;     // killed when it had not ended in the time given
};

// arguments[0] is the program's own name. Throws std::system_error when the
// program cannot be started (missing, not executable). A program that has not
// taken its input and ended within `limit` is killed, and with it every process
// it started that is still in its process group.
ProgramEnd RunWithInput(const std::string& program, const std::vector<std::string>& arguments,
                        std::string_view input, std::chrono::milliseconds limit);

}  // namespace Dravenco::Platform
