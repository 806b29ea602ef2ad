// The pictures of the user's guide, made from the program as it is: the demo
// document polling the simulated plant in the program's own frames, each
// window and dialog opened as the operator opens it. They land with the
// other screenshots, or in docs/pictures through scripts/guide-pictures; the
// guide names no picture this test does not make.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "app/CommandIds.h"
#include "app/ChildFrm.h"
#include "app/GraphViews.h"
#include "app/PasswordDlgs.h"
#include "app/PrgDocView.h"
#include "app/TableViews.h"
#include "core/Dictionary.h"
#include "document/DviDocIStd.h"
#include "editors/DlgForm.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "editors/InstrEdit.h"
#include "editors/InstrEditTemplate.h"
#include "network/InstrNetOpt.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/support/DemoHistory.h"
#include "tests/support/DemoValues.h"
#include "tests/support/RepeaterSim.h"
#include "tests/support/SourceTree.h"

namespace Dravenco::Testing {
namespace {

namespace fs = std::filesystem;

// Three hours of Cold room 1's readings before the run, for its graph.
constexpr int kHistoryHours = 3;

class GuidePictures : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InstalledDocFileFormats() = savedFormats_;
        sim_ = std::make_unique<RepeaterSim>(ReadFile(SourceTree() / "tools" / "repeater-sim" / "demo-plant.json"));
        sim_->UseAsSerialPort();
        const fs::path document = folder_.Path() / "demo-plant.dvid";
        fs::copy_file(SourceTree() / "demo" / "demo-plant.dvid", document);
        historyEnd_ = std::time(nullptr) - 60;
        WriteColdRoomHistory(folder_.Path(), historyEnd_ - kHistoryHours * 3600, historyEnd_);
        ASSERT_NE(OpenDocumentFile(Utf8ToWide(document.string())), nullptr);
        Settle();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        sim_.reset();
        unsetenv("X571M_SERIAL_PORT");
    }

    DviDocIStd& IStd() { return Document()->IStd(); }
    InstrNet& Net() { return IStd().PINO()->NCPIN(); }
    bool AllRead() {
        for (const DemoInstrument& instrument : demoInstruments)
            if (!(instrument.sad == 0 ? Net().GetPresent(instrument.add).IsValidRead()
                                      : GetPresent(Net(), instrument.add, instrument.sad).IsValidRead()))
                return false;
        return true;
    }

    void Picture(const std::string& name) {
        Settle();
        KeepScreenshot(*frame_, name);
        made_.insert(name);
    }
    // A modal dialog `open` shows, kept and cancelled; `inside` runs before it closes.
    void DialogPicture(const std::string& name, const std::function<void()>& open,
                       const std::function<void(wxDialog&)>& inside = {}) {
        bool shown = false;
        WhileModal([&](wxDialog& dialog) {
            shown = true;
            RunPendingEvents();
            KeepScreenshot(dialog, name);
            made_.insert(name);
            if (inside) inside(dialog);
            dialog.EndModal(wxID_CANCEL);
        });
        open();
        EXPECT_TRUE(shown) << name;
    }

    template <typename View>
    void Front() {
        for (wxView* view : Document()->GetViewsVector())
            if (dynamic_cast<View*>(view)) wxDynamicCast(view->GetFrame(), ChildFrm)->Activate();
        Settle();
    }

    // The instrument window just opened, after the two Receive buttons.
    ChildFrm& ProgramFrame() {
        for (wxView* view : Document()->GetViewsVector())
            if (dynamic_cast<PrgDocView*>(view)) return *wxDynamicCast(view->GetFrame(), ChildFrm);
        throw std::logic_error("no instrument window");
    }
    void ReceiveAll() {
        ChildFrm& frame = ProgramFrame();
        auto& form = *dynamic_cast<PrgDocView*>(frame.GetView())->Page()->Form();
        for (const auto& [button, done] : {std::pair{9002, L"CTW_RY_OK"}, {9001, L"CTW_RX_OK"}}) {
            PressButton(form, button);
            EXPECT_TRUE(WaitFor([&] { return frame.PaneBar()->GetStatusText(0).ToStdWstring() == Translate(done); }, 60))
                << frame.PaneBar()->GetStatusText(0);
        }
    }
    void CloseProgramFrame() {
        ProgramFrame().Close(true);
        Settle();
    }

    std::unique_ptr<RepeaterSim> sim_;
    InstrumentWindowsInstalled windows_;
    time_t historyEnd_ = 0;
    std::set<std::string> made_;
};

TEST_F(GuidePictures, EachWindowTheGuideShowsOnTheDemoPlant) {
    ASSERT_TRUE(WaitFor([&] { return AllRead(); }, 240)) << "the demo plant did not answer";
    // The tabs the document opened with, brought to the front as a click on them does.
    Front<StsDocView>();
    Picture("status-view");
    Front<OptDocView>();
    Picture("options-view");

    DialogPicture("edit-instrument", [&] { EditInstrAt(Net(), IStd().PINO()->NetLock(), 3, true, IStd().TimeAsDHMS(), false); },
                  [&](wxDialog& edit) {
                      DialogPicture("more-page", [&] { PressButton(edit, InstrEditIds::kMore); });
                  });
    DialogPicture("global-options", [&] { Command(Cmd::EditGlobal); });

    OpenIWFrm(IStd(), 3, false);
    ReceiveAll();
    Picture("older-window");
    CloseProgramFrame();
    OpenIXFrm(IStd(), 7, 5, false);
    ReceiveAll();
    Picture("modbus-window");
    CloseProgramFrame();

    ASSERT_NE(NewGraphicNd(3, IStd(), historyEnd_ - kHistoryHours * 3600, historyEnd_, false, false), nullptr);
    Picture("graph");

    DialogPicture("password", [&] {
        std::wstring typed;
        ShowDlgPassword(frame_, typed);
    });
    DialogPicture("language", [&] { Command(Cmd::EditLanguage); });
    DialogPicture("data-export", [&] { Command(Cmd::ViewExportExcel); });

    // The guide shows what was just made, and each picture it shows.
    const std::string guide = ReadFile(SourceTree() / "docs" / "user-guide.md");
    const std::regex link(R"(\]\(pictures/([a-z-]+)\.png\))");
    std::set<std::string> shown;
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), link); it != std::sregex_iterator(); ++it)
        shown.insert((*it)[1]);
    EXPECT_EQ(shown, made_);
}

}  // namespace
}  // namespace Dravenco::Testing
