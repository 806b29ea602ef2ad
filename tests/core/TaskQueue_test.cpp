#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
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
    EXPECT_FALSE(queue.QueueEmpty());
}

TEST(TaskQueue, TaskPushedByARunningTaskRunsInTheSameRunAll) {
    ThreadSafePriorityQueue queue(60s, 10);
    std::vector<int> ran;
    queue.PushTask([&] {
        ran.push_back(1);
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
    EXPECT_THROW(RunAll(queue), std::runtime_error);
    EXPECT_TRUE(queue.PushTask([&] { ++ran; }));
    EXPECT_TRUE(RunAll(queue));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(queue.QueueEmpty());
}

// Pushes and runs that meet each other wait for the lock instead of losing work.
TEST(TaskQueue, ConcurrentProducersAndConsumerLoseNothing) {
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
    producing = false;
    consumer.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(ran, 8000);
}

}  // namespace
