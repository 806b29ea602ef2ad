/*
 * Moves tasks from worker threads to the window thread: PostToGui queues a task and asks for a
 * wake-up, and ProcessPosts drains the queue until Close turns later tasks away. The folder text
 * is shared too, copied in and out under a lock of its own.
 */
#include "document/threads/WorkerShare.h"

#include <chrono>

#include "network/InstrNetOpt.h"

namespace Dravenco {

WorkerShare::WorkerShare(std::shared_ptr<InstrNetOpt> network, std::wstring folder,
                         boost::function<bool()> windowThreadPresent, boost::function<void()> wakeWindowThread)
    : network_(std::move(network)),
      windowThreadPresent_(std::move(windowThreadPresent)),
      wakeWindowThread_(std::move(wakeWindowThread)),
      folder_(std::move(folder)),
      posts_(std::chrono::seconds(60), 10000) {}

std::wstring WorkerShare::Folder() const {
    std::lock_guard lock(folderLock_);
    return folder_;
}

void WorkerShare::FolderSet(const std::wstring& folder) {
    std::lock_guard lock(folderLock_);
    folder_ = folder;
}

void WorkerShare::PostToGui(const boost::function<void()>& task) {
    if (closed_ || !windowThreadPresent_()) return;
    posts_.PushTask(task);
    // The exchange returns the earlier value, so of three tasks posted before the window thread
    // looks, only the first wakes it. The push comes before it, so that the woken thread finds the
    // task.
    if (!wakeRequested_.exchange(true)) wakeWindowThread_();
}

void WorkerShare::ProcessPosts() {
    // Cleared before the queue is drained: a task pushed after the drain wakes us again.
    wakeRequested_ = false;
    RunAll(posts_);
}

void WorkerShare::Close() {
    closed_ = true;
    // What the window thread will never run goes now, on the window thread.
    while (!posts_.QueueEmpty()) posts_.PopTask();
}

D2TFun_Fun_wrap WorkerShare::HandOver() {
    return {[share = shared_from_this()](const boost::function<void()>& task) { share->PostToGui(task); }};
}

D2TFun_Fun_wrap WorkerShare::WeakHandOver() {
    return {[share = weak_from_this()](const boost::function<void()>& task) {
        // Locking keeps the share alive until PostToGui has returned.
        if (const auto held = share.lock()) held->PostToGui(task);
    }};
}

}  // namespace Dravenco
