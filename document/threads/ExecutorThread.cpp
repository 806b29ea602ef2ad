#include "document/threads/ExecutorThread.h"

#include <cxxabi.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace Dravenco {

ExecutorThread::ExecutorThread(boost::function<void()> body) : shared_(std::make_shared<Shared>()) {
    shared_->body = std::move(body);
    // The thread holds its own reference, so a detached thread never outlives what it reads.
    auto* reference = new std::shared_ptr<Shared>(shared_);
    const int error = pthread_create(&thread_, nullptr, &ExecutorThread::Run, reference);
    if (error != 0) {
        delete reference;
        throw std::system_error(error, std::generic_category(), "ExecutorThread");
    }
}

ExecutorThread::~ExecutorThread() {
    if (!joinable_) return;
    if (Ended()) pthread_join(thread_, nullptr);
    else pthread_detach(thread_);
}

void* ExecutorThread::Run(void* reference) {
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
    const std::unique_ptr<std::shared_ptr<Shared>> owned(static_cast<std::shared_ptr<Shared>*>(reference));
    const std::shared_ptr<Shared> shared = *owned;
    struct EndMark {
        Shared& shared;
        ~EndMark() { shared.ended = true; }
    } mark{*shared};
    try {
        shared->body();
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // The body logs its own failures; nothing may escape a thread.
    }
    return nullptr;
}

bool ExecutorThread::Ended() const { return shared_->ended; }

ExecutorThread::KillResult ExecutorThread::Kill(int patienceSeconds) {
    if (!joinable_) return KillResult::alreadyEnded;
    if (Ended()) return KillResult::alreadyEnded;
    pthread_cancel(thread_);
    timespec giveUp{};
    clock_gettime(CLOCK_REALTIME, &giveUp);
    giveUp.tv_sec += patienceSeconds;
    int error;
    while ((error = pthread_timedjoin_np(thread_, nullptr, &giveUp)) == EINTR) {
    }
    joinable_ = false;
    if (error == 0) return KillResult::ended;
    pthread_detach(thread_);
    return KillResult::stillRunning;
}

}  // namespace Dravenco
