/*
 * Carries tasks between threads through a deque guarded by a mutex that is waited for only a
 * limited time. Producers append at the back and learn by the result whether the task was taken;
 * consumers move the front task out under the lock and run it after letting go. An atomic copy of
 * the size is refreshed after each change for readers that do not lock.
 */
#include "core/TaskQueue.h"

#include "core/LogStreams.h"
#include "core/TimedLock.h"
#include "core/TimeStamps.h"

namespace Dravenco {

namespace {

void LogQueueTrouble(const std::wstring& text) { LogError(LogTimeStamp() + L" - " + text + L"\n"); }

// Adopts the mutex that LockWithin has already locked; after a timeout the returned lock owns
// nothing and tests false.
std::unique_lock<std::mutex> QueueLock(std::mutex& lock, std::chrono::milliseconds wait) {
    if (!LockWithin(lock, wait)) return {};
    return std::unique_lock<std::mutex>(lock, std::adopt_lock);
}

}  // namespace

// A maximum of zero or less becomes 0, and such a queue refuses every push.
ThreadSafePriorityQueue::ThreadSafePriorityQueue(std::chrono::milliseconds lockWait, int maximumSize)
    : maximumSize_(maximumSize > 0 ? static_cast<size_t>(maximumSize) : 0), lockWait_(lockWait) {}

bool ThreadSafePriorityQueue::PushTask(Task task) {
    auto lock = QueueLock(lock_, lockWait_);
    if (!lock) {
        LogQueueTrouble(L"Task refused: impossible to lock the queue in ThreadSafePriorityQueue::PushTask");
        return false;
    }
    if (tasks_.size() >= maximumSize_) {
        // The log line is written after unlocking, so a slow log does not hold up the other
        // threads.
        lock.unlock();
        LogQueueTrouble(L"Task refused: the queue holds its maximum of " + std::to_wstring(maximumSize_) +
                        L" tasks in ThreadSafePriorityQueue::PushTask");
        return false;
    }
    tasks_.push_back(std::move(task));
    count_ = tasks_.size();
    return true;
}

bool ThreadSafePriorityQueue::RunOne() {
    Task task;
    {
        // A consumer that meets the lock taken loses nothing: it comes back
        // for the task, so its try is no trouble worth a log line.
        auto lock = QueueLock(lock_, lockWait_);
        if (!lock || tasks_.empty()) return false;
        task = std::move(tasks_.front());
        tasks_.pop_front();
        count_ = tasks_.size();
    }
    // The lock is gone by now, so the task may push to this same queue.
    task();
    return true;
}

// Looking and removing take the lock separately: with several consumers, PopTask may remove
// another task than the one copied here.
ThreadSafePriorityQueue::Task ThreadSafePriorityQueue::TopTask() {
    auto lock = QueueLock(lock_, lockWait_);
    if (!lock) throw BadSPQ("Impossible to lock the queue");
    if (tasks_.empty()) throw BadSPQ("Empty queue");
    return tasks_.front();
}

void ThreadSafePriorityQueue::PopTask() {
    auto lock = QueueLock(lock_, lockWait_);
    if (!lock) {
        LogQueueTrouble(L"Impossible to lock the queue in ThreadSafePriorityQueue::PopTask");
        return;
    }
    if (!tasks_.empty()) tasks_.pop_front();
    count_ = tasks_.size();
}

// Also stops when the lock could not be had in time, so tasks may remain after it returns.
bool RunAll(ThreadSafePriorityQueue& queue) {
    bool ranOne = false;
    while (queue.RunOne()) ranOne = true;
    return ranOne;
}

}  // namespace Dravenco
