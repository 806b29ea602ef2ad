#include "platform/process/Reaper.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Dravenco {
namespace {

std::atomic<int> childrenToReap{0};

// The descriptors the reaper may hold for children, whatever their number,
// and how often it looks at the others.
constexpr size_t maxPidfds = 32;
constexpr int roundMilliseconds = 200;

class Reaper;
// The reaper while it runs; made again by the next start once it has ended.
Reaper* reaper = nullptr;
std::mutex making;

// The thread sleeps on a wake-up descriptor for children handed over and on a
// descriptor per child (a pidfd), but for a few children only: a thousand
// sleeping alarm scripts would otherwise take every descriptor the process
// may have, and no history line or log could be opened. The children beyond
// that bound, or whose pidfd cannot be had, are looked at on a short round,
// and take a pidfd when one is given back. With no child left to reap the
// thread ends and takes its reaper with it, so that a program that starts
// nothing more keeps no thread or descriptor for it.
class Reaper {
public:
    Reaper() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (wake_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
        try {
            std::thread([this] { Run(); }).detach();
        } catch (...) {
            ::close(wake_);
            throw;
        }
    }
    ~Reaper() { ::close(wake_); }

    void Reserve() {
        const std::lock_guard lock(mutex_);
        handedOver_.reserve(handedOver_.size() + reserved_ + 1);
        ++reserved_;
    }

    void Cancel() noexcept {
        {
            const std::lock_guard lock(mutex_);
            --reserved_;
        }
        Wake();
    }

    void Add(pid_t child) noexcept {
        {
            const std::lock_guard lock(mutex_);
            --reserved_;
            handedOver_.push_back(child);  // within the capacity reserved
        }
        Wake();
    }

private:
    void Wake() noexcept {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    }

    struct Watched {
        pid_t pid;
        int pidfd;  // -1: looked at on each round
    };

    // Ended and reaped, or no longer ours to wait for.
    static bool Reaped(pid_t pid) {
        int status = 0;
        pid_t result;
        while ((result = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        return result != 0;
    }

    void Run() {
        std::vector<Watched> watched;
        std::vector<pollfd> fds;
        std::vector<pid_t> added;
        size_t pidfdsHeld = 0;
        while (true) {
            bool roundNeeded = false;
            fds.assign(1, pollfd{wake_, POLLIN, 0});
            for (const Watched& w : watched) {
                fds.push_back(pollfd{w.pidfd, POLLIN, 0});  // a negative descriptor is passed over
                roundNeeded = roundNeeded || w.pidfd < 0;
            }
            ::poll(fds.data(), fds.size(), roundNeeded ? roundMilliseconds : -1);
            uint64_t count = 0;
            [[maybe_unused]] const auto read = ::read(wake_, &count, sizeof count);
            size_t kept = 0;
            for (size_t i = 0; i < watched.size(); ++i) {
                const Watched w = watched[i];
                const bool due = w.pidfd < 0 || (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
                if (due && Reaped(w.pid)) {
                    if (w.pidfd >= 0) {
                        ::close(w.pidfd);
                        --pidfdsHeld;
                    }
                    --childrenToReap;
                } else {
                    watched[kept++] = w;
                }
            }
            watched.resize(kept);
            {
                const std::lock_guard lock(mutex_);
                added.swap(handedOver_);
            }
            for (pid_t pid : added) watched.push_back({pid, -1});
            added.clear();
            for (Watched& w : watched) {
                if (pidfdsHeld == maxPidfds) break;
                if (w.pidfd >= 0) continue;
                w.pidfd = static_cast<int>(::syscall(SYS_pidfd_open, w.pid, 0));  // close-on-exec by itself
                if (w.pidfd >= 0) ++pidfdsHeld;
            }
            if (watched.empty() && EndedIdle()) return;
        }
    }

    // True when nothing is handed over or about to be: the reaper is then gone.
    bool EndedIdle() {
        {
            const std::lock_guard lock(making);
            const std::lock_guard own(mutex_);
            if (!handedOver_.empty() || reserved_ > 0) return false;
            reaper = nullptr;
        }
        delete this;
        return true;
    }

    const int wake_;
    std::mutex mutex_;
    std::vector<pid_t> handedOver_;
    size_t reserved_ = 0;
};

}  // namespace

bool ReserveReaping() {
    try {
        const std::lock_guard lock(making);
        if (!reaper) reaper = new Reaper();
        reaper->Reserve();
        return true;
    } catch (...) {
        return false;
    }
}

void ReapWhenEnded(pid_t child) noexcept {
    ++childrenToReap;
    reaper->Add(child);
}

void CancelReaping() noexcept { reaper->Cancel(); }

int ChildrenToReap() { return childrenToReap.load(); }

}  // namespace Dravenco
