#include "platform/mail/RunWithInput.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/process/PipedChild.h"

namespace Dravenco::Platform {

namespace {

// While alive, a write to a pipe whose reader has gone fails with EPIPE instead
// of killing the process; a SIGPIPE raised meanwhile is taken back, so neither
// the caller's signal handling nor its other threads notice.
class SigPipeHeld {
public:
    SigPipeHeld() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigPipeHeld() {
        if (raised_ && !pendingBefore_) {
            const timespec noWait{};
            sigtimedwait(&pipeSignal_, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigPipeHeld(const SigPipeHeld&) = delete;
    SigPipeHeld& operator=(const SigPipeHeld&) = delete;

    void Raised() { raised_ = true; }

private:
    sigset_t pipeSignal_;
    sigset_t previous_;
    bool pendingBefore_ = false;
    bool raised_ = false;
};

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Writes to the non-blocking pipe as the reader takes it; false when the
// reader went away or the deadline passed first (then `late` is set).
bool WriteAll(int fd, std::string_view bytes, Clock::time_point deadline, bool& late) {
    SigPipeHeld held;
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            if (poll(&ready, 1, MillisecondsLeft(deadline)) == 0) {
                late = true;
                return false;
            }
            continue;
        }
        if (written < 0) {
            if (errno == EPIPE) held.Raised();
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The child's end; it is killed first, with whatever it started, when it has
// not ended by the deadline (or `late`).
int WaitFor(pid_t child, Clock::time_point deadline, bool& late) {
    int status = 0;
    if (!late && ReapBy(child, deadline, status)) return status;
    late = true;
    return KillAndReap(child);
}

}  // namespace

ProgramEnd RunWithInput(const std::string& program, const std::vector<std::string>& arguments,
                        std::string_view input, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    const PipedChild child = StartPiped(program, arguments, ChildPipe::ToInput);
    ProgramEnd end;
    fcntl(child.ourEnd, F_SETFL, O_NONBLOCK);
    end.inputTaken = WriteAll(child.ourEnd, input, deadline, end.timedOut);
    close(child.ourEnd);
    end.waitStatus = WaitFor(child.pid, deadline, end.timedOut);
    return end;
}

}  // namespace Dravenco::Platform
