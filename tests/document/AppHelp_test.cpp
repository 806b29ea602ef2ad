#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/AppHelp.h"
#include "core/AppState.h"
#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "platform/process/Process.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/ProcFs.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

// The cases of this suite run side by side in processes of their own, which
// share the folder beside the program: each has it alone from writing the
// scripts there until it removes them, so that none loses a script its child
// is about to read. The test program itself is the lock.
class ProgramFolderLock {
public:
    ProgramFolderLock() : fd_(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC)) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~ProgramFolderLock() { ::close(fd_); }
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

private:
    int fd_;
};

// The help scripts lie in "Scripts" beside the program, here the test program:
// each files the name it was started under and how many arguments it got.
class HelpCommands : public Testing::TempFolderTest {
protected:
    HelpCommands() : scripts_(std::filesystem::path(WideToUtf8(GetProgramFolder())) / "Scripts") {
        Testing::LoadDemoCatalogue();  // the texts of a message the commands may show
        std::filesystem::create_directories(scripts_);
        for (const char* name : {"LngPick.bat", "LngPickHlp.bat"})
            std::ofstream(scripts_ / name) << "echo \"$(basename \"$0\") $#\" > \"$HELP_CALLS/$$\"\n";
    }
    ~HelpCommands() override { std::filesystem::remove_all(scripts_); }

    std::vector<std::string> Calls(size_t count) {
        std::vector<std::string> calls;
        Testing::Eventually([&] {
            calls.clear();
            for (const auto& entry : std::filesystem::directory_iterator(folder_))
                if (entry.path().filename().string().find_first_not_of("0123456789") == std::string::npos) {
                    const std::string call = ReadFile(entry.path());
                    if (!call.empty()) calls.push_back(call);
                }
            return calls.size() >= count;
        });
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    const ProgramFolderLock lock_;  // first taken, last given back
    std::filesystem::path scripts_;
    Testing::FakePrompts prompts_;
};

TEST_F(HelpCommands, EachStartsItsScriptWithoutArgumentsEveryTimeAndAMissingOneSilently) {
    const Testing::ScopedVariable calls("HELP_CALLS", folder_.c_str());
    InstrumentUserManual();
    InstrumentUserManual();
    KaltanoMonitorHelp();
    PythonAPIHelp();  // its script is missing
    EXPECT_EQ(Calls(3), (std::vector<std::string>{"LngPick.bat 0\n", "LngPick.bat 0\n", "LngPickHlp.bat 0\n"}));
    EXPECT_TRUE(Testing::Eventually([] { return RunningChildren() == 0; }));
}

TEST_F(HelpCommands, WithoutTheDesktopsOpenerTheOperatorIsToldAndTheScriptStillStarts) {
    const Testing::ScopedVariable calls("HELP_CALLS", folder_.c_str());
    // A PATH with what the scripts here use, and no opener.
    const std::filesystem::path bin = folder_ / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_symlink("/usr/bin/basename", bin / "basename");
    const Testing::ScopedVariable path("PATH", bin.c_str());
    KaltanoMonitorHelp();
    ASSERT_EQ(prompts_.boxes.size(), 1u);
    EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_No_opener_for_help"));
    EXPECT_EQ(Calls(1), std::vector<std::string>{"LngPickHlp.bat 0\n"});
    EXPECT_TRUE(Testing::Eventually([] { return RunningChildren() == 0; }));
}

}  // namespace
}  // namespace Dravenco
