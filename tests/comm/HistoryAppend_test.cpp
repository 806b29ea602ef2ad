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

TEST_F(HistoryFolder, FullDiskIsReported) {
    // /dev/full opens and refuses every byte with "No space left on device".
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Testing::LogCapture logs;
    EXPECT_FALSE(AppendHistoryLine("/dev/full", "1 a : 00\n"));
    EXPECT_NE(logs.Error().find("/dev/full: No space left on device"), std::string::npos);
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
