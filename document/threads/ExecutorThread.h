#pragma once
// The platform thread of the communication executor: the watchdog can ask
// whether it still runs and stop it. It runs with cancellation disabled except
// inside its waits, so a stop unwinds it from a wait (closing the port and
// releasing its locks) and never from the middle of other work.
#include <atomic>
#include <memory>

#include <pthread.h>

#include <boost/function.hpp>

namespace Dravenco {

class ExecutorThread {
public:
    enum class KillResult { alreadyEnded, ended, stillRunning };

    // Starts the body at once; throws std::system_error when the thread cannot be made.
    explicit ExecutorThread(boost::function<void()> body);
    // Joins an ended thread; a thread left running is detached.
    ~ExecutorThread();
    ExecutorThread(const ExecutorThread&) = delete;
    ExecutorThread& operator=(const ExecutorThread&) = delete;

    bool Ended() const;
    // Cancels the thread and waits at most `patienceSeconds` for it to end;
    // one that does not is detached.
    KillResult Kill(int patienceSeconds);

private:
    struct Shared {
        boost::function<void()> body;
        std::atomic<bool> ended{false};
    };
    static void* Run(void* shared);

    std::shared_ptr<Shared> shared_;
    pthread_t thread_;
    bool joinable_ = true;
};

}  // namespace Dravenco
