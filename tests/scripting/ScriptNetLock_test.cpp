// A script's wait for the network lock: a program thread that holds the lock
// may itself be waiting to call into Python, so the script lets the
// interpreter go while it waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "scripting/PythonManager.h"
#include "scripting/ScriptNetLock.h"
#include "tests/network/FakeNetDoc.h"

namespace Dravenco::Python {
namespace {

TEST(ScriptNetLock, AScriptWaitingForTheNetworkLockLetsTheInterpreterGo) {
    Testing::FakeNetDoc doc;
    InstrNetOpt& network = *doc.PINO();
    std::unique_lock held(network.NetLock());  // held by a program thread: this one
    std::atomic<bool> asking{false}, locked{false};
    std::thread script([&] {
        const GILGuard interpreter;
        asking = true;
        const ScriptNetLock lock(&network);
        locked = true;
    });
    while (!asking) std::this_thread::yield();

    // This thread, still holding the network lock, now wants the interpreter,
    // as a program thread calling a script's function would. It asks from a
    // helper thread, so that it can stop waiting and let the lock go.
    std::promise<void> interpreterTaken;
    std::thread caller([&] {
        const GILGuard interpreter;
        interpreterTaken.set_value();
    });
    const bool taken =
        interpreterTaken.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_FALSE(locked);
    held.unlock();
    script.join();
    caller.join();
    EXPECT_TRUE(taken) << "the script kept the interpreter while it waited for the network lock";
    EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace Dravenco::Python
