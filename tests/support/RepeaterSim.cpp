#include "tests/support/RepeaterSim.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Dravenco::Testing {

namespace {

constexpr int kStartMilliseconds = 20000;
constexpr auto kStopWait = std::chrono::seconds(10);

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first line the simulator prints (its terminal's path); empty when it ends or stays silent.
std::string ReadFirstLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
        char c;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

RepeaterSim::RepeaterSim(const std::string& configJson) {
    std::string folderName = (std::filesystem::temp_directory_path() / "x571m-repeater-sim-XXXXXX").string();
    if (!mkdtemp(folderName.data())) throw std::runtime_error("RepeaterSim: cannot make a temporary folder");
    folder_ = folderName;
    std::ofstream(folder_ / "plant.json") << configJson;

    int toSim[2];
    int fromSim[2];
    if (pipe2(toSim, O_CLOEXEC) != 0) throw std::runtime_error("RepeaterSim: pipe failed");
    if (pipe2(fromSim, O_CLOEXEC) != 0) {
        close(toSim[0]);
        close(toSim[1]);
        throw std::runtime_error("RepeaterSim: pipe failed");
    }
    stdinToSim_ = toSim[1];

    const std::string script = X571M_SOURCE_DIR "/tools/repeater-sim/repeater_sim.py";
    const std::string config = (folder_ / "plant.json").string();
    const std::string log = (folder_ / "sim.log").string();
    const std::string errors = (folder_ / "stderr.txt").string();
    const char* argv[] = {"/usr/bin/python3", "-B", script.c_str(), config.c_str(), "--log", log.c_str(),
                          "--until-stdin-closes", nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toSim[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromSim[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toSim[0]);
    close(fromSim[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(fromSim[0]);
        Stop();
        throw std::runtime_error("RepeaterSim: cannot start /usr/bin/python3");
    }

    portPath_ = ReadFirstLine(fromSim[0]);
    close(fromSim[0]);
    if (portPath_.empty()) {
        Stop();
        const std::string complaint = ReadFile(std::filesystem::path(errors));
        std::filesystem::remove_all(folder_);
        throw std::runtime_error("RepeaterSim: the simulator did not start: " + complaint);
    }
}

RepeaterSim::~RepeaterSim() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void RepeaterSim::Stop() {
    if (stdinToSim_ >= 0) {
        close(stdinToSim_);
        stdinToSim_ = -1;
    }
    if (pid_ <= 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
}

void RepeaterSim::UseAsSerialPort() const { setenv("X571M_SERIAL_PORT", portPath_.c_str(), 1); }

std::vector<std::string> RepeaterSim::LogLines() const {
    std::vector<std::string> lines;
    std::ifstream file(folder_ / "sim.log");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> RepeaterSim::LinesAfter(const std::string& prefix) const {
    std::vector<std::string> texts;
    for (const auto& line : LogLines())
        if (line.starts_with(prefix)) texts.push_back(line.substr(prefix.size()));
    return texts;
}

std::vector<std::string> RepeaterSim::Received() const { return LinesAfter("rx "); }
std::vector<std::string> RepeaterSim::Sent() const { return LinesAfter("tx "); }

void RepeaterSim::ClearLog() const { std::filesystem::resize_file(folder_ / "sim.log", 0); }

}  // namespace Dravenco::Testing
