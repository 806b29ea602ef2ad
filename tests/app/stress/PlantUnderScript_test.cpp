// The demo document polling the simulated plant, its status, options and
// graph views and the settings windows of node 7 and of one of its Modbus
// instruments open in the program's own child frames and repainting, and an
// Edit Instrument dialog open and then confirmed, while a script's thread
// erases and re-inserts copies of node 7 with their Modbus instruments and
// changes their options, as an operator's script reaches the network. Every reader takes the network's lock for what it copies, so
// nothing reads an instrument the script freed or is changing: the sanitizer
// trees run this case to see that no thread does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/combobox.h>
#include <wx/mdi.h>
#include <wx/weakref.h>

#include "app/GraphViews.h"
#include "app/TableViews.h"
#include "core/Clock.h"
#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "network/NetAddressLists.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/RepeaterSim.h"
#include "tests/support/SourceTree.h"
#include "views/GphView.h"

namespace Dravenco::Testing {
namespace {

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A user's script: a thread of its own that, for the given seconds, puts
// copies of node 7 into the network, replaces their Modbus instruments and
// changes the options of both, then erases the copies again. What it raised
// is kept in `failures`.
const char* kChurn =
    "import threading, time\n"
    "for name in ('DviDocIStd', 'InstrNetOptions', 'InstrNet', 'InstrNode', 'InsMBNet', 'InsMBNode'):\n"
    "    getattr(x571m.OnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
    "import _x571mDviDocIStd as DD, _x571mInsMBNet as S\n"
    "def churn(doc, seconds, copies, subs):\n"
    "    net = doc.PINO().NCPIN()\n"
    "    end = time.monotonic() + seconds\n"
    "    while time.monotonic() < end:\n"
    "        try:\n"
    "            for add in copies:\n"
    "                net.InsertNew(add, net.GetPresent(7))\n"
    "                net.GetPresent(add).NOpt().nm_ = 'Copy %d round %d' % (add, len(rounds))\n"
    "                for sad, code in subs:\n"
    "                    S.EraseSubIfPresent(net, add, sad)\n"
    "                    S.InsertNew(net, add, sad, code)\n"
    "                    options = S.GetPresent(net, add, sad).NOpt()\n"
    "                    options.act_ = True\n"
    "                    options.nm_ = 'Meter of %d' % add\n"
    "            for add in copies:\n"
    "                net.GetPresent(add).NOpt().act_ = len(rounds) % 2 == 0\n"
    "                net.ErasePresent(add)\n"
    "            rounds.append(1)\n"
    "        except Exception as error:\n"
    "            failures.append(repr(error))\n"
    "            return\n"
    "rounds, failures = [], []\n";

// Edit Instrument as the operator reaches it (the Edit command, the picker),
// on the first copy of node 7 when the picker lists it (else on the first
// instrument it lists): a new name typed, the dialog left open a second while
// the script goes on, then OK.
void EditACopyFromTheMenu(ShellFixture& shell) {
    enum { kOk = 1, kInstrCombo = 1000, kName = 1100 };
    WhileModal([](wxDialog& picker) {
        auto* combo = dynamic_cast<wxComboBox*>(DlgItem(&picker, kInstrCombo));
        ASSERT_NE(combo, nullptr);
        int entry = 0;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            if (combo->GetString(i).StartsWith("100")) entry = static_cast<int>(i);
        combo->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_COMBOBOX, kInstrCombo);
        chosen.SetEventObject(combo);
        chosen.SetInt(entry);
        combo->ProcessWindowEvent(chosen);
        RunPendingEvents();
        WhileModalOver(picker, [](wxDialog& editor) {
            TypeInto(editor, kName, "Edited while a script ran");
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            RunEventsUntil([&] { return std::chrono::steady_clock::now() > until; });
            Click(editor, kOk);
        });
        Click(picker, kOk);
    });
    EXPECT_TRUE(shell.Command(Cmd::EditEdit));
}

class PlantUnderScript : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InstalledDocFileFormats() = savedFormats_;
        sim_ = std::make_unique<RepeaterSim>(FileText(SourceTree() / "tools" / "repeater-sim" / "demo-plant.json"));
        sim_->UseAsSerialPort();
        const std::filesystem::path document = folder_.Path() / "demo-plant.dvid";
        std::filesystem::copy_file(SourceTree() / "demo" / "demo-plant.dvid", document);
        ASSERT_NE(OpenDocumentFile(Utf8ToWide(document.string())), nullptr);
        Settle();
    }

    void TearDown() override {
        ScriptTestRun("churning = doc = None\n");
        ShellFixture::TearDown();
        sim_.reset();
        unsetenv("X571M_SERIAL_PORT");
    }

    DviDocIStd& IStd() { return Document()->IStd(); }

    template <class View>
    TextTableView* TableOf() {
        for (wxView* view : Document()->GetViewsVector())
            if (auto* table = dynamic_cast<View*>(view); table && table->Table()) return table->Table();
        return nullptr;
    }

    // The Modbus instruments of node 7 as the script re-inserts them: "[(sad, 'code'), ...]".
    std::string SubsOfNode7() {
        const std::lock_guard lock(IStd().PINOC()->NetLock());
        std::string subs = "[";
        for (const auto& [sad, sub] : IStd().PINOC()->PIN().GetPresent(7).CSubMBNet().Map().Elements())
            subs += "(" + std::to_string(sad) + ", '" + WStrToStr(sub.NodeInsMB().Code()) + "'), ";
        return subs + "]";
    }

    // Node 7 refreshes its graph views every second, so that the graph reloads
    // its history and title from the network while the script runs.
    void RefreshGraphsOfNode7EverySecond() {
        const std::lock_guard lock(IStd().PINOC()->NetLock());
        Node& node = IStd().PINO()->NCPIN().GetPresent(7);
        NodeOpt options = node.NOpt();
        options.vr_ = true;
        options.vs_ = 1;
        node.NOpt(options);
    }

    // The first Modbus instrument of node 7.
    int FirstSubOfNode7() {
        const std::lock_guard lock(IStd().PINOC()->NetLock());
        return IStd().PINOC()->PIN().GetPresent(7).CSubMBNet().Map().Elements().begin()->first;
    }

    // The view of the child frame that opened last.
    wxWindow* Opened(const std::function<void()>& open) {
        open();
        Settle();
        return Document()->GetViewsVector().back()->GetFrame();
    }

    InstrumentWindowsInstalled windows_;
    std::unique_ptr<RepeaterSim> sim_;
    int graphPaints_ = 0;
};

