// Scripts working on the open document as the program runs it: changes
// made while the watchdog runs, the names that belong to the window thread,
// a free Modbus request, the older format's archive and the modules'
// extension entry points.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "catalogue/InsMBTables.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/InsMB.h"
#include "catalogue/Instr.h"
#include "catalogue/InstrTables.h"
#include "core/DocSignal.h"
#include "core/FileHelpers.h"
#include "document/DocFile.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/threads/CommSteps.h"
#include "network/Alarms.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/MAP.h"
#include "network/NetAddressLists.h"
#include "network/MBNd.h"
#include "network/NetOpt.h"
#include "network/Node.h"
#include "scripting/ScriptWindows.h"
#include "tests/document/WindowLoop.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/ScopedVariable.h"

namespace Dravenco::Testing {
namespace {

// In raises, the AssertionError stands in the else branch, outside the try, so the except clause
// cannot catch it and take it for the expected error. An empty text is contained in every message,
// so raises('', ...) accepts any exception.
const char* const kScriptHelpers =
    "def export(*names):\n"
    "    for name in names:\n"
    "        getattr(x571m.OnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
    "def raises(text, call, *args):\n"
    "    try:\n"
    "        call(*args)\n"
    "    except Exception as error:\n"
    "        assert text in str(error), (text, str(error))\n"
    "    else:\n"
    "        raise AssertionError('no error, expected ' + text)\n"
    "export('DviDocIStd', 'InstrNetOptions', 'InstrNet', 'InstrNode', 'InsMBNet', 'InsMBNode', 'InsMBWin', 'Types', 'InsMB')\n"
    "import _x571mDviDocIStd as DD, _x571mInstrNetOptions as O, _x571mInstrNet as N, _x571mInstrNode as D\n"
    "import _x571mInsMBNet as S, _x571mInsMBNode as M, _x571mInsMBWin as IW, _x571mTypes as T\n";

// A document open with a watchdog whose network checks are counted, and
// scripts that hold it as `doc` and its network as `net`.
class ScriptOnDocument : public ScriptTest {
protected:
    ScriptOnDocument() {
        // Has to come first: the script below takes its two models from the front of the
        // catalogue's tables.
        LoadDemoCatalogue();
        auto& steps = InstalledCommThreadSettings().steps_;
        // Kept for the destructor. The settings belong to the whole process, so a replacement left
        // in place would reach later tests.
        savedBlackout_ = steps.blackoutImmediate_;
        // Replaced before Open and put back after Close, so the step does not change under a
        // document that is open. The count rises after the check has returned, so a check stuck
        // waiting for the network is not counted.
        steps.blackoutImmediate_ = [](const InstrNetOpt& network) {
            const bool blackout = BlackoutImmediate(network);  // under the network lock
            ++watchdogChecks_;
            return blackout;
        };
        doc_.Open();
        // The document reaches Python as a number that PtrToDviDocIStd turns back into an object.
        // The names are set in "__main__", so later Run and Eval calls in the same test find them.
        Run(std::string(kScriptHelpers) + "doc = DD.PtrToDviDocIStd(" + std::to_string(DviDocToPtr(&doc_)) + ")\n" +
            "net = doc.PINO().NCPIN()\n"
            "model = '" + WStrToStr(InstrTable().front()) + "'\n"
            "mb_model = '" + WStrToStr(InsMBTable().front()) + "'\n");
    }
    ~ScriptOnDocument() override {
        // Close comes before the guard, so this thread does not hold the interpreter while the
        // document shuts down.
        doc_.Close();
        InstalledCommThreadSettings().steps_.blackoutImmediate_ = savedBlackout_;
        const Python::GILGuard guard;
        // The scripts' names outlive the test, since "__main__" lasts as long as the process. They
        // are cleared here because doc_ is destroyed right after this body.
        bp::exec("doc = net = None\n", Python::MainNamespace());
    }

    DviDocIStd& IStd() { return doc_.IStd(); }

