/*
 * Checks that waiting for a child keeps its deadline, and still collects the exit status, when the
 * process cannot open another descriptor. Both children are started first, because their pipes
 * need descriptors. The limit is then lowered for the two ReapBy calls and restored before the
 * hanging child is killed.
 */
#include "platform/process/PipedChild.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

namespace Dravenco {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

pid_t StartShell(const std::string& script) {
    const PipedChild child = StartPiped("/bin/sh", {"sh", "-c", script}, ChildPipe::FromOutput);
    close(child.ourEnd);
    return child.pid;
}

// While alive, the process may open no further descriptor, as when alarm
// scripts or anything else have taken every one its limit allows.
class NoDescriptorLeft {
public:
    NoDescriptorLeft() {
        getrlimit(RLIMIT_NOFILE, &before_);
        // dup returns the lowest free number, and the soft limit is one above the highest number
        // allowed. If 0 to 4 are open, dup gives 5 and a limit of 5 leaves no number to hand out.
        // Open descriptors keep working, and the untouched hard limit lets the destructor raise
        // the soft one again.
        const int lowestFree = dup(STDERR_FILENO);
        close(lowestFree);
        rlimit none = before_;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &before_); }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit before_{};
};

TEST(ReapBy, TheWaitIsBoundedAndTheEndTakenAlsoWithoutADescriptorToWaitOn) {
    const pid_t hanging = StartShell("exec sleep 30");
    const pid_t ending = StartShell("exit 3");
    int status = 0;
    {
        const NoDescriptorLeft full;
        // Proves the premise: a pidfd would need a descriptor, so ReapBy has to manage without one
        // here.
        ASSERT_LT(syscall(SYS_pidfd_open, hanging, 0), 0);
        ASSERT_EQ(errno, EMFILE);
        EXPECT_FALSE(ReapBy(hanging, Clock::now() + 200ms, status));
        ASSERT_TRUE(ReapBy(ending, Clock::now() + 30s, status));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    status = KillAndReap(hanging);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace
}  // namespace Dravenco
