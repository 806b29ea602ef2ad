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
// could not be started; never throws. The child gets no descriptor of ours beyond the
// standard three, and default signal handling.
bool StartProcess(const std::vector<std::string>& argv);

// Runs the script by its absolute path: as itself when it is executable (a
// program, or a script with its interpreter line), else with /bin/sh. A
// script that does not exist, like any failed start, is one error-log line.
bool StartScript(const std::filesystem::path& script, const std::vector<std::string>& arguments = {});

// Children started here and not yet ended; for tests that check nothing is left behind.
int RunningChildren();

}  // namespace Dravenco