TEST_F(PlantUnderScript, TheViewsAndChecksReadAPlantAScriptThreadKeepsChanging) {
    RefreshGraphsOfNode7EverySecond();
    ASSERT_TRUE(Command(Cmd::ViewStatus));
    ASSERT_TRUE(Command(Cmd::ViewOptions));
    TextTableView* status = TableOf<StsDocView>();
    TextTableView* options = TableOf<OptDocView>();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(options, nullptr);
    const time_t now = Now();
    GphView* graph = NewGraphicNd(7, IStd(), now - 3600, now, true, false);
    ASSERT_NE(graph, nullptr);
    // Counted in the fixture, which outlives the graph: it paints until the document closes.
    graph->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        event.Skip();
        ++graphPaints_;
    });
    // The settings windows read node 7 at each of its signals and check, at
    // every signal, whether the copies' signals concern them.
    const wxWeakRef<wxWindow> nodeWindow = Opened([&] { OpenIWFrm(IStd(), 7, false); });
    const wxWeakRef<wxWindow> meterWindow = Opened([&] { OpenIXFrm(IStd(), 7, FirstSubOfNode7(), false); });
    ASSERT_TRUE(nodeWindow);
    ASSERT_TRUE(meterWindow);
    Settle();

    ScriptTestRun(std::string(kChurn) + "doc = DD.PtrToDviDocIStd(" + std::to_string(DviDocToPtr(Document())) +
                  ")\n"
                  "churning = threading.Thread(target=churn, args=(doc, 10, (100, 101, 102), " +
                  SubsOfNode7() + "))\n"
                  "churning.start()\n");
    status->RecordPaints();
    options->RecordPaints();
    graphPaints_ = 0;
    // The window thread meanwhile: the operator goes from tab to tab, and each
    // view repaints whole as it comes to the front, again and again; the
    // once-a-second checks and the completions of the polling run as they come.
    const auto churning = [] {
        const Python::GILGuard guard;
        return bp::extract<bool>(bp::eval("churning.is_alive()", Python::MainNamespace()))();
    };
    const std::vector<wxWeakRef<wxWindow>> views{status, options, graph, nodeWindow, meterWindow};
    const auto editAt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    bool edited = false;
    for (size_t turn = 0; churning(); ++turn) {
        if (!edited && std::chrono::steady_clock::now() > editAt) {
            edited = true;
            prompts_.boxes.clear();
            EditACopyFromTheMenu(*this);
            // What the dialog changed landed on the instrument there at OK, or it said the instrument was gone.
            for (const auto& box : prompts_.boxes)
                EXPECT_EQ(box.text, Translate(L"CTW_Edited_instrument_gone", {L"100"}));
        }
        wxWindow* view = views[turn % views.size()];
        if (!view) continue;
        for (wxWindow* parent = view; parent; parent = parent->GetParent())
            if (auto* frame = dynamic_cast<wxMDIChildFrame*>(parent)) {
                frame->Activate();
                break;
            }
        view->Refresh();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ScriptTestRun("churning.join()\n");
    EXPECT_TRUE(edited);

    const Python::GILGuard guard;
    const bp::object main = Python::MainNamespace();
    EXPECT_EQ(bp::len(main["failures"]), 0) << bp::extract<std::string>(bp::str(main["failures"]))();
    EXPECT_GT(bp::len(main["rounds"]), 0);
    // Each view came to the front and repainted while the script ran (a busy
    // checked build manages a few turns only).
    EXPECT_GE(status->RecordedPaints().size(), 1u);
    EXPECT_GE(options->RecordedPaints().size(), 1u);
    EXPECT_GE(graphPaints_, 1);
    // Node 7 and its instrument stayed, and so did their windows.
    EXPECT_TRUE(nodeWindow);
    EXPECT_TRUE(meterWindow);
    // The plant is as it was, the copies gone, and polling went on throughout.
    EXPECT_EQ(NetAddList(IStd().PINOC()->PIN()), (std::vector<int>{3, 7, 9}));
    EXPECT_FALSE(sim_->Received().empty());
}

}  // namespace
}  // namespace Dravenco::Testing