    // Static, so that the replaced step can count without capturing anything, and atomic because
    // another thread raises it. It is not reset between tests, so a test compares two readings.
    static inline std::atomic<int> watchdogChecks_{0};
    boost::function<bool(const InstrNetOpt&)> savedBlackout_;
    FakePrompts prompts_;
    WindowLoop window_;
    // Declared last and therefore destroyed first, while the prompts and the window loop still
    // exist.
    HeadlessDoc doc_;
};

TEST_F(ScriptOnDocument, AChangeThatSleepsLeavesTheNetworkToTheWatchdog) {
    // The change only sleeps and then records whether the threads are told to suspend. It leaves a
    // link from node 6 to address 9, which holds no node.
    Run("import time\n"
        "during = []\n"
        "def change():\n"
        "    net.InsertNew(4, D.Node(model))\n"
        "    net.InsertNew(6, D.Node(model))\n"
        "    options = net.GetPresent(6).NOpt()\n"
        "    options.cpyBasFrm_ = 9\n"  // no node there: the link goes once the change ends
        "    time.sleep(3.5)\n"
        "    during.append(doc.AllThreadsMustSuspend())\n");
    const int before = watchdogChecks_;
    Run("DD.ModifyNet(doc, DD.Function(change))\n");
    // The change lasts at least 3.5 seconds. If the script held the network lock throughout, the
    // checks would wait for it and the count would hardly move.
    EXPECT_GE(watchdogChecks_ - before, 2) << "the watchdog waited for the script";
    // The suspend request was on inside the change. The check two lines down shows it off again
    // afterwards.
    EXPECT_TRUE(Eval<bool>("during == [True]"));
    EXPECT_TRUE(IStd().IsModif());
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
    EXPECT_EQ(IStd().PINOC()->PIN().size(), 2u);
    // The link to 9 became 0 while both nodes stayed: the repair at the end of the change touches
    // the link, not the node that had it.
    EXPECT_EQ(IStd().PINOC()->PIN().GetPresent(6).NOpt().cpyBasFrm_.Ref(), 0);

    // A change that raises: the script gets its error, the workers resume, nothing is marked.
    IStd().IsModifSet(false);
    Run("raises('division by zero', DD.ModifyNet, doc, DD.Function(lambda: 1 / 0))\n");
    // The mark was cleared just before the failing change, since the first, successful change had
    // set it.
    EXPECT_FALSE(IStd().IsModif());
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
}

// Every field of every instrument, compared with the network as it was.
void ExpectSameInstrument(const MBNd& now, const MBNd& was) {
    EXPECT_EQ(now.NodeInsMB().Code(), was.NodeInsMB().Code());
    EXPECT_EQ(now.NOpt(), was.NOpt());
    EXPECT_EQ(now.NSt(), was.NSt());
    EXPECT_EQ(now.StOpt(), was.StOpt());
    EXPECT_EQ(now.PltOpt(), was.PltOpt());
    EXPECT_EQ(now.FrmOpt(), was.FrmOpt());
    // Readings are compared as bytes, each side encoded by its own instrument's parameter list.
    EXPECT_EQ(ToVUC(now.NodeInsMB().GetIP(), now.Latest()), ToVUC(was.NodeInsMB().GetIP(), was.Latest()));
    EXPECT_EQ(now.ValidByPos(), was.ValidByPos());
}

template <class T>
std::vector<int> Addresses(const MAP<T>& map) {
    // Addresses in the map's own order, so one comparison of two vectors covers missing, extra and
    // misplaced entries.
    std::vector<int> addresses;
    for (const auto& element : map.Elements()) addresses.push_back(element.first);
    return addresses;
}

void ExpectSameNetwork(const InstrNet& now, const MAP<Node>& was) {
    // Fatal, because the loop looks up each old address in the restored network. ASSERT leaves
    // only this helper, so the calling test goes on.
    ASSERT_EQ(Addresses(now.Map()), Addresses(was));
    for (const auto& [add, node] : was.Elements()) {
        // Adds the address to any failure message below, which would otherwise not say which node
        // differs.
        SCOPED_TRACE(add);
        const Node& restored = now.GetPresent(add);
        EXPECT_EQ(restored.NodeInstr().Code(), node.NodeInstr().Code());
        EXPECT_EQ(restored.NOpt(), node.NOpt());
        EXPECT_EQ(restored.NSt(), node.NSt());
        EXPECT_EQ(restored.StOpt(), node.StOpt());
        EXPECT_EQ(restored.PltOpt(), node.PltOpt());
        EXPECT_EQ(restored.FrmOpt(), node.FrmOpt());
        EXPECT_EQ(restored.FrmOptSub(), node.FrmOptSub());
        EXPECT_EQ(restored.FrmOptGrp(), node.FrmOptGrp());
        // Node values are held in boost::any, which has no comparison of its own, so both sides
        // are turned into bytes first.
        EXPECT_EQ(ToVUC(restored.NodeInstr().GetIP(), restored.Latest()), ToVUC(node.NodeInstr().GetIP(), node.Latest()));
        EXPECT_EQ(restored.IsValidRead(), node.IsValidRead());
        EXPECT_EQ(restored.IsValidSet(), node.IsValidSet());
        // The same precondition one level down: the sub-addresses must agree before the
        // instruments are looked up by them.
        ASSERT_EQ(Addresses(restored.CSubMBNet().Map()), Addresses(node.CSubMBNet().Map()));
        for (const auto& [sad, sub] : node.CSubMBNet().Map().Elements()) {
            SCOPED_TRACE(sad);
            ExpectSameInstrument(restored.CSubMBNet().GetPresent(sad), sub);
        }
    }
}

// A change that raises half way: the network is put back field by field,
// nothing is marked, the copy links stay as they were, and what the script
// holds reaches the instruments put back.
TEST_F(ScriptOnDocument, AChangeThatRaisesLeavesTheNetworkAsItWas) {
    {
        InstrNet& net = IStd().PINO()->NCPIN();
        const std::unique_ptr<InstrNet> plant = DemoPlant();
        for (int add : {3, 7, 9}) net.InsertNew(add, plant->GetPresent(add));
        // State, values and options of their own in each instrument, so that a field left behind shows.
        int seed = 1;
        // Node 3 is filled from seed 1 and node 9 from seed 2, and their times end in 3 and 9, so
        // contents swapped between the two would show as well.
        for (int add : {3, 9}) {
            Node& node = net.GetPresent(add);
            const InstrPars pars = node.NodeInstr().GetIP();
            InstrParValues values = NewValue(pars);
            FromVUC(pars, values, NodeBytes(pars, seed++));
            // The bytes were decoded into values by the node's own parameter list, and go in as a
            // reading just made.
            node.LatestReadings(JustRead(pars, values));
            NodeSt state = node.NSt();
            state.link_ = Node::yes_link;
            state.xn_ = 1700000000 + add;
            node.NSt(state);
            std::vector<InstrParOptFrm> frm = node.FrmOpt();
            frm.front().frmTextOpt_ = L"Label " + std::to_wstring(add);
            node.FrmOpt(frm);
        }
        // The options are copied out, changed and set back. Node 3 exists, so this link is valid
        // and must come through the failed change as 3.
        NodeOpt linked = net.GetPresent(9).NOpt();
        linked.cpyBasFrm_ = 3;  // a link the repair keeps
        net.GetPresent(9).NOpt(linked);
        MBNd& meter = GetPresent(net, 7, 5);
        const InsMBPoss first{0};
        // Only position 0 is passed back, so the meter takes a partial reading instead of a full
        // one.
        meter.LatestByPos(ByPoss(meter.Latest(), first), first);
        MBNdSt state = meter.NSt();
        state.link_ = MBNd::m_lost_link;
        meter.NSt(state);
    }
    // A copy by value: a reference would follow the network through the change and compare it with
    // itself.
    const MAP<Node> before = IStd().PINOC()->PIN().Map();
    IStd().IsModifSet(false);
    // Each step spoils something different: a whole node with its sub-instruments, a name, a
    // label, a link and an extra node. The last assertion goes through the net object the script
    // has held since the fixture was built, and reads meter 5 of node 7, which the change had
    // erased.
    Run("def change():\n"
        "    net.ErasePresent(7)\n"  // with both its Modbus instruments
        "    net.GetPresent(3).NOpt().nm_ = 'Renamed'\n"
        "    net.GetPresent(3).FrmOpt()[0].frmTextOpt_ = 'Changed'\n"
        "    net.GetPresent(9).NOpt().cpyBasFrm_ = 42\n"  // no node there: a repair would drop it
        "    net.InsertNew(12, D.Node(model))\n"
        "    raise KeyError('half way')\n"
        "raises('half way', DD.ModifyNet, doc, DD.Function(change))\n"
        "assert S.GetPresent(net, 7, 5).NOpt().nm_ == 'Meter' and net.GetPresent(9).NOpt().cpyBasFrm_ == 3\n");
    EXPECT_FALSE(IStd().IsModif());
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
    // Covers all that the script's own assertion does not: the added node 12 must be gone, and
    // states, readings and options must equal the copy.
    ExpectSameNetwork(IStd().PINOC()->PIN(), before);
}

// All or nothing covers the network's options too, and the modified mark
// that an inner change which succeeded set inside the one that raised.
TEST_F(ScriptOnDocument, AChangeThatRaisesPutsBackTheOptionsAndTheMark) {
    IStd().PINO()->NCPIN().InsertNew(3, DemoPlant()->GetPresent(3));
    const int alarmTime = IStd().PINOC()->NetO().intNetAlarm_.Ref();
    // If the option were 777 already, putting it back could not be told from leaving it changed.
    ASSERT_NE(alarmTime, 777);
    IStd().IsModifSet(false);
    // The inner ModifyNet succeeds, and the assertion after it confirms that the mark is set and
    // node 3 is gone before the outer change raises. Without that check the test could pass with
    // an inner change that did nothing.
    Run("def change():\n"
        "    options = doc.PINO().NetO()\n"
        "    options.intNetAlarm_ = 777\n"
        "    doc.PINO().NetO(options)\n"
        "    DD.ModifyNet(doc, DD.Function(lambda: net.EraseIfPresent(3)))\n"
        "    assert doc.IsModif() and not net.IsPresent(3)\n"
        "    raise KeyError('half way')\n"
        "raises('half way', DD.ModifyNet, doc, DD.Function(change))\n");
    EXPECT_EQ(IStd().PINOC()->NetO().intNetAlarm_.Ref(), alarmTime);
    // The inner change had finished and set the mark, yet the outer failure takes it back together
    // with the erased node.
    EXPECT_FALSE(IStd().IsModif());
    EXPECT_TRUE(IStd().PINOC()->PIN().IsPresent(3));
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
}

TEST_F(ScriptOnDocument, WindowsOpenOnTheWindowThreadOnly) {
    // One list for both kinds of window: a node's entry has 0 in the third place, a Modbus
    // instrument's its sub-address.
    std::vector<std::tuple<DviDocIStd*, int, int, bool>> opened;
    SetInstrProgramHook([&](DviDocIStd& document, int32_t add, bool flag) { opened.emplace_back(&document, add, 0, flag); });
    SetInsMBProgramHook([&](DviDocIStd& document, int32_t add, int32_t sad, bool flag) {
        opened.emplace_back(&document, add, sad, flag);
    });
    // Run executes on the test's own thread, which counts as the window thread, so the two direct
    // calls open windows. The five calls in elsewhere run on a Python thread. worker.join() lets
    // the interpreter go while it waits, so the worker can run.
    Run("net.InsertNew(3, D.Node(model))\n"
        "S.InsertNew(net, 3, 2, mb_model)\n"
        "net.GetPresent(3).InstrProgram(doc, 3, True)\n"
        "S.GetPresent(net, 3, 2).InsMBProgram(doc, 3, 2, False)\n"
        "import threading\n"
        "refused = []\n"
        "def elsewhere():\n"
        "    for call in (lambda: net.GetPresent(3).InstrProgram(doc, 3, True),\n"
        "                 lambda: S.GetPresent(net, 3, 2).InsMBProgram(doc, 3, 2, False),\n"
        "                 lambda: DD.ModifyNet(doc, DD.Function(lambda: None)),\n"
        "                 doc.GetExSafeSusp,\n"
        "                 lambda: O.EditGlobal(doc.PINO())):\n"
        "        try:\n"
        "            call()\n"
        "        except RuntimeError as error:\n"
        "            refused.append(str(error))\n"
        "worker = threading.Thread(target=elsewhere)\n"
        "worker.start()\n"
        "worker.join()\n");
    // The hooks write to a local vector, so they must be gone before the test returns.
    SetInstrProgramHook({});
    SetInsMBProgramHook({});
    const std::vector<std::tuple<DviDocIStd*, int, int, bool>> expected{{&IStd(), 3, 0, true}, {&IStd(), 3, 2, false}};
    // Exactly the two calls from the window thread: the refused ones were turned away before
    // reaching a hook.
    EXPECT_EQ(opened, expected);
    // Five refusals, one for each call in the list. A call that went through, or raised something
    // other than RuntimeError, would leave the list short.
    EXPECT_TRUE(Eval<bool>("len(refused) == 5 and all('window thread' in text for text in refused)"))
        << Eval<std::string>("repr(refused)");
    // The refused calls include ModifyNet and GetExSafeSusp. Neither may leave the workers
    // suspended.
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
}

TEST_F(ScriptOnDocument, DialogsAreThoseTheProgramInstalled) {
    // Runs before any dialog is installed: the script gets an error it can catch.
    Run("raises('has no dialog', O.EditGlobal, doc.PINO())\n"
        "raises('has no dialog', D.PickFileNameForExcelImport)\n");
    std::vector<int> editedDelays;
    Python::ScriptWindows windows;
    windows.editGlobal_ = [&](NetOpt& options) {
        editedDelays.push_back(options.intNetAlarm_.Ref());
        options.intNetAlarm_ = 1234;
        // Counted after the push above, so the size is 1 during the first call and 2 during the
        // second.
        return editedDelays.size() == 1;  // OK the first time, cancelled after
    };
    std::vector<std::tuple<DviDocIStd*, int, int, size_t, size_t>> exported;
    // Notes the sizes of both lists, which shows that the parameters and values a script passes
    // arrive complete.
    windows.exportSettings_ = [&](DviDocIStd& document, Node&, int add, const InstrPars& pars,
                                  const InstrParValues& values) {
        exported.emplace_back(&document, add, 0, pars.size(), values.size());
    };
    windows.exportSetModbus_ = [&](DviDocIStd& document, MBNd&, int add, int sad, const InsMBPars& pars,
                                   const InsMBParValues& values) {
        exported.emplace_back(&document, add, sad, pars.size(), values.size());
    };
    windows.importSettings_ = [](DviDocIStd&, Node&, int, const InstrPars& pars, InstrParValues& values) {
        // One value more than there are parameters, a length the script's list could not have had
        // before. Finding it in the script proves that the dialog filled the caller's own list,
        // not a copy.
        values.assign(pars.size() + 1, boost::any(7));
        return true;
    };
    // The opposite answer to the node's import, so that the script can check that a refusal comes
    // through as False.
    windows.importSetModbus_ = [](DviDocIStd&, MBNd&, int, int, const InsMBPars&, InsMBParValues&) { return false; };
    // The two export pickers build their names from the addresses they receive, so 'node 3.xls'
    // and 'meter 3.2.xls' prove both the right dialog and the right arguments.
    windows.pickExport_ = [](const Node&, int add) { return L"node " + std::to_wstring(add) + L".xls"; };
    windows.pickExportModbus_ = [](const MBNd&, int add, int sad) {
        return L"meter " + std::to_wstring(add) + L"." + std::to_wstring(sad) + L".xls";
    };
    windows.pickImport_ = [] { return std::wstring(L"in.xls"); };
    windows.pickTemplate_ = [] { return std::wstring(); };
    Python::SetScriptWindows(windows);
    // The option starts at 60. The accepted dialog makes it 1234, and after the cancelled one it
    // must still be 1234.
    Run("settings = doc.PINO().NetO()\n"
        "settings.intNetAlarm_ = 60\n"
        "doc.PINO().NetO(settings)\n"
        "assert O.EditGlobal(doc.PINO()) and doc.PINO().NetO().intNetAlarm_ == 1234\n"
        "assert not O.EditGlobal(doc.PINO()) and doc.PINO().NetO().intNetAlarm_ == 1234\n"
        "net.InsertNew(3, D.Node(model))\n"
        "S.InsertNew(net, 3, 2, mb_model)\n"
        "assert D.PickFileNameForExcelExport(net.GetPresent(3), 3) == 'node 3.xls'\n"
        "assert M.PickFileNameForExcelExport(S.GetPresent(net, 3, 2), 3, 2) == 'meter 3.2.xls'\n"
        "assert D.PickFileNameForExcelImport() == M.PickFileNameForExcelImport() == 'in.xls'\n"
        "assert M.PickFileNameForExcelTemplate() == ''\n"
        "room, meter = net.GetPresent(3), S.GetPresent(net, 3, 2)\n"
        "D.ExportSettings(doc, room, 3, room.NodeInstr().GetIP(), room.Latest())\n"
        "M.ExportSettings(doc, meter, 3, 2, meter.NodeInsMB().GetIP(), meter.Latest())\n"
        "values = room.Latest()\n"
        "assert D.ImportSettings(doc, room, 3, room.NodeInstr().GetIP(), values)\n"
        "assert len(values) == len(room.NodeInstr().GetIP()) + 1\n"
        "assert not M.ImportSettings(doc, meter, 3, 2, meter.NodeInsMB().GetIP(), meter.Latest())\n");
    // Several of the installed functions hold references to this test's vectors, so they are taken
    // out before those end.
    Python::SetScriptWindows({});
    // The second dialog opened on 1234, the value accepted in the first, not on the original 60.
    EXPECT_EQ(editedDelays, (std::vector<int>{60, 1234}));
    const InstrNet& plant = IStd().PINOC()->PIN();
    const size_t roomSize = plant.GetPresent(3).NodeInstr().GetIP().size();
    const size_t meterSize = plant.GetPresent(3).CSubMBNet().GetPresent(2).NodeInsMB().GetIP().size();
    // Each size appears twice because an instrument's latest values match its parameters one for
    // one.
    const std::vector<std::tuple<DviDocIStd*, int, int, size_t, size_t>> expected{
        {&IStd(), 3, 0, roomSize, roomSize}, {&IStd(), 3, 2, meterSize, meterSize}};
    EXPECT_EQ(exported, expected);
}

// Without a line the request fails, and says so with its signal. It finds its
// instrument under the network lock: while a program thread holds the lock,
// the script's request waits for it.
TEST_F(ScriptOnDocument, AFreeModbusRequestCompletesWithItsSignal) {
    // A port that does not exist makes the request fail on any machine, whatever is plugged in.
    const ScopedVariable noLine("X571M_SERIAL_PORT", "/nonexistent/tty");
    // The same combined address as the signal carries. The listener compares with it and ignores
    // signals from other instruments.
    const std::string instrument = std::to_string(AdSFromAddSad(5, 2));
    Run("heard = []\n"
        "def listen(adS, signal):\n"
        "    if adS == " + instrument + ":\n"
        "        heard.append(signal)\n"
        "connection = doc.Connect(DD.ConnFun(listen))\n"
        "net.InsertNew(5, D.Node(model))\n"
        "S.InsertNew(net, 5, 2, mb_model)\n"
        "pdu = T.vuc_t()\n"
        "pdu.extend([3, 0, 0, 0, 1])\n");
    std::unique_lock held(IStd().PINO()->NetLock());
    std::atomic<bool> sent{false};
    // The request needs a thread of its own: this one holds the network lock and has to stay free
    // to release it.
    std::thread script([&] {
        Run("IW.PostTxPDUPy(doc, 5, 2, pdu)\n");
        // Set only after Run has returned, so it stays false for as long as the request is
        // blocked.
        sent = true;
    });
    // Looks every 5 milliseconds and returns as soon as the request is through, so the limit is
    // the longest wait and not a fixed delay.
    const auto sentWithin = [&](std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!sent && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return sent.load();
    };
    // Has to last the full half second when all is well, since nothing signals that a thread is
    // still blocked.
    EXPECT_FALSE(sentWithin(std::chrono::milliseconds(500))) << "the request went on under another thread's lock";
    held.unlock();
    // Both outcomes matter: blocked before the unlock, finished after it. Without this check a
    // request that hung for good would pass the first.
    EXPECT_TRUE(sentWithin(std::chrono::seconds(20)));
    script.join();
    // Node 5 exists but has no instrument 9, so the request is refused with an exception and no
    // signal is needed to report it.
    Run("raises('Not present address', IW.PostTxPDUPy, doc, 5, 9, pdu)\n");
    // The window loop has to run for the signal to reach the listener. Eval takes the interpreter
    // for one look at a time, so the callback can get in between.
    ASSERT_TRUE(window_.RunUntil(IStd(), [] { return Eval<bool>("len(heard) > 0"); }, std::chrono::seconds(20)))
        << WStrToStr(Errors());
    // The whole list is compared: one failure signal, with no second one and no success before it.
    EXPECT_TRUE(Eval<bool>("heard == [" + std::to_string(dsMbTuKo) + "]")) << Eval<std::string>("repr(heard)");
    // Ends the listener's connection, so that a signal posted while the document closes no longer
    // calls into the script.
    Run("connection.disconnect()\n");
}

TEST_F(ScriptOnDocument, TheOlderFormatGoesThroughABytearray) {
    // True writes to the end of the bytearray and False reads from its front, removing what was
    // read. The network and then a single node go into one archive, come out in the same order and
    // leave it empty. The failed read of the cut half must leave both its bytes and the two nodes
    // alone. In the last part 777 is stored, then the option becomes 5 and node 3 is erased, so
    // finding 777 and two nodes again proves that the read replaced both.
    Run("room = D.Node(model)\n"
        "room.NOpt().nm_ = 'Cold room'\n"
        "own = N.InstrNet()\n"
        "own.InsertNew(3, room)\n"
        "own.InsertNew(8, room)\n"
        "S.InsertNew(own, 8, 1, mb_model)\n"
        "archive = bytearray()\n"
        "own.Serialize(archive, 26, True)\n"
        "D.Serialize(room, archive, 26, True)\n"
        "whole = bytes(archive)\n"
        "net.Serialize(archive, 26, False)\n"  // into the document's own network
        "assert net.size() == 2 and net.GetPresent(8).NOpt().nm_ == 'Cold room'\n"
        "assert S.IsPresent(net, 8, 1)\n"
        "again = D.Node(model)\n"
        "D.Serialize(again, archive, 26, False)\n"
        "assert len(archive) == 0 and again.NOpt().nm_ == room.NOpt().nm_\n"
        // A cut archive: nothing read, nothing changed.
        "cut = bytearray(whole[:len(whole) // 2])\n"
        "raises('', net.Serialize, cut, 26, False)\n"
        "assert len(cut) == len(whole) // 2 and net.size() == 2\n"
        "raises('Invalid file format', own.Serialize, bytearray(), 14, True)\n"
        "raises('bytearray', own.Serialize, b'', 26, True)\n"
        // The options with the network, as a document of that version holds them.
        "options = doc.PINO()\n"
        "settings = options.NetO()\n"
        "settings.intNetAlarm_ = 777\n"
        "options.NetO(settings)\n"
        "both = bytearray()\n"
        "O.Serialize(options, both, 26, True)\n"
        "settings.intNetAlarm_ = 5\n"
        "options.NetO(settings)\n"
        "net.ErasePresent(3)\n"
        "O.Serialize(options, both, 26, False)\n"
        "assert options.NetO().intNetAlarm_ == 777 and net.size() == 2 and not both\n");
}

// A save lets the network lock go between whole nodes while the workers
// poll, and its last walk keeps a script's changes waiting until it ends; a
// script on a thread of its own meanwhile renames the first node, then
// takes the last one out and puts it back under the same new name, over and
// over. Every state the plant passed through has the first node's number
// equal to the last one's or one ahead of it, or the last one out: a file
// that mixed two states (the first node copied before a change and the last
// after) would show the last one ahead.
TEST_F(ScriptOnDocument, ASaveWhileAScriptChangesThePlantWritesOneStateOfIt) {
    constexpr int last = 254;
    {
        // The document is already open and its workers poll the network, so it is filled under the
        // lock.
        const std::lock_guard lock(IStd().PINO()->NetLock());
        InstrNet& net = IStd().PINO()->NCPIN();
        // With four Modbus instruments in each of 254 nodes, a save has 1016 of them to copy,
        // which gives the script time to change the plant meanwhile.
        for (int add = 1; add <= last; ++add) {
            Node node(InstrTable().front());
            for (int sad = 1; sad <= 4; ++sad) node.SubMBNet().InsertNew(sad, MBNd(InsMBTable().front()));
            NodeOpt options = node.NOpt();
            // A number from the start, so std::stoi below can also read a state saved before the
            // script's first change.
            options.nm_ = L"0";
            node.NOpt(options);
            net.InsertNew(add, node);
        }
    }
    // The order of the steps carries the test. In change 5 the first node becomes 5 while the last
    // is still 4, then the last is missing, then it returns as 5. Renaming the last node first
    // would allow it to be ahead in a sound state too.
    Run("import threading\n"
        "stop = False\n"
        "changes = 0\n"
        "def change():\n"
        "    global changes\n"
        "    while not stop:\n"
        "        changes += 1\n"
        "        net.GetPresent(1).NOpt().nm_ = str(changes)\n"
        "        again = D.Node(model)\n"
        "        again.NOpt().nm_ = str(changes)\n"
        "        net.ErasePresent(" + std::to_string(last) + ")\n"
        "        net.InsertNew(" + std::to_string(last) + ", again)\n"
        "changer = threading.Thread(target=change)\n"
        "changer.start()\n");
    std::vector<std::wstring> paths;
    for (int save = 0; save < 3; ++save) {
        paths.push_back(PathText(folder_ / ("plant" + std::to_string(save) + ".dvid")));
        // Called without a guard, so the interpreter is free and the changing thread can run
        // during the save.
        EXPECT_TRUE(PortableSerialize(IStd().RDviDocF(), paths.back(), true));
    }
    // The last walk of each save held the script's changes off; once it
    // ended they go on.
    Run("import time\n"
        "seen = changes\n"
        "deadline = time.monotonic() + 30\n"
        "while changes < seen + 3 and time.monotonic() < deadline:\n"
        "    time.sleep(0.001)\n"
        "stop = True\n"
        "changer.join()\n");
    // Three more changes after the saves, within the script's limit of 30 seconds, show that the
    // last save let the network go.
    EXPECT_GE(Eval<int>("changes"), Eval<int>("seen") + 3) << "the script was kept from changing the plant";
    // Guards against an empty success: had the script made no changes during the saves, each file
    // would trivially hold one state.
    EXPECT_GT(Eval<int>("seen"), 3) << "the script never ran beside the saves";
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(WStrToStr(path));
        // Reads the file into the same open document. The changing thread has been joined by now,
        // so nothing alters the plant between loading and checking.
        ASSERT_TRUE(PortableSerialize(IStd().RDviDocF(), path, false)) << WStrToStr(Errors());
        // Fetched anew in each round, after the load that replaced the contents.
        const InstrNet& plant = IStd().PINOC()->PIN();
        ASSERT_TRUE(plant.IsPresent(1));
        const int first = std::stoi(plant.GetPresent(1).NOpt().nm_.Ref());
        // The last node was out at the moment of this save, which is a true state of the plant
        // with nothing left to compare.
        if (!plant.IsPresent(last)) continue;
        const int lastOne = std::stoi(plant.GetPresent(last).NOpt().nm_.Ref());
        // A file with 7 and 6, or 7 and 7, is one state. One with 7 and 8 took the first node
        // before a change and the last after it.
        EXPECT_TRUE(first == lastOne || first == lastOne + 1) << first << " and " << lastOne;
    }
}

TEST(ModuleEntryPoints, EveryModuleIsImportableAndReachedThroughItsEntryPoint) {
    LoadDemoCatalogue();
    const std::vector<std::string> modules{
        "_x571m", "_x571mErr", "_x571mOnDemand", "_x571mOnOnOpenDocumentDo", "_x571mOnPostSignalDo",
        "_x571mOnSendAlarm", "_x571mOnShowPyGUI", "_x571mInstr", "_x571mInstrPar", "_x571mInstrCommand",
        "_x571mInsMB", "_x571mModbusPar", "_x571mRTType", "_x571mTypes", "_x571mInstrNet", "_x571mInstrNode",
        "_x571mInstrNetOptions", "_x571mInsMBNet", "_x571mInsMBNode", "_x571mModbusNtw", "_x571mModbusPrt",
        "_x571mDviDocIStd", "_x571mInsMBWin", "_x571mSerCommNewAction"};
    // The base module is let through by name because it is not an attribute of itself. For the
    // others the prefix is cut off, so _x571mErr is looked up as x571m.Err.
    ScriptTestRun("x571m.OnDemand.InitAllOfModOnDemand()\n"
                  "import importlib, sys\n"
                  "def published(name):\n"
                  "    module = importlib.import_module(name)\n"
                  "    return name == '_x571m' or getattr(x571m, name[len('_x571m'):]) is module\n");
    // Taken after ScriptTestRun, which has a guard of its own, and held for the loop, since entry
    // points and reference counts need the interpreter lock.
    const Python::GILGuard guard;
    for (const std::string& name : modules) {
        const bp::object isPublished = Python::MainNamespace()["published"];
        EXPECT_TRUE(bp::extract<bool>(isPublished(name))()) << name;
        using EntryPoint = PyObject* (*)();
        // RTLD_DEFAULT searches the running program and its loaded libraries, so the function is
        // found only if its symbol is exported. The name is the one Python itself looks for in an
        // extension module.
        const auto entry = reinterpret_cast<EntryPoint>(dlsym(RTLD_DEFAULT, ("PyInit_" + name).c_str()));
        // Fatal, as the next step calls through this pointer.
        ASSERT_NE(entry, nullptr) << name;
        PyObject* const module = entry();
        ASSERT_NE(module, nullptr) << name;
        // PyImport_AddModule gives the entry of Python's module table, so the entry point must
        // return the existing module and not build a second one.
        EXPECT_EQ(module, PyImport_AddModule(name.c_str())) << name;
        // The entry point hands over a reference of its own, which is given up here. The one from
        // PyImport_AddModule is borrowed and must not be released.
        Py_DECREF(module);
    }
}

}  // namespace
}  // namespace Dravenco::Testing
