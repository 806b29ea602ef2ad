/*
 * Checks how worker threads hand tasks to the thread that owns the window. A task passed to the
 * function from D2T() waits in a queue until NotifyThereIsAPostFromThread() runs it on the calling
 * thread. Queueing also wakes the window, once per burst, and with no window the task is
 * discarded.
 */
#include <thread>

#include <gtest/gtest.h>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "tests/document/WindowLoop.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

class HandOverTest : public Testing::TempFolderTest {
protected:
    HandOverTest() { doc_.Open(); }

    HeadlessDoc doc_;
};

TEST_F(HandOverTest, WithoutAWindowToWakeTheTaskIsDropped) {
    int ran = 0;
    std::thread worker([handOver = doc_.IStd().D2T(), &ran] { handOver.fun_([&ran] { ++ran; }); });
    worker.join();
    // Would run a task that was merely waiting, so a count of 0 shows that it was dropped.
    doc_.IStd().NotifyThereIsAPostFromThread();
    EXPECT_EQ(ran, 0);
}

TEST_F(HandOverTest, ABurstWakesTheWindowOnceAndEveryTaskThatFitsRunsInOrder) {
    Testing::WindowLoop window;
    const auto quiet = doc_.IStd().GetExSafeSusp();  // no redraw tick takes a place in the queue
    std::vector<int> ran;
    std::thread worker([handOver = doc_.IStd().D2T(), &ran] {
        // One task more than the queue holds: numbers 0 to 9999 fit and number 10000 is dropped.
        for (int i = 0; i < 10001; ++i) handOver.fun_([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    const int wakeUps = window.Target().WakeUps();
    EXPECT_EQ(wakeUps, 1);

    doc_.IStd().NotifyThereIsAPostFromThread();
    ASSERT_EQ(ran.size(), 10000u);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(ran[i], i);

    // Once the window has looked, the next task wakes it again.
    std::thread([handOver = doc_.IStd().D2T()] { handOver.fun_([] {}); }).join();
    EXPECT_EQ(window.Target().WakeUps(), wakeUps + 1);
}

TEST_F(HandOverTest, ATaskMayHandOverAnotherWhichRunsInTheSameTurn) {
    Testing::WindowLoop window;
    const D2TFun_Fun_wrap handOver = doc_.IStd().D2T();
    std::vector<char> ran;
    handOver.fun_([&] {
        ran.push_back('a');
        handOver.fun_([&] { ran.push_back('b'); });
    });
    // A single call has to run both, including the task queued while the first was running.
    doc_.IStd().NotifyThereIsAPostFromThread();
    EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));
}

}  // namespace
}  // namespace Dravenco
