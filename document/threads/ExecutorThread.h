#pragma once
// The platform thread of the communication executor: the watchdog can ask
// whether it still runs and stop it. It runs with cancellation disabled except
// inside its waits, so a stop unwinds it from a wait (closing the port and
// releasing its locks) and never from the middle of other work. A thread that
// a stop could not end is left to itself, with what its body holds; it is told
// to stop at its next look, and until it has ended no other executor starts.
#include <atomic>
#include <memory>

#include <pthread.h>

#include <boost/function.hpp>

namespace Dravenco {

class ExecutorThread {
public:
    enum class KillResult { alreadyEnded, ended, stillRunning };

    // Starts the body at once, handing it the flag a stop raises; throws
    // std::system_error when the thread cannot be made.
    explicit ExecutorThread(boost::function<void(const std::atomic<bool>& stopAsked)> body);
    // Joins an ended thread; a thread left running is detached.
    ~ExecutorThread();
    ExecutorThread(const ExecutorThread&) = delete;
    ExecutorThread& operator=(const ExecutorThread&) = delete;

    bool Ended() const;
    // Tells the thread to stop, cancels it and waits at most `patienceSeconds`
    // (on the monotonic clock) for it to end; one that does not is detached.
    KillResult Kill(int patienceSeconds);

    // Executor threads of the process that were stopped and have not ended yet.
    static int StoppedStillRunning();

private:
    enum State { running, stopped, ended };
    struct Shared {
        boost::function<void(const std::atomic<bool>&)> body;
        std::atomic<bool> stopAsked{false};
        std::atomic<int> state{running};
    };
    static void* Run(void* shared);

    std::shared_ptr<Shared> shared_;
    pthread_t thread_;
    bool joinable_ = true;
};

}  // namespace Dravenco
