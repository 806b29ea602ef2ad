/*
 * Checks the three log streams, for activity, errors and serial communication: where their text
 * goes, how it is encoded and what stays whole when two threads write. The streams are global, so
 * the fixture gives each test a folder and points them back at the console afterwards. Tests read
 * the files while the streams are still open, which works only because the text has reached the
 * file when the log call returns. The last test follows a failed assertion into both its exception
 * and the error log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "core/Assertion.h"
#include "core/LogStreams.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A final line feed does not add an empty line, so the size is the number of lines written.
std::vector<std::string> LoggedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the folders of parallel runs and of different
        // tests apart.
        folder_ = fs::temp_directory_path() /
                  ("x571m-logs-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier, interrupted run with the same process id may have left, since
        // the streams append and old lines would spoil the comparisons.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Comes before the removal, so that the streams no longer write to files in a folder about
        // to go and a later test finds them at the console.
        PointLogStreamsAtConsole();
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST(LockedWStream, InsertsEachKindOfValue) {
    std::wostringstream target;
    LockedWStream stream(&target);
    // The numbers run together without separators: -5, 7, 8 and true as 1 give "-5781".
    stream << std::wstring(L"a") << L"b" << "\xE8" << -5 << 7L << 8UL << true << std::endl;
    EXPECT_EQ(target.str(), L"ab\x00E8-5781\n");  // a narrow byte is widened on its own
}

// Before start-up points the logs at their files, and once a test that
// pointed them elsewhere puts them back.
TEST(LogStreams, UnpointedLogsGoToTheConsole) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    LogActivity(L"activity 4.5 \x00B0" L"C\n");
    LogError(L"error\n");
    LogSerComm(L"serial\n");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Activity and serial text share standard output, while errors go to standard error. The
    // degree sign U+00B0 leaves as the two UTF-8 bytes C2 B0.
    EXPECT_EQ(out, "activity 4.5 \xC2\xB0" "C\nserial\n");
    EXPECT_EQ(err, "error\n");
}

TEST_F(LogFolder, PointedStreamsAppendToTheirFiles) {
    {
        // Written in a block of its own so that the file is closed before the log opens it. Its
        // line has to survive, which shows that the logs append and do not truncate.
        std::ofstream earlier(folder_ / "DV_Activity_Log_W.txt");
        earlier << "from an earlier run\n";
    }
    ASSERT_TRUE(PointLogStreamsAtFolder(folder_));
    LogActivity(L"activity line\n");
    LogError(L"error line\n");
    LogSerComm(L"serial line\n");
    EXPECT_EQ(ReadFile(folder_ / "DV_Activity_Log_W.txt"), "from an earlier run\nactivity line\n");
    EXPECT_EQ(ReadFile(folder_ / "DV_Error_Log_W.txt"), "error line\n");
    EXPECT_EQ(ReadFile(folder_ / "DV_Ser_Comm_Log_W.txt"), "serial line\n");

    PointLogStreamsAtConsole();
    ::testing::internal::CaptureStderr();
    LogError(L"back on the console\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "back on the console\n");
    // The file still holds just its one line, so the text sent after the switch went to the
    // console alone.
    EXPECT_EQ(ReadFile(folder_ / "DV_Error_Log_W.txt"), "error line\n");
}

TEST_F(LogFolder, NonAsciiTextDoesNotSilenceTheStream) {
    ASSERT_TRUE(ActivityLogStream.RedirectToFile(folder_ / "activity.txt"));
    LogActivity(L"set point 4.5 \x00B0" L"C\n");
    // A surrogate without its partner has no UTF-8 form. It is written as the replacement
    // character U+FFFD, bytes EF BF BD; a stream that took it as an error would stay failed and
    // drop the lines after it.
    LogActivity(L"\xD800 lone surrogate\n");
    LogActivity(L"still written\n");
    EXPECT_EQ(ReadFile(folder_ / "activity.txt"),
              "set point 4.5 \xC2\xB0" "C\n\xEF\xBF\xBD lone surrogate\nstill written\n");
}

TEST_F(LogFolder, WholeLinesFromTwoThreadsNeverInterleave) {
    ASSERT_TRUE(ActivityLogStream.RedirectToFile(folder_ / "activity.txt"));
    auto writer = [](wchar_t name) {
        // Two writers of 2000 lines make the 4000 expected below. The degree sign in each line
        // brings the encoding of non-ASCII text into the race as well.
        for (int i = 0; i < 2000; ++i)
            LogActivity(std::wstring(40, name) + L" \x00B0" L"C " + std::to_wstring(i) + L"\n");
    };
    std::thread first(writer, L'a'), second(writer, L'b');
    first.join();
    second.join();
    auto lines = LoggedLines(ReadFile(folder_ / "activity.txt"));
    ASSERT_EQ(lines.size(), 4000u);
    // A line passes only if its 40 letters are all of one kind, so a single character from the
    // other thread breaks the match.
    const std::regex whole("(a{40}|b{40}) \xC2\xB0" "C [0-9]+");
    for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

TEST_F(LogFolder, ChainPiecesStayWhole) {
    ASSERT_TRUE(ErrorLogStream.RedirectToFile(folder_ / "error.txt"));
    auto writer = [](const wchar_t* piece) {
        // Here the promise is smaller than for a LogActivity call: each inserted piece stays
        // whole, but pieces of the two threads may alternate within a chain. Text that must stay
        // on one line has to be inserted as one string.
        for (int i = 0; i < 500; ++i) ErrorLogStream << piece << piece << piece << piece << piece << std::endl;
    };
    std::thread first(writer, L"[aaaaaaaa]"), second(writer, L"[bbbbbbbb]");
    first.join();
    second.join();
    std::string text = ReadFile(folder_ / "error.txt");
    const std::regex piece("\\[(a{8}|b{8})\\]|\n");
    // Takes out each whole piece and line feed; a piece that had been cut by the other thread
    // would leave fragments.
    EXPECT_EQ(std::regex_replace(text, piece, ""), "");
}

TEST_F(LogFolder, FailedAssertionLogsOneLineAndThrows) {
    ASSERT_TRUE(ErrorLogStream.RedirectToFile(folder_ / "error.txt"));
    int line = 0;
    try {
        // Holds the number of the line below, which the log must report, so nothing may be put
        // between this line and the assertion.
        line = __LINE__ + 1;
        DRAVENCO_ASSERT(1 + 1 == 3, L"Arithmetic is broken!");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(std::regex_match(e.what(), std::regex("[0-9]+ [0-9:]{8} [0-9/]{8} - Assertion failed: "
                                                          "Arithmetic is broken!")))
            << e.what();
    }
    auto lines = LoggedLines(ReadFile(folder_ / "error.txt"));
    // The log entry starts with a line feed, hence the empty first line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    // The logged line is the exception's message extended by function, file and line. The file is
    // given by its bare name, without folders.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("[0-9]+ [0-9:]{8} [0-9/]{8} - Assertion failed: Arithmetic is "
                                                      "broken! - in function .*TestBody.* - file "
                                                      "LogStreams_test.cpp - line " + std::to_string(line))))
        << lines[1];
}

}  // namespace
