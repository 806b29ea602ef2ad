#include <gtest/gtest.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <wx/statusbr.h>

#include "app/CommandIds.h"
#include "core/Dictionary.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepeaterSim.h"
#include "tests/support/SourceTree.h"

namespace Dravenco {
namespace {

using Clock = std::chrono::steady_clock;


// Another client of the display that lays a window over the whole screen and
// takes it away again and again, as a window dragged across the program
// would: every window below must repaint what it uncovers.
class Uncoverer {
public:
    explicit Uncoverer(std::chrono::milliseconds delay) : delay_(delay), worker_([this] { Run(); }) {}
    ~Uncoverer() {
        stop_ = true;
        worker_.join();
    }
    // When the first cover was taken away: paints from then on answer it.
    Clock::time_point FirstUncovered() const { return Clock::time_point(Clock::duration(firstUncovered_.load())); }
    bool Uncovered() const { return firstUncovered_.load() != 0; }

private:
    void Run() {
        std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
        if (!display) return;
        Display* d = display.get();
        const int screen = DefaultScreen(d);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = BlackPixel(d, screen);
        const Window cover = XCreateWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(DisplayWidth(d, screen)),
                                           static_cast<unsigned>(DisplayHeight(d, screen)), 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        std::this_thread::sleep_for(delay_);
        while (!stop_) {
            XMapRaised(d, cover);
            XSync(d, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            XUnmapWindow(d, cover);
            XSync(d, False);
            if (firstUncovered_.load() == 0) firstUncovered_ = Clock::now().time_since_epoch().count();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        XDestroyWindow(d, cover);
        XSync(d, False);
    }

    const std::chrono::milliseconds delay_;
    std::atomic<bool> stop_{false};
    std::atomic<Clock::rep> firstUncovered_{0};
    std::thread worker_;
};

// The demo document on the simulated plant, with the program's own file
// formats, closed from the main frame's File menu by the command of the case.
class ClosingWhilePolling : public Testing::ShellFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Testing::ShellFixture::SetUp();
        InstalledDocFileFormats() = savedFormats_;
        sim_ = std::make_unique<Testing::RepeaterSim>(
            Testing::ReadFile(Testing::SourceTree() / "tools" / "repeater-sim" / "demo-plant.json"));
        sim_->UseAsSerialPort();
        const std::filesystem::path document = folder_.Path() / "demo-plant.dvid";
        std::filesystem::copy_file(Testing::SourceTree() / "demo" / "demo-plant.dvid", document);
        ASSERT_NE(OpenDocumentFile(Utf8ToWide(document.string())), nullptr);
        Testing::Settle();
    }

    void TearDown() override {
        Testing::ShellFixture::TearDown();
        sim_.reset();
        unsetenv("X571M_SERIAL_PORT");
    }

    bool SimLogHas(const std::string& start) const {
        for (const std::string& line : sim_->LogLines())
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }

    std::unique_ptr<Testing::RepeaterSim> sim_;
};

// A transfer under way when the operator closes runs to its end, which takes
// seconds; meanwhile the main window says why it waits and repaints whatever
// is uncovered, and the activity log says how long the wait was.
TEST_P(ClosingWhilePolling, TheWindowRepaintsAndSaysWhyWhileTheTransferEnds) {
    Testing::LogCapture logs;
    // Node 3 answers late: its transfer lasts, retries and all.
    sim_->Arm(R"({"fault": "late", "node": 3, "seconds": 2})");
    ASSERT_TRUE(Testing::WaitFor([&] { return SimLogHas("fault late"); }, 60)) << logs.Activity();

    wxStatusBar* bar = frame_->GetStatusBar();
    const std::wstring note = L"Closing: waiting for the transfer in progress to end...";
    // The pane paints the note once as the close begins; the later paints
    // answer the uncovering.
    int notesRepainted = 0;
    std::unique_ptr<Uncoverer> uncoverer;
    const auto countNotePaints = [&](wxPaintEvent& event) {
        event.Skip();
        if (uncoverer && uncoverer->Uncovered() && Clock::now() > uncoverer->FirstUncovered() &&
            bar->GetStatusText(0).ToStdWstring() == note)
            ++notesRepainted;
    };
    bar->Bind(wxEVT_PAINT, countNotePaints);

    uncoverer = std::make_unique<Uncoverer>(std::chrono::milliseconds(500));
    const auto start = Clock::now();
    wxCommandEvent command(wxEVT_MENU, WxId(GetParam()));
    frame_->GetEventHandler()->ProcessEvent(command);
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    uncoverer.reset();
    // The status bar outlives this test; its later paints must not reach this frame's locals.
    bar->Unbind(wxEVT_PAINT, countNotePaints);
    std::printf("closing while a transfer ran took %.1f s\n", waited);
    RecordProperty("closing_seconds", std::to_string(waited));

    EXPECT_EQ(OpenDocuments(), 0u);
    EXPECT_GE(waited, 1.0) << "no transfer was under way";
    EXPECT_GT(notesRepainted, 0) << "the window did not repaint while it waited";
    EXPECT_EQ(bar->GetStatusText(0).ToStdWstring(), Translate(L"CTW_STB_READY"));
    EXPECT_NE(logs.Activity().find(" Document closed after waiting "), std::string::npos) << logs.Activity();
}

INSTANTIATE_TEST_SUITE_P(FileMenu, ClosingWhilePolling, testing::Values(Cmd::FileClose, Cmd::AppExit),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == Cmd::FileClose ? "Close" : "Exit";
                         });

}  // namespace
}  // namespace Dravenco
