/*
 * Checks a bounded queue of callables, first from one thread and then from several. Tasks run in
 * the order they were pushed; PushTask tells of a refusal by its result and in the error log,
 * while RunOne and RunAll return whether they ran anything. The constructor takes the longest wait
 * for the queue's lock and the largest number of tasks, so tests that must get the lock pass 60 s,
 * and the one about contention passes 0 ms.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/TaskQueue.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using namespace std::chrono_literals;

namespace {

TEST(TaskQueue, BoundIsRefusedAndLoggedAndOrderIsKept) {
    Testing::TempFolder logs;
    ThreadSafePriorityQueue queue(60s, 10000);
    std::vector<int> ran;
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(queue.PushTask([&ran, i] { ran.push_back(i); }));
    EXPECT_FALSE(queue.PushTask([&ran] { ran.push_back(-1); }));
    EXPECT_NE(logs.ErrorLog().find(L"Task refused: the queue holds its maximum of 10000 tasks"), std::wstring::npos);

    EXPECT_TRUE(RunAll(queue));
    ASSERT_EQ(ran.size(), 10000u);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(ran[i], i);
    EXPECT_TRUE(queue.QueueEmpty());
}

TEST(TaskQueue, EmptyQueue) {
    ThreadSafePriorityQueue queue(60s, 10);
    EXPECT_TRUE(queue.QueueEmpty());
    EXPECT_FALSE(queue.RunOne());
    EXPECT_FALSE(RunAll(queue));
    // Popping an empty queue does nothing, whereas asking for its front task throws.
    queue.PopTask();
    try {
        queue.TopTask();
        FAIL() << "TopTask of an empty queue";
    } catch (const ThreadSafePriorityQueue::BadSPQ& e) {
        EXPECT_STREQ(e.what(), "Empty queue");
    }
}

TEST(TaskQueue, TopLeavesAndPopRemovesTheFrontTask) {
    ThreadSafePriorityQueue queue(60s, 10);
    int ran = 0;
    queue.PushTask([&] { ran = 1; });
    queue.PushTask([&] { ran = 2; });
    queue.TopTask()();
    EXPECT_EQ(ran, 1);
    queue.PopTask();
    queue.TopTask()();
    EXPECT_EQ(ran, 2);
    // The second task has run through TopTask but was never popped, so it is still queued.
    EXPECT_FALSE(queue.QueueEmpty());
}

TEST(TaskQueue, TaskPushedByARunningTaskRunsInTheSameRunAll) {
    ThreadSafePriorityQueue queue(60s, 10);
    std::vector<int> ran;
    queue.PushTask([&] {
        ran.push_back(1);
        // A push needs the queue's lock, so tasks have to run without it being held. This one
        // lands behind the task that is already waiting, hence 1, 2, 3.
        queue.PushTask([&] { ran.push_back(3); });
    });
    queue.PushTask([&] { ran.push_back(2); });
    EXPECT_TRUE(RunAll(queue));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(TaskQueue, ThrowingTaskLeavesTheQueueConsistent) {
    ThreadSafePriorityQueue queue(60s, 10);
    int ran = 0;
    queue.PushTask([] { throw std::runtime_error("task failed"); });
    queue.PushTask([&] { ++ran; });
    // The failed task must be gone by the time its exception leaves RunAll, or the next RunAll
    // would throw again. The task behind it stays queued and runs with the one pushed later, which
    // makes 2.
    EXPECT_THROW(RunAll(queue), std::runtime_error);
    EXPECT_TRUE(queue.PushTask([&] { ++ran; }));
    EXPECT_TRUE(RunAll(queue));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(queue.QueueEmpty());
}

// A task whose copy, once armed, holds whoever copies it until released: the
// queue copies its front task under its lock, so that lock stays taken.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    // Armed makes the next copy stop, entered tells the test that it has stopped, and open lets it
    // go on.
    bool armed = false, entered = false, open = false;
};
struct HoldingCopy {
    std::shared_ptr<Gate> gate;
    explicit HoldingCopy(std::shared_ptr<Gate> g) : gate(std::move(g)) {}
    // Declaring this leaves the type without a move constructor, so moving a task copies it too
    // and would also stop at an armed gate.
    HoldingCopy(const HoldingCopy& other) : gate(other.gate) {
        std::unique_lock<std::mutex> lock(gate->mutex);
        // Disarms in the same step, so exactly one copy stops and later ones pass.
        if (!std::exchange(gate->armed, false)) return;
        gate->entered = true;
        gate->changed.notify_all();
        // Waiting gives up the gate's mutex, so the test can set open, but not the queue's lock
        // that the copying caller holds.
        gate->changed.wait(lock, [this] { return gate->open; });
    }
    void operator()() const {}
};

// With the lock taken, a push is lost and says so; a consumer's try is silent,
// as it will come back for the task.
TEST(TaskQueue, ContendedPushIsLoggedAndContendedRunIsNot) {
    Testing::TempFolder logs;
    ThreadSafePriorityQueue queue(0ms, 10);
    auto gate = std::make_shared<Gate>();
    ASSERT_TRUE(queue.PushTask(HoldingCopy(gate)));
    // Armed only after the push, whose own copies must pass, and before the thread starts, so the
    // write needs no lock.
    gate->armed = true;
    std::thread holder([&] { queue.RunOne(); });
    bool held = false;
    {
        std::unique_lock<std::mutex> lock(gate->mutex);
        // Not a time limit on the queue: only a guard against a hung test.
        held = gate->changed.wait_for(lock, 60s, [&] { return gate->entered; });
    }
    if (held) {
        // False here although a task is queued: it also means that the lock was not obtained.
        EXPECT_FALSE(queue.RunOne());
        EXPECT_FALSE(queue.PushTask([] {}));
    }
    {
        // Done even if nothing was held, so that the thread can finish in either case.
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->open = true;
    }
    gate->changed.notify_all();
    holder.join();
    // Asserted only after the join, because leaving the test with a thread still joinable would
    // end the whole program.
    ASSERT_TRUE(held) << "the front task was not copied under the lock";
    const std::wstring errors = logs.ErrorLog();
    EXPECT_NE(errors.find(L"Task refused: impossible to lock the queue in ThreadSafePriorityQueue::PushTask"),
              std::wstring::npos)
        << errors;
    EXPECT_EQ(errors.find(L"RunOne"), std::wstring::npos) << errors;
}

// Pushes and runs that meet each other wait for the lock instead of losing work.
TEST(TaskQueue, ConcurrentProducersAndConsumerLoseNothing) {
    // 8 producers with 1000 tasks each stay below the bound of 10000 even if the consumer never
    // gets a turn, so a refusal could only come from the lock.
    ThreadSafePriorityQueue queue(60s, 10000);
    std::atomic<int> ran{0};
    std::atomic<int> refused{0};
    std::atomic<bool> producing{true};
    std::thread consumer([&] {
        while (producing || !queue.QueueEmpty()) RunAll(queue);
    });
    std::vector<std::thread> producers;
    for (int p = 0; p < 8; ++p)
        producers.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                if (!queue.PushTask([&] { ++ran; })) ++refused;
        });
    for (auto& producer : producers) producer.join();
    // Cleared only once every producer has been joined: when the consumer sees false, no push is
    // still to come, and it goes on until the queue is empty.
    producing = false;
    consumer.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(ran, 8000);
}

}  // namespace
