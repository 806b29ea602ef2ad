#pragma once
// Running a helper program of ours to its end and taking what it writes on its
// standard output, within a bound on time and on size, so that a helper that
// hangs or floods cannot hold or swamp the program that asked.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Dravenco {

struct CaptureLimits {
    std::chrono::milliseconds time;
    size_t outputBytes;
};

struct CapturedRun {
    enum class Cut { None, TimedOut, TooLong };
    Cut cut = Cut::None;   // when not None, the program was killed
    int waitStatus = 0;    // as waitpid reports it
    std::string output;
};

// argv[0] is the program's path (not searched in PATH). The child reads
// /dev/null, writes its errors to our standard error and starts like those of
// StartProcess. Throws std::system_error when it cannot be started.
CapturedRun RunCapturingOutput(const std::vector<std::string>& argv, const CaptureLimits& limits);

}  // namespace Dravenco
