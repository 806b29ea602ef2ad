#pragma once
// What the worker threads use of their open document: its network, the flags
// that stop and suspend them, the folder of its files and the queue of tasks
// they hand to the window thread. The document and its threads hold it shared:
// a thread that outlives the document's close (an executor that a stop could
// not end) still finds all of it, and never anything of the next document.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include <boost/function.hpp>

#include "core/HandOver.h"
#include "core/TaskQueue.h"

namespace Dravenco {

class InstrNetOpt;

class WorkerShare : public std::enable_shared_from_this<WorkerShare> {
public:
    // `windowThreadPresent` tells whether a window thread takes hand-overs
    // (without one a task is dropped); `wakeWindowThread` wakes it.
    WorkerShare(std::shared_ptr<InstrNetOpt> network, std::wstring folder, boost::function<bool()> windowThreadPresent,
                boost::function<void()> wakeWindowThread);
    WorkerShare(const WorkerShare&) = delete;
    WorkerShare& operator=(const WorkerShare&) = delete;

    InstrNetOpt& Network() const { return *network_; }

    // The document's thread flags: each written by one thread, polled by the others.
    bool AllThreadsMustShutDown() const { return mustShutDown_; }
    void AllThreadsMustShutDownSet() { mustShutDown_ = true; }
    bool AllThreadsMustSuspend() const { return mustSuspend_; }
    void AllThreadsMustSuspendSet(bool suspend) { mustSuspend_ = suspend; }
    bool SerialThreadMustShutDown() const { return serialMustShutDown_; }
    bool SerialThreadMustShutDown(bool mustShutDown) { return serialMustShutDown_.exchange(mustShutDown); }

    // The folder of the document's files as the window thread last saw it.
    std::wstring Folder() const;
    void FolderSet(const std::wstring& folder);

    // Queues a task for the window thread, waking it once per burst.
    void PostToGui(const boost::function<void()>& task);
    // Window thread: runs the queued tasks, also those queued meanwhile.
    void ProcessPosts();
    // The document has closed: what is handed over from now on is dropped.
    void Close();

    // The hand-over as a worker thread holds it: it keeps this share.
    D2TFun_Fun_wrap HandOver();
    // The hand-over as windows, requests and scripts hold it: a task handed
    // over once the share has gone is dropped.
    D2TFun_Fun_wrap WeakHandOver();

private:
    const std::shared_ptr<InstrNetOpt> network_;
    const boost::function<bool()> windowThreadPresent_;
    const boost::function<void()> wakeWindowThread_;
    std::atomic<bool> mustShutDown_{false};
    std::atomic<bool> mustSuspend_{false};
    std::atomic<bool> serialMustShutDown_{false};
    std::atomic<bool> closed_{false};
    mutable std::mutex folderLock_;
    std::wstring folder_;
    ThreadSafePriorityQueue posts_;
    // Set by the first hand-over after the window thread last looked, so a
    // burst of tasks costs one wake-up.
    std::atomic<bool> wakeRequested_{false};
};

}  // namespace Dravenco
