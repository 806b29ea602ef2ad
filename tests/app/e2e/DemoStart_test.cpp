// The README's start, as a new user runs it: scripts/run on the demo plant,
// twice, the operator's document changed between the runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/gui/ProgramRun.h"
#include "tests/support/SourceTree.h"

extern char** environ;

namespace Dravenco {
namespace {

namespace fs = std::filesystem;
using Testing::ReadFile;
using Testing::WaitFor;

// scripts/run in a home of its own, its output kept in a file; the program
// it starts is asked to end as the desktop does at logout.
class ScriptRun {
public:
    ScriptRun(const fs::path& home, const fs::path& logs, const fs::path& output) {
        std::vector<std::string> environment{"HOME=" + home.string(), "X571M_LOG_DIR=" + logs.string()};
        // Without XDG_RUNTIME_DIR the single-instance lock lies in the run's own log folder.
        const std::vector<std::string> replaced{"HOME=", "X571M_LOG_DIR=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=",
                                                "X571M_SERIAL_PORT="};
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            if (std::none_of(replaced.begin(), replaced.end(), [&](const std::string& own) { return entry.starts_with(own); }))
                environment.push_back(entry);
        }
        std::vector<char*> env;
        for (auto& variable : environment) env.push_back(variable.data());
        env.push_back(nullptr);
        std::string script = (Testing::SourceTree() / "scripts" / "run").string(), nologo = "-nologo";
        char* argv[] = {script.data(), nologo.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        EXPECT_EQ(posix_spawn(&pid_, script.c_str(), &actions, nullptr, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ScriptRun() {
        if (pid_ <= 0) return;
        for (pid_t child : Children()) kill(child, SIGKILL);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    // Asks the program to end and waits for the script; true when both ended.
    bool End() {
        pid_t program = -1;
        WaitFor([&] {
            for (pid_t child : Children())
                if (fs::read_symlink("/proc/" + std::to_string(child) + "/exe", error_) == fs::path(X571M_PROGRAM))
                    program = child;
            return program > 0;
        }, 10);
        if (program <= 0) return false;
        kill(program, SIGTERM);
        // Reaped once: the wait's last look must not ask again.
        return WaitFor([&] {
            if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
            return pid_ < 0;
        }, 90);
    }

private:
    std::vector<pid_t> Children() const {
        std::istringstream list(ReadFile("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children"));
        std::vector<pid_t> children;
        for (pid_t child; list >> child;) children.push_back(child);
        return children;
    }

    pid_t pid_ = -1;
    std::error_code error_;
};

class DemoStart : public testing::Test {
protected:
    void SetUp() override {
        // The script builds and starts the tree build/ of the sources, nothing else.
        if (fs::path(X571M_PROGRAM).parent_path() != Testing::SourceTree() / "build")
            GTEST_SKIP() << "scripts/run starts the program of build/, not this tree's";
    }

    // One run until the demo plant has answered with a readings line more
    // than the history held before it.
    void RunUntilAReadingArrives() {
        const fs::path history = demo_ / "DV_Master_Log_0003.txt";
        std::error_code none;
        const auto before = fs::exists(history) ? fs::file_size(history) : 0;
        ScriptRun run(home_, folder_.Path() / "logs", folder_.Path() / "output");
        EXPECT_TRUE(WaitFor([&] { return fs::exists(history) && fs::file_size(history, none) > before; }, 180))
            << ReadFile(folder_.Path() / "output");
        EXPECT_TRUE(run.End()) << ReadFile(folder_.Path() / "output");
    }

    Testing::TempFolder folder_;
    const fs::path home_ = folder_.Path() / "home";
    const fs::path demo_ = home_ / ".local/share/x571m/demo";
};

TEST_F(DemoStart, KeepsTheSavedDocumentAndTheSimulatorsLogOfTheRunBefore) {
    fs::create_directories(home_);
    RunUntilAReadingArrives();
    const fs::path document = demo_ / "demo-plant.dvid", log = demo_ / "repeater-sim.log";
    ASSERT_TRUE(ReadFile(document) == ReadFile(Testing::SourceTree() / "demo" / "demo-plant.dvid"))
        << "the demo document is copied on the first start";
    const std::string firstLog = ReadFile(log);
    EXPECT_NE(firstLog.find("rx :"), std::string::npos) << "the simulator's log of the run is kept";

    // What File > Save leaves: the same document with another room name.
    std::string saved = ReadFile(document);
    const std::string room = "Cold room 1", renamed = "Cold room 1 saved";
    ASSERT_NE(saved.find(room), std::string::npos);
    saved.replace(saved.find(room), room.size(), renamed);
    std::ofstream(document, std::ios::binary | std::ios::trunc) << saved;

    RunUntilAReadingArrives();
    EXPECT_TRUE(ReadFile(document) == saved) << "the saved document is kept at the next start";
    EXPECT_TRUE(ReadFile(demo_ / "repeater-sim.previous.log") == firstLog) << "the log of the run before is kept";
    EXPECT_NE(ReadFile(log).find("rx :"), std::string::npos);
}

}  // namespace
}  // namespace Dravenco
