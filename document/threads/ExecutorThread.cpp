#include "document/threads/ExecutorThread.h"

#include <cxxabi.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "core/CaughtException.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

std::atomic<int> stoppedStillRunning{0};

}  // namespace

ExecutorThread::ExecutorThread(boost::function<void(const std::atomic<bool>&)> body)
    : shared_(std::make_shared<Shared>()) {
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
    // Counted as ended only once the body has let go of everything it held.
    struct EndMark {
        Shared& shared;
        ~EndMark() {
            shared.body.clear();
            if (shared.state.exchange(ended) == stopped) --stoppedStillRunning;
        }
    } mark{*shared};
    try {
        shared->body(shared->stopAsked);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // The body logs the failures of its turns; what escapes them ends the thread, said as they are.
        LogError(LogTimeStamp() + L" Error in SerialThread(LPVOID pParam): " + CaughtExceptionText() + L"\n");
    }
    return nullptr;
}

bool ExecutorThread::Ended() const { return shared_->state == ended; }

int ExecutorThread::StoppedStillRunning() { return stoppedStillRunning; }

ExecutorThread::KillResult ExecutorThread::Kill(int patienceSeconds) {
    if (!joinable_) return KillResult::alreadyEnded;
    if (Ended()) return KillResult::alreadyEnded;
    shared_->stopAsked = true;
    // Counted first, so that the count never falls below what still runs.
    ++stoppedStillRunning;
    int wasRunning = running;
    if (!shared_->state.compare_exchange_strong(wasRunning, stopped)) --stoppedStillRunning;
    pthread_cancel(thread_);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(patienceSeconds);
    while (!Ended() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    joinable_ = false;
    if (Ended()) {
        pthread_join(thread_, nullptr);
        return KillResult::ended;
    }
    pthread_detach(thread_);
    return KillResult::stillRunning;
}

}  // namespace Dravenco
