// Script names that use the serial line, called while the document polls a
// plant whose every instrument asks for a transfer on every pass (the line
// fails at once): from a Python thread and from a hook on the window thread
// they are refused with a sentence that says where they belong; queued to the
// executor they run there; inside a suspension that found the workers idle
// they run on the window thread. A check that waited for the line transfers
// for the instrument at its address when the line is free, if any. The thread-sanitizer tree runs this suite:
// the port is never used by two threads at once.
#include <chrono>
#include <string>

#include "core/Utf8WStreamBuf.h"
#include "document/DocFile.h"
#include "document/DocPointers.h"
#include "document/DocSignalHook.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "scripting/EventHooks.h"
#include "tests/document/WindowLoop.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ProcFs.h"
#include "tests/support/ScopedVariable.h"

namespace Dravenco::Testing {
namespace {

const char* kModules =
    "import threading, builtins, _x571mOnDemand\n"
    "for name in ('DviDocIStd', 'InstrNetOptions', 'InstrNet', 'InstrNode'):\n"
    "    getattr(_x571mOnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
    "import _x571mDviDocIStd as DD, _x571mInstrNetOptions as O, _x571mInstrNode as D\n";

// Each name that uses the line, called on the open document's network: what it
// returned, or the text of the RuntimeError it raised.
const char* kCalls =
    "def line_calls(doc, folder):\n"
    "    opts = doc.PINO()\n"
    "    node = opts.NCPIN().GetPresent(3)\n"
    "    slot = DD.ConnFun(lambda adS, signal: None)\n"
    "    calls = [lambda: O.RxNext(opts, folder, doc.D2T(), None), lambda: O.Broadcast(opts, None),\n"
    "             lambda: opts.Next(), lambda: D.ChkAndXT(node, 3, slot, doc.D2T(), None),\n"
    "             lambda: opts.QueueServeFirst()]\n"
    "    results = []\n"
    "    for call in calls:\n"
    "        try:\n"
    "            results.append(repr(call()))\n"
    "        except RuntimeError as error:\n"
    "            results.append(str(error))\n"
    "    return results\n";

// ChkAndXT of node 3 on the window thread inside a suspension, while a task
// queued to the executor holds the line; a Python thread makes the change
// while the check waits for the line, then lets the task end. The window
// thread keeps the interpreter until the check lets it go for its wait (a
// long switch interval), so the change falls inside that wait.
const char* kCheckWhileTheLineIsHeld =
    "import sys\n"
    "def check_while_the_line_is_held(doc, change):\n"
    "    opts = doc.PINO()\n"
    "    net = opts.NCPIN()\n"
    "    held, release, calling = threading.Event(), threading.Event(), threading.Event()\n"
    "    def hold_the_line():\n"
    "        held.set()\n"
    "        release.wait(30)\n"
    "    def change_meanwhile():\n"
    "        calling.wait(30)\n"
    "        change(net)\n"
    "        release.set()\n"
    "    suspension = doc.GetExSafeSusp()\n"
    "    opts.QueuePush(DD.Function(hold_the_line))\n"
    "    assert held.wait(30)\n"
    "    changer = threading.Thread(target=change_meanwhile)\n"
    "    changer.start()\n"
    "    interval = sys.getswitchinterval()\n"
    "    sys.setswitchinterval(1000)\n"
    "    try:\n"
    "        node = net.GetPresent(3)\n"
    "        calling.set()\n"
    "        return D.ChkAndXT(node, 3, DD.ConnFun(lambda adS, signal: None), doc.D2T(), None)\n"
    "    finally:\n"
    "        sys.setswitchinterval(interval)\n"
    "        release.set()\n"
    "        changer.join()\n"
    "        del suspension\n";

class ScriptTransfers : public ScriptTest {
protected:
    ScriptTransfers() {
        const std::unique_ptr<InstrNet> plant = DemoPlant();
        WriteFile("plant/hooks/events/OnPostSignalDoAnte.py",
                  std::string(kModules) + kCalls +
                      "def OnPostSignalDoAnteFun(a):\n"
                      "    if a.msg_ == 0 and not hasattr(builtins, 'fromHook'):\n"
                      "        builtins.fromHook = line_calls(a.pD_, a.path_)\n");
        Python::InstallPostSignalHook();
        doc_.Open();
        InstrNet& net = doc_.IStd().PINO()->NCPIN();
        for (int add : {3, 7, 9}) {
            Node node = plant->GetPresent(add);
            NodeOpt options = node.NOpt();
            options.act_ = true;
            options.xr_ = true;
            options.xt_ = true;  // retried on every pass until readings arrive, which they never do
            node.NOpt(options);
            net.InsertNew(add, node);
        }
        RxEn(*doc_.IStd().PINO(), true);
        Run(std::string(kModules) + kCalls + kCheckWhileTheLineIsHeld + "doc = DD.PtrToDviDocIStd(" + std::to_string(DviDocToPtr(&doc_)) +
            ")\nfolder = '" + WideToUtf8(doc_.IStd().Folder()) + "'\n");
    }
    ~ScriptTransfers() override {
        doc_.Close();
        SetPostSignalHook({});
        Run("for name in ('fromHook', 'fromThread', 'queued', 'suspended', 'checked', 'changing', 'keep_changing'):\n"
            "    globals().pop(name, None)\n"
            "    builtins.__dict__.pop(name, None)\n");
    }

