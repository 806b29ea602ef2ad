/*
 * Runs small shell scripts through RunCapturingOutput and checks the output, wait status and cut
 * that come back. The tests cover children that end by themselves, children stopped at a bound,
 * and programs that cannot be executed. Shell allows ten seconds and 1048576 bytes unless a test
 * passes tighter limits.
 */
#include "platform/process/CapturedRun.h"

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <system_error>

namespace Dravenco {
namespace {

using namespace std::chrono_literals;

CapturedRun Shell(const std::string& script, CaptureLimits limits = {10s, 1 << 20}) {
    return RunCapturingOutput({"/bin/sh", "-c", script}, limits);
}

TEST(CapturedRun, TheOutputAndTheEndAreTakenWhole) {
    // These 300003 bytes exceed the 65536 a Linux pipe holds by default, so the parent has to read
    // while the child still runs. The bracketed line goes to standard error and must stay out of
    // output.
    const CapturedRun run = Shell("head -c 300000 /dev/zero; printf 'end'; read line; echo \"[$line]\" >&2; exit 5");
    EXPECT_EQ(run.cut, CapturedRun::Cut::None);
    ASSERT_TRUE(WIFEXITED(run.waitStatus));
    EXPECT_EQ(WEXITSTATUS(run.waitStatus), 5);
    EXPECT_EQ(run.output, std::string(300000, '\0') + "end");

    const CapturedRun crashed = Shell("printf partial; kill -SEGV $$");
    ASSERT_TRUE(WIFSIGNALED(crashed.waitStatus));
    EXPECT_EQ(WTERMSIG(crashed.waitStatus), SIGSEGV);
    EXPECT_EQ(crashed.output, "partial");
}

TEST(CapturedRun, AChildBeyondItsBoundsIsKilled) {
    // With exec the command takes over the shell's process, so the kill reaches it directly. The
    // second script closes its output at once: end of file must not be mistaken for the end of the
    // child.
    const struct { const char* script; CaptureLimits limits; CapturedRun::Cut cut; } cases[] = {
        {"exec sleep 30", {100ms, 1000}, CapturedRun::Cut::TimedOut},
        {"printf early; exec >&-; exec sleep 30", {100ms, 1000}, CapturedRun::Cut::TimedOut},
        {"exec yes", {10s, 1000}, CapturedRun::Cut::TooLong},
    };
    for (const auto& c : cases) {
        const CapturedRun run = Shell(c.script, c.limits);
        EXPECT_EQ(run.cut, c.cut) << c.script;
        EXPECT_TRUE(WIFSIGNALED(run.waitStatus) && WTERMSIG(run.waitStatus) == SIGKILL) << c.script;
        EXPECT_LE(run.output.size(), 1000u) << c.script;
    }
}

TEST(CapturedRun, AProgramThatCannotStartThrows) {
    EXPECT_THROW(RunCapturingOutput({"/nonexistent/program"}, {1s, 10}), std::system_error);
    EXPECT_THROW(RunCapturingOutput({"/dev/null"}, {1s, 10}), std::system_error);
}

}  // namespace
}  // namespace Dravenco
