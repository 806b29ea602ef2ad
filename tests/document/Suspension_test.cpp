#include <atomic>

#include <gtest/gtest.h>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "core/Clock.h"
#include "network/InstrNetOpt.h"
#include "tests/document/WindowLoop.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

class SuspensionTest : public Testing::TempFolderTest {
protected:
    SuspensionTest() { doc_.Open(); }

    DviDocIStd& IStd() { return doc_.IStd(); }

    Testing::WindowLoop window_;
    HeadlessDoc doc_;
};

TEST_F(SuspensionTest, SuspendingWaitsForTheRequestInFlightAndRunsWhatItHandedOver) {
    // A request on the action queue keeps the executor busy for two seconds,
    // then hands its completion to the window thread.
    std::atomic<bool> started{false};
    bool completed = false;
    const D2TFun_Fun_wrap handOver = IStd().D2T();
    IStd().PINO()->QueuePush({[&] {
        started = true;
        SleepSeconds(2);
        handOver.fun_([&completed] { completed = true; });
    }});
    ASSERT_TRUE(window_.RunUntil(IStd(), [&] { return started.load(); }));

    {
        const auto suspension = IStd().GetExSafeSusp();
        EXPECT_TRUE(IStd().AllThreadsMustSuspend());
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
    EXPECT_THROW(ModifyNet(doc_.GetPIStd(), [&] { IStd().PINO()->NCPIN().InsertNew(3, plant->GetPresent(3)); }),
                 std::invalid_argument);
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
    EXPECT_FALSE(IStd().IsModif());
}

}  // namespace
}  // namespace Dravenco
