/*
 * Checks that the document's threads stand still while its network is changed, and that a change
 * is refused when they can't be stopped in time. A suspension lasts as long as the object
 * GetExSafeSusp returns, and ModifyNet holds one around the change it is given. The tests play the
 * window thread, running its loop until a request on another thread has reached the wanted state.
 */
#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "core/Clock.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"
#include "document/threads/CommSteps.h"
#include "network/InstrNetOpt.h"
#include "tests/document/WindowLoop.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/HeldNodeRequest.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

class SuspensionTest : public Testing::TempFolderTest {
protected:
    SuspensionTest() { doc_.Open(); }

    DviDocIStd& IStd() { return doc_.IStd(); }

    // Declared before doc_, so the loop is still there while the document is destroyed.
    Testing::WindowLoop window_;
    HeadlessDoc doc_;
};

TEST_F(SuspensionTest, SuspendingWaitsForTheRequestInFlightAndRunsWhatItHandedOver) {
    // A request on the action queue keeps the executor busy for two seconds,
    // then hands its completion to the window thread.
    std::atomic<bool> started{false};
    // A plain bool will do, unlike started: the executor doesn't write it but hands the write to
    // the window thread.
    bool completed = false;
    const D2TFun_Fun_wrap handOver = IStd().D2T();
    IStd().PINO()->QueuePush({[&] {
        started = true;
        SleepSeconds(2);
        handOver.fun_([&completed] { completed = true; });
    }});
    // Suspending before the request has begun would not test the wait for one in flight.
    ASSERT_TRUE(window_.RunUntil(IStd(), [&] { return started.load(); }));

    {
        const auto suspension = IStd().GetExSafeSusp();
        EXPECT_TRUE(IStd().AllThreadsMustSuspend());
        // The loop isn't run again after the request started, so the completion must have run
        // inside GetExSafeSusp.
        EXPECT_TRUE(completed);
        EXPECT_FALSE(IStd().PINO()->RxPrg());
        EXPECT_TRUE(IStd().PINO()->QueueIsEmpty());
    }
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
}

TEST_F(SuspensionTest, NestedSuspensionsResumeOnlyWhenTheOutermostEnds) {
    {
        const auto outer = IStd().GetExSafeSusp();
        {
            const auto inner = IStd().GetExSafeSusp();
            EXPECT_TRUE(IStd().AllThreadsMustSuspend());
        }
        // The inner suspension has ended, yet the outer one still holds the threads.
        EXPECT_TRUE(IStd().AllThreadsMustSuspend());
    }
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
}

TEST_F(SuspensionTest, ModifyNetChangesTheNetworkWithTheThreadsSuspended) {
    const auto plant = Testing::DemoPlant();
    bool suspendedDuringChange = false;
    ModifyNet(doc_.GetPIStd(), [&] {
        suspendedDuringChange = IStd().AllThreadsMustSuspend();
        IStd().PINO()->NCPIN().InsertNew(3, plant->GetPresent(3));
    });
    EXPECT_TRUE(suspendedDuringChange);
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
    EXPECT_TRUE(IStd().IsModif());
    EXPECT_TRUE(IStd().PINO()->PIN().IsPresent(3));

    // A change that fails resumes the threads and leaves the document as it was.
    IStd().IsModifSet(false);
    // Address 3 is taken by the first change, so InsertNew throws, and the exception passes
    // through ModifyNet to the caller. The modified flag was cleared above to show that a failed
    // change doesn't set it.
    EXPECT_THROW(ModifyNet(doc_.GetPIStd(), [&] { IStd().PINO()->NCPIN().InsertNew(3, plant->GetPresent(3)); }),
                 std::invalid_argument);
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
    EXPECT_FALSE(IStd().IsModif());
}

// A change of the network asked while a request on the line holds a node,
// with the suspension wait cut to a second. The time of day goes an hour back
// during the wait: the wait still ends after its second.
class BusyLineTest : public Testing::TempFolderTest {
protected:
    BusyLineTest() : saved_(InstalledCommThreadSettings()) {
        // Set before the document opens and put back only after it closes, since the settings are
        // shared by the whole process.
        InstalledCommThreadSettings().times_.suspendWait_ = 1;
        doc_.Open();
        const auto plant = Testing::DemoPlant();
        // The document is already open, so the insert takes the network's lock. It bypasses
        // ModifyNet, which leaves the document unmodified, as the test later expects.
        const std::lock_guard lock(IStd().PINO()->NetLock());
        IStd().PINO()->NCPIN().InsertNew(3, plant->GetPresent(3));
    }
    ~BusyLineTest() override {
        doc_.Close();
        InstalledCommThreadSettings() = saved_;
    }

    DviDocIStd& IStd() { return doc_.IStd(); }

    CommThreadSettings saved_;
    Testing::SteppedClock clock_;
    Testing::WindowLoop window_;
    HeadlessDoc doc_;
};

TEST_F(BusyLineTest, AChangeMeetingATransferThatOutlastsTheWaitIsRefusedAndErasesNothing) {
    InstrNetOpt& network = *IStd().PINO();
    Testing::HeldNodeRequest request(network, 3, [this](int slice) {
        // Steps back once, by 3600 seconds. A deadline of one second kept in time of day would
        // then lie about 3601 seconds ahead.
        if (slice == 30) clock_.StepTimeOfDay(-3600);
    });
    // The request must hold the node before the change is tried, or the erase could simply
    // succeed.
    ASSERT_TRUE(window_.RunUntil(IStd(), [&] { return request.OnTheLine(); }));

    const auto erase = [&] { network.NCPIN().EraseIfPresent(3); };
    try {
        ModifyNet(doc_.GetPIStd(), erase);
        ADD_FAILURE() << "the change went through";
    } catch (const LineBusy& refused) {
        EXPECT_EQ(Utf8ToWide(refused.what()), Translate(CTW_Line_Busy));
    }
    EXPECT_TRUE(network.PIN().IsPresent(3));
    EXPECT_FALSE(IStd().IsModif());
    // The refused change must not leave its suspension behind, or the request could not finish and
    // later changes would be stuck.
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());

    request.Release();
    ASSERT_TRUE(window_.RunUntil(IStd(), [&] { return request.Ended(); }));
    // The same erase succeeds once the request has ended, so only the busy line stood in its way.
    ModifyNet(doc_.GetPIStd(), erase);
    EXPECT_FALSE(network.PIN().IsPresent(3));
    // The request still found its node's name at the end, so the refused erase took nothing from
    // under it.
    EXPECT_EQ(request.NameAtTheEnd(), L"Cold room 1");
}

}  // namespace
}  // namespace Dravenco
