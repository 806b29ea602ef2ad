#include "platform/mail/RunWithInput.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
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

bool WriteAll(int fd, std::string_view bytes) {
    SigPipeHeld held;
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            if (errno == EPIPE) held.Raised();
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

ProgramEnd RunWithInput(const std::string& program, const std::vector<std::string>& arguments,
                        std::string_view input) {
    const PipedChild child = StartPiped(program, arguments, ChildPipe::ToInput);
    ProgramEnd end;
    end.inputTaken = WriteAll(child.ourEnd, input);
    close(child.ourEnd);
    end.waitStatus = Reap(child.pid);
    return end;
}

}  // namespace Dravenco::Platform
