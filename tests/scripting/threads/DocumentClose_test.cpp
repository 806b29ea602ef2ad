// A script's call on a thread of its own finds the document open, then waits
// (for the network lock, letting the interpreter go) while the window thread
// closes the document: when it goes on, it must not meet a destroyed
// document. The close waits for it, and the call then raises that the
// document is no longer open.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "network/InstrNetOpt.h"
#include "scripting/PythonManager.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/ProcFs.h"

namespace Dravenco::Testing {
namespace {

class DocumentClose : public ScriptTest {
protected:
    HeadlessDoc doc_{temp_.Wide("plant/plant.dvid")};
};

TEST_F(DocumentClose, TheCloseWaitsForAScriptCallThatFoundTheDocumentOpen) {
    doc_.Open();
    Run("import threading, _x571mOnDemand\n"
        "for name in ('DviDocIStd', 'InstrNetOptions', 'InstrNet'):\n"
        "    getattr(_x571mOnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
        "import _x571mDviDocIStd as DD\n"
        "net = DD.PtrToDviDocIStd(" +
        std::to_string(DviDocToPtr(&doc_)) + ").PINO().NCPIN()\n");

    // Another thread of the program holds the network lock until the
    // document is no longer open.
    std::atomic<bool> holding{false};
    std::recursive_mutex& lock = doc_.IStd().PINO()->NetLock();
    std::thread holder([&] {
        const std::lock_guard held(lock);
        holding = true;
        Eventually([] { return OpenDocumentIStd() == nullptr; });
    });
    ASSERT_TRUE(Eventually([&] { return holding.load(); }));
    Run("outcome = []\n"
        "def count():\n"
        "    try:\n"
        "        outcome.append(net.size())\n"
        "    except RuntimeError as error:\n"
        "        outcome.append(str(error))\n"
        "counting = threading.Thread(target=count)\n"
        "counting.start()\n");
    ASSERT_TRUE(Eventually([] { return Python::InterpreterLetGo::OtherThreadsLetGo(); }))
        << "the script's call waits for the network lock";

    doc_.Close();
    const bool callEnded = Eval<bool>("len(outcome) == 1");
    holder.join();
    Run("counting.join()\n");
    EXPECT_TRUE(callEnded) << "the close returned while a script's call that found the document open went on";
    EXPECT_EQ(Eval<std::string>("outcome[0]"), "The document is no longer open");
}

}  // namespace
}  // namespace Dravenco::Testing
