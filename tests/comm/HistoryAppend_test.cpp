#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>


#include "comm/HistoryAppend.h"
#include "tests/support/TempFolderTest.h"
#include "tests/support/LogCapture.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

using HistoryFolder = Testing::TempFolderTest;

TEST_F(HistoryFolder, AppendsWholeLinesCreatingTheFile) {
    fs::path file = folder_ / "DV_Master_Log_0003_S_0012.txt";
    EXPECT_TRUE(AppendHistoryLine(file, "1 a : 00\n"));
    EXPECT_TRUE(AppendHistoryLine(file, "2 b ; 01\n"));
    EXPECT_EQ(ReadFile(file), "1 a : 00\n2 b ; 01\n");
}

TEST_F(HistoryFolder, LineThatCannotBeWrittenIsReported) {
    Testing::LogCapture logs;
    fs::path file = folder_ / "no such folder" / "DV_Master_Log_0007.txt";
    EXPECT_FALSE(AppendHistoryLine(file, "1 a : 00\n"));
    std::string error = logs.Error();
    EXPECT_NE(error.find("History line not written to " + file.string() + ": No such file or directory\n"),
              std::string::npos)
        << error;
    EXPECT_FALSE(fs::exists(file));
}

// A pipe would hold the polling thread until someone reads it; a device is no history either.
TEST_F(HistoryFolder, WhatIsNoRegularFileIsNotWritten) {
    Testing::LogCapture logs;
    const fs::path pipe = temp_.Fifo("DV_Master_Log_0008.txt");
    EXPECT_FALSE(AppendHistoryLine(pipe, "1 a : 00\n"));
    EXPECT_NE(logs.Error().find(pipe.string() + ": not a regular file\n"), std::string::npos) << logs.Error();
    EXPECT_FALSE(AppendHistoryLine("/dev/null", "1 a : 00\n"));
    EXPECT_NE(logs.Error().find("/dev/null: not a regular file\n"), std::string::npos) << logs.Error();
}

// A file cut inside its last line (a crash, a copy) gets that line ended
// before the next: glued together, the two would read as one invented reading.
TEST_F(HistoryFolder, ALastLineWithoutItsEndIsEndedFirst) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"1 a : 00\n2 b : 0", "1 a : 00\n2 b : 0\n3 c : 01\n"},
        {"1 a : 00\n", "1 a : 00\n3 c : 01\n"},
        {"", "3 c : 01\n"},
        {"\n", "\n3 c : 01\n"},
    };
    for (const auto& c : cases) {
        fs::path file = WriteFile("DV_Master_Log_0009.txt", c.before);
        EXPECT_TRUE(AppendHistoryLine(file, "3 c : 01\n"));
        EXPECT_EQ(ReadFile(file), c.after) << c.before;
    }
}

TEST_F(HistoryFolder, LineCutShortByAFullDiskIsTakenBack) {
    fs::path file = folder_ / "DV_Master_Log_0007.txt";
    ASSERT_TRUE(AppendHistoryLine(file, "1 a : 00\n"));
    // A file size limit a few bytes above the file lets only part of the next line in.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{12, 12};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(AppendHistoryLine(file, "2 b : 0102030405\n") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut line was reported as written";
    EXPECT_EQ(ReadFile(file), "1 a : 00\n");
}

}  // namespace
