#pragma once
// The bounded first-in-first-out queue of tasks that carries work between the
// window thread and the communication executor, in both directions. Every
// operation waits a bounded time for the queue's lock; a task never runs under it.
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <stdexcept>

#include <boost/function.hpp>

namespace Dravenco {

class ThreadSafePriorityQueue {
public:
    using Task = boost::function<void()>;

    class BadSPQ : public std::range_error {
    public:
        using std::range_error::range_error;
    };

    ThreadSafePriorityQueue(std::chrono::milliseconds lockWait, int maximumSize);
    ThreadSafePriorityQueue(const ThreadSafePriorityQueue&) = delete;
    ThreadSafePriorityQueue& operator=(const ThreadSafePriorityQueue&) = delete;

    // Appends the task; false, with an error-log line, when the queue is full
    // or its lock could not be had in time.
    bool PushTask(Task task);
    // Removes the front task and runs it outside the lock; false, silently,
    // when none ran (also when the lock could not be had in time).
    // An exception of the task passes out after the task was removed.
    bool RunOne();
    // A copy of the front task, left in the queue; throws BadSPQ ("Empty queue",
    // "Impossible to lock the queue").
    Task TopTask();
    // Removes the front task, if any.
    void PopTask();
    // A hint for the caller's loop, read without the lock.
    bool QueueEmpty() const { return count_ == 0; }

private:
    std::deque<Task> tasks_;
    const size_t maximumSize_;
    std::mutex lock_;
    const std::chrono::milliseconds lockWait_;
    std::atomic<size_t> count_{0};
};

// Runs tasks until the queue is empty, also those pushed meanwhile; true when one ran.
bool RunAll(ThreadSafePriorityQueue& queue);

}  // namespace Dravenco
