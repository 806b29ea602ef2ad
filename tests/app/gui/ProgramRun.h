#pragma once
// The program itself, as an operator starts it, in a process of its own with
// its own home and log folder; the test's environment otherwise.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace Dravenco::Testing {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Keeps this process's own windows served while it waits; the bound is on the
// clock, however long a busy machine takes to come back from each pause.
inline bool WaitFor(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// The program in a process of its own, killed if the test ends first.
class ProgramRun {
public:
    ProgramRun(const TempFolder& folder, std::vector<std::string> arguments) : logs_(folder.Path() / "logs") {
        std::filesystem::create_directories(logs_);
        std::filesystem::create_directories(folder.Path() / "home");
        setenv("X571M_LOG_DIR", logs_.c_str(), 1);
        const std::string home = "HOME=" + (folder.Path() / "home").string();
        std::vector<std::string> environment{home};
        for (char** variable = environ; *variable; ++variable)
            if (std::string(*variable).rfind("HOME=", 0) != 0) environment.emplace_back(*variable);
        unsetenv("X571M_LOG_DIR");
        std::vector<char*> env;
        for (auto& variable : environment) env.push_back(variable.data());
        env.push_back(nullptr);
        arguments.insert(arguments.begin(), X571M_PROGRAM);
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, X571M_PROGRAM, nullptr, nullptr, argv.data(), env.data()), 0);
    }
    ~ProgramRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string Activity() const { return ReadFile(logs_ / "DV_Activity_Log_W.txt"); }
    std::string Errors() const { return ReadFile(logs_ / "DV_Error_Log_W.txt"); }
    pid_t Pid() const { return pid_; }
    // Asks the program to end, as the desktop does at logout; its exit status
    // (a kill's when it does not end).
    int Terminate() {
        kill(pid_, SIGTERM);
        int status = 0;
        if (!WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 60)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        return status;
    }

private:
    std::filesystem::path logs_;
    pid_t pid_ = -1;
};

}  // namespace Dravenco::Testing
