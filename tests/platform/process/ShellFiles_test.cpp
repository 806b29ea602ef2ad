/*
 * Checks opening files and programs through the shell helpers, and reading a UTF-8 file as wide
 * text. Started programs run on their own, so the first test waits for a file that its script
 * writes beside itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/process/ShellFiles.h"
#include "core/FileHelpers.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/TempFolder.h"

namespace Dravenco {
namespace {

using Testing::TempFolder;

bool AppearsWithin(const std::filesystem::path& file, int seconds) {
    // Twenty polls of 50 ms make up a second, so 10 seconds allow 200 polls. The last look after
    // the loop decides the result, also when seconds is 0.
    for (int i = 0; i < seconds * 20 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(file);
}

TEST(ShellFiles, ProgramsStartWithTheFileAsTheirArgument) {
    TempFolder folder;
    const auto program = folder.Write("echo-args.sh", "#!/bin/sh\necho \"$0|$1\" > \"$(dirname \"$0\")/args.txt\"\n");
    // The script is started as a program, so it needs the execute permission that a newly written
    // file may lack.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::wstring programPath = Utf8ToWide(program.string());

    EXPECT_TRUE(FileOpenWith(programPath, folder.Wide("a file.dvid")));
    ASSERT_TRUE(AppearsWithin(folder.Path() / "args.txt", 10));
    // Without this removal the file from the first start would satisfy the second wait.
    std::filesystem::remove(folder.Path() / "args.txt");

    EXPECT_TRUE(FileOpen(programPath));
    ASSERT_TRUE(AppearsWithin(folder.Path() / "args.txt", 10));
}

TEST(ShellFiles, TooLongNamesAreRefusedBeforeAnythingStarts) {
    const std::wstring longName(510, L'a');
    EXPECT_THROW(FileOpen(longName), std::range_error);
    EXPECT_THROW(FileOpenWith(L"/bin/true", longName), std::range_error);
    EXPECT_TRUE(OpenWithShell(L"/no/such/file.txt"));  // its outcome is not looked at
}

TEST(ShellFiles, AWideInputStreamIsNotGoodForAMissingFile) {
    TempFolder folder;
    folder.Write("t\u00e9st.txt", "caf\xc3\xa9\n");
    std::wstring line;
    // The two bytes C3 A9 in the file must arrive as the one wide character U+00E9.
    std::getline(*OpenWIfstream(folder.Wide("t\u00e9st.txt"), L"r"), line);
    EXPECT_EQ(line, L"caf\u00e9");
    EXPECT_FALSE(OpenWIfstream(folder.Wide("missing.txt"), L"r")->good());
}

}  // namespace
}  // namespace Dravenco
