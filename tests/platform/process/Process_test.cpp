/*
 * Starts real scripts and programs in a temporary folder and checks that arguments arrive
 * unchanged, that the caller is not held up, that descriptors are not inherited and that failures
 * reach the error log. Since a start returns before the script is done, the tests poll with
 * Eventually until no child is running, and then read the files the script left.
 */
#include "platform/process/Process.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/ProcFs.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Testing::Eventually;

class StartScriptTest : public Testing::TempFolderTest {
protected:
    bool Exists(const char* name) const { return std::filesystem::exists(folder_ / name); }
};

TEST_F(StartScriptTest, ArgumentsReachTheScriptAsTheyAreAndNothingWaitsForIt) {
    // The script holds until the test lets it go, so the start cannot have waited for its end.
    const auto script = WriteFile("record.bat",
                                  "cd \"$(dirname \"$0\")\"\n"
                                  "while [ ! -f go ]; do sleep 0.02; done\n"
                                  "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n");
    ASSERT_TRUE(StartScript(script, {"two words", "$(touch hacked)", "a;b", "\"q\"", ""}));
    // No race here: the script cannot get past its loop until the file go exists.
    EXPECT_FALSE(Exists("args.txt"));
    WriteFile("go", "");
    // The shell creates args.txt before the loop fills it, so its existence alone would allow a
    // half-written read. Waiting for the child to end as well makes the content complete.
    ASSERT_TRUE(Eventually([&] { return Exists("args.txt") && RunningChildren() == 0; }));
    EXPECT_EQ(ReadFile(folder_ / "args.txt"), "[two words]\n[$(touch hacked)]\n[a;b]\n[\"q\"]\n[]\n");
    // The script has changed to its own folder, so an argument expanded there as a command would
    // have left the file here.
    EXPECT_FALSE(Exists("hacked"));
}

TEST_F(StartScriptTest, TheChildGetsNoDescriptorOfOurs) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);  // inheritable on purpose
    // The script looks up the write end's number among its own shell's descriptors, $$ being that
    // shell's process id.
    const auto script = WriteFile("fds.bat", "[ -e /proc/$$/fd/" + std::to_string(pipeEnds[1]) +
                                                 " ] && echo leaked > \"$1\" || echo closed > \"$1\"\n");
    const auto out = folder_ / "fds.txt";
    ASSERT_TRUE(StartScript(script, {out.string()}));
    ASSERT_TRUE(Eventually([&] { return RunningChildren() == 0; }));
    EXPECT_EQ(ReadFile(out), "closed\n");
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST_F(StartScriptTest, AFailedStartIsLoggedAndReported) {
    struct Case {
        const char* what;
        std::function<bool()> start;
        const wchar_t* logged;
    };
    // An empty argument vector has no name to print, hence the blank before the colon in its
    // message. The first entry stops before the path, which depends on the temporary folder; the
    // ending is checked after the loop.
    const Case cases[] = {
        {"missing script", [&] { return StartScript(folder_ / "ResuscitateSerialPort.bat"); },
         L"Impossible to start "},
        {"missing program", [] { return StartProcess({"x571m-no-such-program"}); },
         L"Impossible to start x571m-no-such-program: "},
        {"empty argument vector", [] { return StartProcess({}); }, L"Impossible to start : no program named"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.start()) << c.what;
        EXPECT_NE(temp_.ErrorLog().find(c.logged), std::wstring::npos) << c.what;
    }
    EXPECT_NE(temp_.ErrorLog().find(L"ResuscitateSerialPort.bat: no such script"), std::wstring::npos);
}

}  // namespace
}  // namespace Dravenco
