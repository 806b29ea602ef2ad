#pragma once
// Starts a program with an argument vector (no shell), feeds it bytes on its
// standard input and waits for it to end. Its standard output and error stay ours.
#include <string>
#include <string_view>
#include <vector>

namespace Dravenco::Platform {

struct ProgramEnd {
    int waitStatus = 0;        // as waitpid reports it
    bool inputTaken = false;   // false when the program closed its input before the end
};

// arguments[0] is the program's own name. Throws std::system_error when the
// program cannot be started (missing, not executable).
ProgramEnd RunWithInput(const std::string& program, const std::vector<std::string>& arguments,
                        std::string_view input);

}  // namespace Dravenco::Platform
