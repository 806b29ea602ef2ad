/*
 * Runs a program and collects what it writes, within one deadline and a size bound. Reading comes
 * first, then waiting for the exit; a run cut short in either step is killed and reaped, so a wait
 * status is set on both paths.
 */
#include "platform/process/CapturedRun.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/process/PipedChild.h"

namespace Dravenco {
namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor and closes it at scope end; copying is barred because two owners would close
// it twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, because poll takes a negative timeout as waiting without end.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads until the end of the output, the deadline or the size bound.
CapturedRun::Cut ReadOutput(int fd, Clock::time_point deadline, size_t bound, std::string& output) {
    char buffer[65536];
    for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = poll(&wanted, 1, MillisecondsLeft(deadline));
        // A signal only interrupts the wait; the next turn computes the remaining time afresh, so
        // signals cannot extend the deadline.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return CapturedRun::Cut::TimedOut;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return CapturedRun::Cut::None;
        // A chunk that would pass the bound is dropped whole: with a bound of 100 and 80 bytes
        // held, 30 more leave the output at 80.
        if (output.size() + static_cast<size_t>(got) > bound) return CapturedRun::Cut::TooLong;
        output.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

CapturedRun RunCapturingOutput(const std::vector<std::string>& argv, const CaptureLimits& limits) {
    // Checked first, as front() on an empty vector is undefined.
    if (argv.empty()) throw std::system_error(EINVAL, std::generic_category(), "no program named");
    const PipedChild started = StartPiped(argv.front(), argv, ChildPipe::FromOutput);
    const Descriptor fromChild(started.ourEnd);
    const pid_t child = started.pid;

    const auto deadline = Clock::now() + limits.time;
    CapturedRun run;
    run.cut = ReadOutput(fromChild.Get(), deadline, limits.outputBytes, run.output);
    // A child that closed its output may still linger: it too is held to the deadline.
    if (run.cut == CapturedRun::Cut::None && !ReapBy(child, deadline, run.waitStatus))
        run.cut = CapturedRun::Cut::TimedOut;
    // ReapBy is skipped after a cut in reading, so the child is still to be reaped here.
    if (run.cut != CapturedRun::Cut::None) run.waitStatus = KillAndReap(child);
    return run;
}

}  // namespace Dravenco
