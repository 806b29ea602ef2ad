/*
 * Checks the program from two sides. The Program and EndRequest tests start it as a child process
 * and judge it by its log files, its windows on the display and its exit status, while the Splash
 * tests call the splash and password dialogs inside the test process. A child test waits for a log
 * line or a window, ends the program with Terminate, and then reads the closing lines from the
 * log. TempFolder is declared before ProgramRun, so the child is gone before the folder object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/splash.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/PasswordDlgs.h"
#include "app/Splash.h"
#include "catalogue/LoadXMLResources.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ProgramWindows.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

namespace Dravenco {
namespace {

using Testing::ProgramRun;
using Testing::ProgramWindows;
using Testing::ScopedVariable;
using Testing::TempFolder;
using Testing::WaitFor;
namespace fs = std::filesystem;

TEST(Program, StartsWithANewDocumentAndLogsItsStartAndStop) {
    TempFolder folder;
    ProgramRun program(folder, {"-nologo"});
    ASSERT_TRUE(WaitFor([&] { return program.Activity().find("Opening a new document") != std::string::npos; }, 60))
        << program.Activity();
    // The log line does not tell whether the window is painted yet, hence the pause before the
    // picture, which no check reads.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Testing::KeepScreenScreenshot("program-started-nologo");

    // Terminate returns once the child is reaped, so the log read below is final. A child that had
    // to be killed after 60 seconds fails WIFEXITED.
    const int status = program.Terminate();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string activity = program.Activity();
    EXPECT_EQ(activity.find("\n"), 0u);
    EXPECT_NE(activity.find(" Application start in TheApp::InitInstance() "), std::string::npos);
    EXPECT_NE(activity.find(" Closing document named: "), std::string::npos);
    const std::string stop = " Application stop in TheApp::ExitInstance()\n";
    // A log shorter than the stop line would make the subtraction below wrap round and substr
    // throw.
    ASSERT_GE(activity.size(), stop.size());
    EXPECT_EQ(activity.substr(activity.size() - stop.size()), stop);
}

// A closed top-level window stays in wxTopLevelWindows until wxWidgets deletes it later, so those
// already on their way out are not counted.
size_t SplashWindows() {
    size_t count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (wxDynamicCast(window, wxSplashScreen) && !window->IsBeingDeleted()) ++count;
    return count;
}

using Splash = Testing::ShellFixture;

TEST_F(Splash, OnlyTheExactSwitchSuppressesItAndItGoesOnceTheMainWindowIsThere) {
    StartSplash({L"-nologo", L"plant.dvid"});
    EXPECT_EQ(SplashWindows(), 0u);

    // The same word in capitals is not the switch, so the splash shows.
    StartSplash({L"-NOLOGO"});
    ASSERT_EQ(SplashWindows(), 1u);
    Testing::Settle();
    Testing::KeepScreenScreenshot("splash");
    EXPECT_TRUE(WaitFor([] { return SplashWindows() == 0; }, 30));
}

// Types into the dialog that the next modal loop shows, then presses a button.
void TypeIntoNextDialog(const std::vector<std::pair<int, const char*>>& typed, int button) {
    // Call this before opening the dialog: the opening call blocks in its modal loop, and the
    // timer fires inside that loop. It lives on the heap because it outlasts this function.
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [timer, typed, button](wxTimerEvent&) {
        auto* dialog = wxDynamicCast(wxGetTopLevelParent(wxWindow::FindFocus()), wxDialog);
        // Until a modal dialog has the focus, each tick does nothing and the next one tries again
        // 100 ms later.
        if (!dialog || !dialog->IsModal()) return;
        timer->Stop();
        for (const auto& [id, text] : typed)
            if (auto* edit = wxDynamicCast(dialog->FindWindow(id), wxTextCtrl)) edit->ChangeValue(wxString::FromUTF8(text));
        // The picture is named by the number of fields typed, 1 or 3 here, so the Cancel run
        // replaces the picture of the one-field OK run.
        Testing::KeepScreenshot(*dialog, "password-dialog-" + std::to_string(typed.size()));
        dialog->EndModal(button);
        // The running handler belongs to the timer, so deletion waits until the handler has
        // returned.
        wxTheApp->CallAfter([timer] { delete timer; });
    });
    timer->Start(100);
}

TEST_F(Splash, PasswordDialogsGiveWhatWasTypedOnlyOnOk) {
    std::wstring typed;
    // The UTF-8 bytes C3 A9 must come back as the one wide character U+00E9.
    TypeIntoNextDialog({{1216, "s\xc3\xa9same"}}, wxID_OK);
    ASSERT_TRUE(ShowDlgPassword(frame_, typed));
    EXPECT_EQ(typed, L"s\u00e9same");

    // The variable still holds the first answer, which shows that Cancel leaves it alone.
    TypeIntoNextDialog({{1216, "other"}}, wxID_CANCEL);
    EXPECT_FALSE(ShowDlgPassword(frame_, typed));
    EXPECT_EQ(typed, L"s\u00e9same");

    std::wstring oldPassword, newPassword, confirmation;
    // The confirmation differs from the new password on purpose: the dialog still returns true on
    // OK and hands back all three texts uncompared.
    TypeIntoNextDialog({{1213, "old"}, {1214, "new"}, {1215, "new!"}}, wxID_OK);
    ASSERT_TRUE(ShowDlgNewPass(frame_, oldPassword, newPassword, confirmation));
    EXPECT_EQ(oldPassword, L"old");
    EXPECT_EQ(newPassword, L"new");
    EXPECT_EQ(confirmation, L"new!");
}

// Asked to end from outside (SIGTERM, as a logout or a shutdown sends it)
// while one of its dialogs is up, the program ends the dialog, closes as Exit
// does and its process ends normally.
TEST(EndRequest, EndsTheStartUpBoxOfADocumentThatCouldNotBeOpened) {
    TempFolder folder;
    ProgramRun program(folder, {"-nologo", (folder.Path() / "missing.dvid").string()});
    ProgramWindows windows(program.Pid());
    ASSERT_TRUE(WaitFor([&] { return program.Errors().find("Error during document opening") != std::string::npos; }, 60));
    // The box, before the main window shows.
    ASSERT_TRUE(WaitFor([&] { return windows.Shown().size() == 1; }, 30));
    const int status = program.Terminate();
    EXPECT_TRUE(WIFEXITED(status)) << status;
}

TEST(EndRequest, EndsTheInstrumentPickerAndClosesTheDocumentAsExitDoes) {
    TempFolder folder;
    const fs::path plant = folder.Path() / "demo-plant.dvid";
    // The program opens a copy, so nothing it saves reaches the demo in the source tree.
    fs::copy_file(fs::path(X571M_SOURCE_DIR) / "demo/demo-plant.dvid", plant);
    // Must come before ProgramRun, which copies the environment when it is constructed.
    ScopedVariable noLine{"X571M_SERIAL_PORT", "/nonexistent/x571m-line"};
    ProgramRun program(folder, {"-nologo", plant.string()});
    ProgramWindows windows(program.Pid());
    ASSERT_TRUE(WaitFor([&] { return program.Activity().find("Opening document named") != std::string::npos; }, 60));
    ASSERT_TRUE(WaitFor([&] { return windows.Shown().size() == 1; }, 30));
    const Window main = windows.Shown().front();
    // Edit > Program from the options view: the picker of instruments.
    ASSERT_TRUE(WaitFor([&] {
        // Looks before it types, because WaitFor calls this once more after success and must not
        // send another key. The key is repeated on each poll until a second window appears.
        if (windows.Shown().size() > 1) return true;
        windows.CtrlKey(main, XK_m);
        return false;
    }, 30));

    const int status = program.Terminate();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string activity = program.Activity();
    EXPECT_NE(activity.find(" Closing document named: "), std::string::npos) << activity;
    EXPECT_NE(activity.find(" Application stop in TheApp::ExitInstance()"), std::string::npos) << activity;
}


// A write past the file-size limit (a quota, "ulimit -f") fails with its error
// and the program goes on: here a line added to an activity log already at the
// limit, elsewhere a save (which then says why and leaves no temporary file).
TEST(EndRequest, AWritePastTheFileSizeLimitFailsWithoutEndingTheProgram) {
    TempFolder folder;
    constexpr rlim_t kLimit = 4096;
    fs::create_directories(folder.Path() / "logs");
    // The log is filled to exactly 4096 bytes, so the first byte the program appends is already
    // past the limit.
    std::ofstream(folder.Path() / "logs/DV_Activity_Log_W.txt") << std::string(kLimit, 'x');
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // The child inherits the limit when spawned. Lowering just the soft value lets this process
    // raise it again right afterwards, before writing files of its own.
    small.rlim_cur = kLimit;
    setrlimit(RLIMIT_FSIZE, &small);
    ProgramRun program(folder, {"-nologo"});
    setrlimit(RLIMIT_FSIZE, &saved);
    ProgramWindows windows(program.Pid());
    // The full log cannot take a start line to wait for, so the window is the sign of readiness.
    ASSERT_TRUE(WaitFor([&] { return windows.Shown().size() == 1; }, 60));
    const int status = program.Terminate();
    // A write past the limit raises SIGXFSZ, which by default kills the process; WIFEXITED would
    // then be false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace Dravenco
