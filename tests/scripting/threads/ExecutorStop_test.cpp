// A script's task on the communication executor that polls a silent line
// again and again gives no heartbeat, and the watchdog stops the executor.
// Inside the script it cannot be stopped: the interpreter's binding layer
// catches everything, the unwind of a stop too, and would end the program. So
// it is left to itself, keeps what it uses, and ends at its first wait after
// the script; only then does a new executor start.
#include <chrono>
#include <mutex>
#include <string>

#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/threads/CommSteps.h"
#include "document/threads/ExecutorThread.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "tests/document/WindowLoop.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ProcFs.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/ScopedVariable.h"

namespace Dravenco::Testing {
namespace {

class ExecutorStop : public ScriptTest {
protected:
    ExecutorStop() : saved_(InstalledCommThreadSettings()) {
        // No heartbeat for two seconds stops the executor; a second later it is left to itself.
        InstalledCommThreadSettings().times_.dead_ = 2;
        InstalledCommThreadSettings().times_.killPatience_ = 1;
        const std::unique_ptr<InstrNet> plant = DemoPlant();
        PointLogStreamsAtFolder(temp_.Path());  // the first catalogue load borrows the logs
        doc_.Open();
        Node node = plant->GetPresent(3);
        NodeOpt options = node.NOpt();
        options.act_ = true;
        options.xr_ = true;
        options.xt_ = true;  // wanted on every step: the line never answers
        node.NOpt(options);
        InstrNetOpt& network = *doc_.IStd().PINO();
        const std::lock_guard lock(network.NetLock());  // the watchdog looks for a blackout meanwhile
        network.NCPIN().InsertNew(3, node);
    }
    ~ExecutorStop() override {
        Run("stop.set()\n");
        Eventually([] { return ExecutorThread::StoppedStillRunning() == 0; });
        doc_.Close();
        InstalledCommThreadSettings() = saved_;
    }

    bool Logged(const std::wstring& text) const { return Errors().find(text) != std::wstring::npos; }

    CommThreadSettings saved_;
    PseudoTerminal line_;
    ScopedVariable port_{"X571M_SERIAL_PORT", line_.SlavePath().c_str()};
    WindowLoop window_;
    HeadlessDoc doc_{temp_.Wide("plant/plant.dvid")};
};

TEST_F(ExecutorStop, AnExecutorStoppedInsideAScriptIsLeftToEndItAndTheProgramGoesOn) {
    Run("import threading, _x571mOnDemand\n"
        "for name in ('DviDocIStd', 'InstrNetOptions'):\n"
        "    getattr(_x571mOnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
        "import _x571mDviDocIStd as DD, _x571mInstrNetOptions as O\n"
        "doc = DD.PtrToDviDocIStd(" +
        std::to_string(DviDocToPtr(&doc_)) + ")\nfolder = '" + WideToUtf8(doc_.IStd().Folder()) +
        "'\n"
        "stop, ended = threading.Event(), threading.Event()\n"
        "def poll_until_told():\n"
        "    while not stop.is_set():\n"
        "        O.RxNext(doc.PINO(), folder, doc.D2T(), None)\n"
        "    ended.set()\n"
        "doc.PINO().QueuePush(DD.Function(poll_until_told))\n");

    ASSERT_TRUE(window_.RunUntil(doc_.IStd(), [&] { return Logged(L" failed to delete thread!\n"); }))
        << WideToUtf8(Errors());
    EXPECT_EQ(ExecutorThread::StoppedStillRunning(), 1);
    EXPECT_FALSE(Logged(L" going to create a new communication executor thread ...")) << "two executors on the line";

    Run("stop.set()\n");
    ASSERT_TRUE(window_.RunUntil(doc_.IStd(), [&] {
        return Logged(L" going to create a new communication executor thread ...\n");
    })) << WideToUtf8(Errors());
    EXPECT_TRUE(Eval<bool>("ended.is_set()"));
    EXPECT_EQ(ExecutorThread::StoppedStillRunning(), 0);
    const std::wstring log = Errors();
    size_t at = 0;
    for (const wchar_t* text : {L" dead timer expired!\n", L" going to terminate the locked serial thread!\n",
                                L" failed to delete thread!\n",
                                L" a stopped communication executor thread is still running: no new one until it ends",
                                L" going to create a new communication executor thread ...\n"}) {
        const size_t found = log.find(text, at);
        ASSERT_NE(found, std::wstring::npos) << "missing or out of order: " << WideToUtf8(text) << WideToUtf8(log);
        at = found;
    }
}

}  // namespace
}  // namespace Dravenco::Testing
