// Document signals posted from a script's own threads while slots (the views'
// stand-ins) listen: the hook script and every slot run on the window thread,
// and every signal arrives once. The slots keep their record without a lock,
// as a view draws without one: the thread-sanitizer tree sees any slot that
// runs elsewhere.
#include <map>
#include <string>
#include <utility>

#include <boost/signals2/connection.hpp>

#include "core/WindowThread.h"
#include "document/DocPointers.h"
#include "document/DocSignalHook.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "scripting/EventHooks.h"
#include "tests/document/WindowLoop.h"
#include "tests/scripting/ScriptTest.h"

namespace Dravenco::Testing {
namespace {

// Two separate tallies watch the threads: the hook script counts its runs off the main thread in
// Python's builtins, and the slot counts its own in offWindowThread_. The slot also counts each
// signal under its pair of adS and signal, which the test compares with what its two Python
// threads posted.
class ScriptSignals : public ScriptTest {
protected:
    ScriptSignals() {
        // The attribute is created only by the first run on a wrong thread, so a missing one means
        // zero.
        WriteFile("plant/hooks/events/OnPostSignalDoAnte.py",
                  "import threading, builtins\n"
                  "def OnPostSignalDoAnteFun(a):\n"
                  "    if threading.current_thread() is not threading.main_thread():\n"
                  "        builtins.hookOffWindowThread = getattr(builtins, 'hookOffWindowThread', 0) + 1\n");
        Python::InstallPostSignalHook();
        doc_.Open();
        connection_ = doc_.IStd()
                          .Connect({[this](int adS, DocSignal signal) {
                              ++received_[{adS, signal}];
                              if (!IsWindowThread()) ++offWindowThread_;
                          }})
                          .conn_;
    }
    ~ScriptSignals() override {
        // The slot captures this, so it is cut off before the close and before the members it
        // writes to are destroyed.
        connection_.disconnect();
        doc_.Close();
        SetPostSignalHook({});
        // A count left in builtins would be read by a later test in the same interpreter; the None
        // lets pop pass when there is none.
        Run("import builtins\nbuiltins.__dict__.pop('hookOffWindowThread', None)\n");
    }

    // Sums over all pairs, so a signal nobody expected counts here too.
    int Received() const {
        int count = 0;
        for (const auto& [signal, times] : received_) count += times;
        return count;
    }

    WindowLoop window_;
    HeadlessDoc doc_{temp_.Wide("plant/plant.dvid")};
    std::map<std::pair<int, int>, int> received_;
    int offWindowThread_ = 0;
    boost::signals2::connection connection_;
};

TEST_F(ScriptSignals, SignalsPostedFromPythonThreadsReachTheirSlotsOnTheWindowThread) {
    constexpr int kPosts = 200;
    // The script joins both threads before Run returns, and the window loop is run only
    // afterwards, so PostSignal must not wait for its slots.
    Run("import threading, _x571mOnDemand\n"
        "_x571mOnDemand.Export_x571mDviDocIStdIfNotYet()\n"
        "import _x571mDviDocIStd as DD\n"
        "doc = DD.PtrToDviDocIStd(" +
        std::to_string(DviDocToPtr(&doc_)) +
        ")\n"
        "def post(adS, signal):\n"
        "    for _ in range(" +
        std::to_string(kPosts) +
        "):\n"
        "        doc.PostSignal(adS, signal)\n"
        "threads = [threading.Thread(target=post, args=(3, 1)), threading.Thread(target=post, args=(0, 48))]\n"
        "for t in threads: t.start()\n"
        "for t in threads: t.join()\n");
    // Two threads with 200 posts each make 400; a lost signal leaves the total short and fails
    // here.
    ASSERT_TRUE(window_.RunUntil(doc_.IStd(), [&] { return Received() >= 2 * kPosts; })) << Received();
    EXPECT_EQ(offWindowThread_, 0);
    // Comparing the whole map also catches a signal under a wrong pair, which the total alone
    // would let through.
    EXPECT_EQ(received_, (std::map<std::pair<int, int>, int>{{{0, dsSrLogLine}, kPosts}, {{3, dsRxOk}, kPosts}}));
    EXPECT_EQ(Eval<int>("getattr(__import__('builtins'), 'hookOffWindowThread', 0)"), 0);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

}  // namespace
}  // namespace Dravenco::Testing