    static std::string Refused(const std::string& name) {
        return name +
               " uses the serial line, which belongs to the communication executor: call it in a task queued with "
               "QueuePush, or on the window thread inside GetExSafeSusp or ModifyNet";
    }
    static std::vector<std::string> Results(const std::string& name) {
        const Python::GILGuard guard;
        std::vector<std::string> results;
        const bp::object list = bp::eval(name.c_str(), Python::MainNamespace());
        for (long i = 0; i < bp::len(list); ++i) results.push_back(bp::extract<std::string>(list[i]));
        return results;
    }

    ScopedVariable noLine_{"X571M_SERIAL_PORT", "/dev/nonexistent"};
    WindowLoop window_;
    HeadlessDoc doc_{temp_.Wide("plant/plant.dvid")};
};

TEST_F(ScriptTransfers, OffTheExecutorTheyAreRefusedQueuedToItTheyRun) {
    const std::vector<std::string> refused = {Refused("RxNext"), Refused("Broadcast"), Refused("Next"),
                                              Refused("ChkAndXT"), Refused("QueueServeFirst")};
    Run("fromThread = []\n"
        "thread = threading.Thread(target=lambda: fromThread.extend(line_calls(doc, folder)))\n"
        "thread.start()\n"
        "thread.join()\n");
    EXPECT_EQ(Results("fromThread"), refused);

    ASSERT_TRUE(window_.RunUntil(doc_.IStd(), [] { return Eval<bool>("hasattr(builtins, 'fromHook')"); },
                                 std::chrono::seconds(30)));
    EXPECT_EQ(Results("builtins.fromHook"), refused);

    Run("queued = []\n"
        "doc.PINO().QueuePush(DD.Function(lambda: queued.extend(line_calls(doc, folder))))\n");
    ASSERT_TRUE(window_.RunUntil(doc_.IStd(), [] { return Eval<bool>("len(queued) == 5"); }, std::chrono::seconds(30)));
    EXPECT_EQ(Results("queued"), (std::vector<std::string>{"True", "None", "None", "True", "False"}));

    Run("suspension = doc.GetExSafeSusp()\n"
        "suspended = line_calls(doc, folder)\n"
        "del suspension\n");
    EXPECT_EQ(Results("suspended"), (std::vector<std::string>{"True", "None", "None", "True", "False"}));
    EXPECT_FALSE(doc_.IStd().AllThreadsMustSuspend());
}

TEST_F(ScriptTransfers, ACheckThatWaitedForTheLineTransfersForTheInstrumentAtItsAddressThen) {
    struct Case {
        const char* change;
        bool transferred;
    };
    // Node 7 is set up as node 3 was: a copy of it in 3's place wants the same transfer.
    for (const Case& c : {Case{"lambda net: (net.EraseIfPresent(3), net.InsertNew(3, net.GetPresent(7)))", true},
                          Case{"lambda net: net.EraseIfPresent(3)", false}}) {
        SCOPED_TRACE(c.change);
        Run(std::string("checked = check_while_the_line_is_held(doc, ") + c.change + ")\n");
        EXPECT_EQ(Eval<bool>("checked"), c.transferred);
    }
    EXPECT_FALSE(doc_.IStd().AllThreadsMustSuspend());
}

// A task queued to the executor holds the line while it runs; one that keeps
// renaming a node waits out each save's last walk without the network lock,
// so the saves end, and its changes go on after them.
TEST_F(ScriptTransfers, ASaveWhileATaskOnTheExecutorChangesThePlantEndsAndTheTaskGoesOn) {
    Run("changing = {'count': 0, 'stop': False}\n"
        "def keep_changing():\n"
        "    net = doc.PINO().NCPIN()\n"
        "    while not changing['stop']:\n"
        "        changing['count'] += 1\n"
        "        net.GetPresent(3).NOpt().nm_ = str(changing['count'])\n"
        "doc.PINO().QueuePush(DD.Function(keep_changing))\n");
    ASSERT_TRUE(Eventually([] { return Eval<int>("changing['count']") > 0; }));
    for (int save = 0; save < 3; ++save)
        EXPECT_TRUE(PortableSerialize(doc_.IStd().RDviDocF(), temp_.Wide("saved.dvid"), true));
    const int afterSaves = Eval<int>("changing['count']");
    EXPECT_TRUE(Eventually([&] { return Eval<int>("changing['count']") > afterSaves; }));
    Run("changing['stop'] = True\n");
}

}  // namespace
}  // namespace Dravenco::Testing
