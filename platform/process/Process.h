#pragma once
// Starting the operator's scripts and helper programs: an argument vector (no
// command line through a shell), never waited for, every child reaped when it
// ends so that none is left as a zombie.
#include <filesystem>
#include <string>
#include <vector>

namespace Dravenco {

// Starts argv[0] (searched in PATH when it holds no "/") with the arguments
// and returns at once. False, with a line in the error log, when the program
// could not be started. The child gets no descriptor of ours beyond the
// standard three, and default signal handling.
bool StartProcess(const std::vector<std::string>& argv);

// Runs the script with /bin/sh, whatever its own permissions say. A script
// that does not exist is a failed start.
bool StartScript(const std::filesystem::path& script, const std::vector<std::string>& arguments = {});

// Children started here and not yet ended; for tests that check nothing is left behind.
int RunningChildren();

}  // namespace Dravenco
