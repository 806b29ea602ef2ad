/*
 * Sends menu and toolbar commands to the running shell and checks what an operator would notice:
 * titles, panes, menus, log lines, dialogs and the files on disk. A test usually copies a plant
 * into the fixture's folder, opens it with OpenPlant, finds a view's window with FrameOf and then
 * issues a Command. Answers for file dialogs are set in prompts_ beforehand, and AnswerNextDialog
 * is armed before a command that blocks in a modal dialog. Several tests change state of the whole
 * process, such as the umask, the file size limit or the print settings, and put it back before
 * they end.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <wx/dialog.h>
#include <wx/generic/prntdlgg.h>
#include <wx/timer.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/TableViews.h"
#include "core/Dictionary.h"
#include "core/DocSignal.h"
#include "core/TextConvert.h"
#include "ui/StringClass.h"
#include "document/DviDocIStd.h"
#include "tests/app/gui/FakePrintSystem.h"
#include "tests/app/gui/NextDialog.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedVariable.h"
#include "tests/app/gui/ProgramRun.h"
#include "network/InstrNetOpt.h"
#include "views/WindowPrinting.h"

namespace Dravenco {
namespace {

namespace fs = std::filesystem;
using Testing::AnswerNextDialog;
using Testing::Settle;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then fails the caller's comparison.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes
// 0644. When stat fails, the zeroed struct gives 0 beside the failed expectation.
mode_t ModeOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// The search moves on by one character, so overlapping matches count too: "aa" is found twice in
// "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The program on a real document file, its commands sent to the main frame as
// the menus and keys send them.
class OperatorCommands : public Testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InstalledDocFileFormats() = savedFormats_;
        plant_ = folder_.Path() / "plant.dvid";
        fs::copy_file(fs::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v3.dvid", plant_);
    }

    // Compares the exact class, so a view of a derived class does not match. Null means that no
    // such view is open, which the closing test relies on. A document must be open, as Document()
    // is used unchecked.
    ChildFrm* FrameOf(wxClassInfo* kind) const {
        for (wxView* view : Document()->GetViewsVector())
            if (view->GetClassInfo() == kind) return wxDynamicCast(view->GetFrame(), ChildFrm);
        return nullptr;
    }

    // Checks both views here because the tests go on to use the frames from FrameOf without a null
    // check.
    void OpenPlant() {
        ASSERT_NE(OpenDocumentFile(Utf8ToWide(plant_.string())), nullptr);
        Settle();
        ASSERT_NE(FrameOf(wxCLASSINFO(StsDocView)), nullptr);
        ASSERT_NE(FrameOf(wxCLASSINFO(OptDocView)), nullptr);
    }

    fs::path plant_;
};

TEST_F(OperatorCommands, EachViewWritesItsOwnTabAndStatusPaneAndFollowsSaveAs) {
    OpenPlant();
    ChildFrm* status = FrameOf(wxCLASSINFO(StsDocView));
    ChildFrm* options = FrameOf(wxCLASSINFO(OptDocView));
    EXPECT_EQ(status->GetTitle().ToStdWstring(), Translate(L"CTW_Status_Title") + L"plant.dvid");
    EXPECT_EQ(options->GetTitle().ToStdWstring(), Translate(L"CTW_Options_Title") + L"plant.dvid");
    EXPECT_EQ(frame_->GetTitle().ToStdWstring(), Translate(L"CTW_MAIN_FRAME_TITLE") + L" - plant.dvid");

    // Taken before the signal, so the later comparison shows that a signal of the document changes
    // the panes of its views and leaves the main frame's pane alone.
    const wxString mainPane = frame_->GetStatusBar()->GetStatusText(0);
    Document()->IStd().EmitSignal(0, dsRxEnable);
    EXPECT_EQ(status->PaneBar()->GetStatusText(0).ToStdWstring(), Translate(L"CTW_ID_EDIT_RX"));
    EXPECT_EQ(options->PaneBar()->GetStatusText(0).ToStdWstring(), Translate(L"CTW_ID_EDIT_RX"));
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), mainPane);
    status->Activate();
    Settle();
    Testing::KeepScreenshot(*frame_, "operator-status-tab");

    prompts_.pickedPath = folder_.Wide("renamed.dvid");
    EXPECT_TRUE(Command(Cmd::FileSaveAs));
    for (int i = 0; i < 10; ++i) Settle();
    EXPECT_EQ(status->GetTitle().ToStdWstring(), Translate(L"CTW_Status_Title") + L"renamed.dvid");
    EXPECT_EQ(options->GetTitle().ToStdWstring(), Translate(L"CTW_Options_Title") + L"renamed.dvid");
    EXPECT_EQ(frame_->GetTitle().ToStdWstring(), Translate(L"CTW_MAIN_FRAME_TITLE") + L" - renamed.dvid");
}

TEST_F(OperatorCommands, CloseStatusFromTheMenuClosesTheStatusViewOnly) {
    Testing::LogCapture logs;
    OpenPlant();
    FrameOf(wxCLASSINFO(StsDocView))->Activate();
    Settle();
    EXPECT_TRUE(Command(Cmd::ViewCloseStatus));
    for (int i = 0; i < 5; ++i) Settle();
    // Closing the one view must leave the program and the document running, with the options view
    // still attached.
    ASSERT_TRUE(frame_);
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(FrameOf(wxCLASSINFO(StsDocView)), nullptr);
    EXPECT_NE(FrameOf(wxCLASSINFO(OptDocView)), nullptr);
    EXPECT_NE(logs.Activity().find(" StatusView closure menu invocation"), std::string::npos);
}

TEST_F(OperatorCommands, SaveWritesAnUnmodifiedDocumentWithItsLogLine) {
    OpenPlant();
    Testing::LogCapture logs;
    // The file is dated an hour back so that a rewrite shows even where the file system's time
    // stamps are too coarse to tell two quick writes apart.
    const auto past = fs::last_write_time(plant_) - std::chrono::hours(1);
    fs::last_write_time(plant_, past);
    // With a modified document the test would prove nothing: the point is that Save writes even
    // when there are no changes.
    ASSERT_FALSE(Document()->IsModified());
    EXPECT_TRUE(Command(Cmd::FileSave));
    EXPECT_GT(fs::last_write_time(plant_), past);
    EXPECT_EQ(Occurrences(logs.Activity(), " Saving document named: " + plant_.string()), 1u) << logs.Activity();
    EXPECT_TRUE(prompts_.boxes.empty());
}

// What a failed Save As must leave: the chosen file as it was and nothing of its own.
void ExpectUntouched(const fs::path& target, const std::string& bytes, size_t entries) {
    EXPECT_EQ(Bytes(target), bytes) << target;
    // The count of directory entries reveals a temporary file left beside the target, which
    // comparing the target's bytes alone would miss.
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(target.parent_path()), {})), entries);
}

TEST_F(OperatorCommands, AFailedSaveAsLeavesTheChosenFileByteForByte) {
    OpenPlant();
    const std::string old = "bytes of another plant\n";

    // The older format cannot be written by this build.
    const auto older = folder_.Write("plant.dvi", old);
    // Counted once plant.dvi is in place, so the number already includes the file about to be
    // chosen.
    const size_t entries = static_cast<size_t>(std::distance(fs::directory_iterator(folder_.Path()), {}));
    prompts_.pickedPath = Utf8ToWide(older.string());
    Command(Cmd::FileSaveAs);
    ExpectUntouched(older, old, entries);
    // The document must keep its former path after the failure, or the next plain Save would go to
    // the file that was refused.
    EXPECT_EQ(Document()->PathName(), Utf8ToWide(plant_.string()));

    // The disk takes no more than a few bytes (a full disk, a quota).
    const auto full = folder_.Write("full.dvid", old);
    prompts_.pickedPath = Utf8ToWide(full.string());
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the program can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so a process without privileges can
    // raise the soft limit again afterwards.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    Command(Cmd::FileSaveAs);
    // The limit holds for the whole process, so it is lifted before the checks and before anything
    // else has to write a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    // One more than the earlier count, for full.dvid itself, which was added after counting.
    ExpectUntouched(full, old, entries + 1);

    // A folder the account may not write to (meaningless for the superuser).
    if (geteuid() != 0) {
        const fs::path locked = folder_.Path() / "locked";
        fs::create_directory(locked);
        const auto target = locked / "plant.dvid";
        std::ofstream(target) << old;
        // The folder can still be listed and entered, but no file in it can be created, renamed or
        // removed. The stream above was a temporary, so the target is already written and closed.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        prompts_.pickedPath = Utf8ToWide(target.string());
        Command(Cmd::FileSaveAs);
        fs::permissions(locked, fs::perms::owner_all);
        ExpectUntouched(target, old, 1);
    }
    EXPECT_EQ(prompts_.beeps.back(), BeepKind::hand);
}

TEST_F(OperatorCommands, SavedFilesTakeTheMaskAndKeepAReplacedFilesMode) {
    OpenPlant();
    // A new file asked for with 0666 gets 0666 & ~022 = 0644. The mask belongs to the process,
    // hence the restore at the end.
    const mode_t previous = ::umask(022);
    prompts_.pickedPath = folder_.Wide("new.dvid");
    Command(Cmd::FileSaveAs);
    EXPECT_EQ(ModeOf(folder_.Path() / "new.dvid"), 0644u);

    // 0640 differs from the 0644 that the mask would give, so a Save that puts a new file in place
    // without carrying the mode over is noticed.
    fs::permissions(folder_.Path() / "new.dvid", static_cast<fs::perms>(0640));
    Command(Cmd::FileSave);
    EXPECT_EQ(ModeOf(folder_.Path() / "new.dvid"), 0640u);
    ::umask(previous);
}

// The File menus end with the recent files, a separator and Exit.
TEST_F(OperatorCommands, TheRecentFilesStandBeforeExitInBothFileMenus) {
    OpenPlant();
    ASSERT_TRUE(manager_->CloseDocuments(false));
    OpenPlant();
    for (wxMenuBar* bar : {frame_->GetMenuBar(), FrameOf(wxCLASSINFO(StsDocView))->GetMenuBar()}) {
        ASSERT_NE(bar, nullptr);
        wxMenu* file = bar->GetMenu(0);
        const size_t count = file->GetMenuItemCount();
        // The positions below are counted back from the end in an unsigned type; with too few
        // items count - 3 would wrap around.
        ASSERT_GE(count, 4u);
        EXPECT_EQ(file->FindItemByPosition(count - 1)->GetId(), Cmd::WxId(Cmd::AppExit));
        EXPECT_TRUE(file->FindItemByPosition(count - 2)->IsSeparator());
        EXPECT_EQ(file->FindItemByPosition(count - 3)->GetId(), Cmd::WxId(Cmd::RecentFile1));
        // A missing item yields an empty text, so the comparison fails instead of a null pointer
        // being used.
        EXPECT_EQ(file->FindItem(Cmd::WxId(Cmd::FilePrintSetup)) ? file->FindItem(Cmd::WxId(Cmd::FilePrintSetup))->GetItemLabelText()
                                                                 : wxString(),
                  WStrToCString(Translate(L"CTW_ID_FILE_PRINT_SETUP")));
    }
}

TEST_F(OperatorCommands, ShortcutsSurviveTheDictionaryTexts) {
    OpenPlant();
    ASSERT_TRUE(manager_->CloseDocuments(false));  // the main menu takes the dictionary's texts
    OpenPlant();
    const struct {
        wxMenuBar* bar;
        int id;
        int key;
    } cases[] = {
        {frame_->GetMenuBar(), Cmd::FileNew, 'N'},
        {frame_->GetMenuBar(), Cmd::FileOpen, 'O'},
        {FrameOf(wxCLASSINFO(StsDocView))->GetMenuBar(), Cmd::FileSave, 'S'},
        {FrameOf(wxCLASSINFO(StsDocView))->GetMenuBar(), Cmd::FilePrint, 'P'},
        {FrameOf(wxCLASSINFO(StsDocView))->GetMenuBar(), Cmd::FileOpen, 'O'},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.bar, nullptr);
        wxMenuItem* item = c.bar->FindItem(Cmd::WxId(c.id));
        ASSERT_NE(item, nullptr) << c.id;
        // GetAccel returns a new object that the caller owns, or null if the label carries no
        // shortcut. wxWidgets reads the shortcut from the label's part after the tab, so a
        // translated text without that part would lose the key.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        ASSERT_TRUE(accel) << c.id << " " << item->GetItemLabel();
        EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL) << c.id;
        EXPECT_EQ(accel->GetKeyCode(), c.key) << c.id;
    }
    const wxMenuItem* closeStatus = FrameOf(wxCLASSINFO(StsDocView))->GetMenuBar()->FindItem(Cmd::WxId(Cmd::ViewCloseStatus));
    ASSERT_NE(closeStatus, nullptr);
    EXPECT_TRUE(closeStatus->GetItemLabel().EndsWith("\tAlt+C")) << closeStatus->GetItemLabel();
}

TEST_F(OperatorCommands, APortThatDoesNotOpenIsShownAndLoggedOnce) {
    // Set before the plant opens, since polling starts with it and would otherwise try another
    // port.
    Testing::ScopedVariable noLine("X571M_SERIAL_PORT", "/dev/nonexistent");
    Testing::LogCapture logs;
    // The demo plant: active instruments, polled from the start.
    fs::copy_file(fs::path(X571M_SOURCE_DIR) / "demo/demo-plant.dvid", plant_, fs::copy_options::overwrite_existing);
    OpenPlant();
    RxEn(*Document()->IStd().PINO(), true);
    const std::string failure = "Impossible to open serial port.";
    EXPECT_TRUE(Testing::WaitFor([&] { return frame_->GetStatusBar()->GetStatusText(0) == failure; }, 30))
        << frame_->GetStatusBar()->GetStatusText(0);
    // The condition is never true, so this waits out its full time; a message logged again on each
    // attempt would then be counted below.
    Testing::WaitFor([] { return false; }, 5);  // several more attempts
    const std::string activity = logs.Activity();
    EXPECT_EQ(Occurrences(activity, failure), 1u) << activity;
    // On a line of its own: only its time stamp before it.
    const size_t at = activity.find(failure), lineStart = activity.rfind('\n', at);
    ASSERT_NE(lineStart, std::string::npos);
    // Takes what lies between the line break and the message: with the break at 40 and the message
    // at 62, the 21 characters from 41. A lower-case letter there would mean that other text
    // shares the line.
    EXPECT_EQ(activity.substr(lineStart + 1, at - lineStart - 1).find_first_of("abcdefghijklmnopqrstuvwxyz"),
              std::string::npos) << activity;
    Testing::KeepScreenshot(*frame_, "port-does-not-open");
    RxEn(*Document()->IStd().PINO(), false);
}

TEST_F(OperatorCommands, PrintFromTheMenuWritesTheActiveViewAndPrintSetupOpensItsDialog) {
    OpenPlant();
    FrameOf(wxCLASSINFO(OptDocView))->Activate();
    Settle();
    // A copy, because ProgramPrintData() gives access to the shared settings that the next lines
    // change; the last line of the test writes it back.
    const wxPrintData saved = ProgramPrintData();
    const fs::path output = folder_.Path() / "options.ps";
    ProgramPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    ProgramPrintData().SetFilename(output.string());

    bool printDialog = false;
    int proposedFrom = 0, proposedTo = 0;
    // Armed before the command, which does not return while its dialog is open; the timer fires
    // inside the dialog's own event loop. The variables are captured by reference and so must
    // outlive the dialog.
    AnswerNextDialog(wxID_CANCEL, "print-dialog", printDialog, [&](wxDialog& dialog) {
        const wxPrintDialogData& pages = dynamic_cast<wxGenericPrintDialog&>(dialog).GetPrintDialogData();
        proposedFrom = pages.GetFromPage(), proposedTo = pages.GetToPage();
    });
    Command(Cmd::FilePrint);
    EXPECT_TRUE(printDialog);
    EXPECT_FALSE(fs::exists(output));
    // The plant's few instruments fill one page, which the dialog proposes.
    EXPECT_EQ(proposedFrom, 1);
    EXPECT_EQ(proposedTo, 1);

    // Cleared so that the first dialog cannot satisfy the check on the second.
    printDialog = false;
    AnswerNextDialog(wxID_OK, "print-dialog", printDialog);
    Command(Cmd::FilePrint);
    EXPECT_TRUE(printDialog);
    std::string postScript = Bytes(output);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // file begins.
    EXPECT_EQ(postScript.rfind("%!PS", 0), 0u);
    EXPECT_NE(postScript.find(WStrToStr(Translate(L"CTW_Options"))), std::string::npos);

    // With the earlier output gone, what is read next can only come from the direct print.
    fs::remove(output);
    {
        // The toolbar's button: no dialog, to the printer.
        const Testing::FakePrintSystem printer(folder_.Path(), output);
        Command(Cmd::FilePrintDirect);
    }
    postScript = Bytes(output);
    EXPECT_EQ(postScript.rfind("%!PS", 0), 0u);

    bool setupDialog = false;
    AnswerNextDialog(wxID_CANCEL, "print-setup-dialog", setupDialog);
    Command(Cmd::FilePrintSetup);
    EXPECT_TRUE(setupDialog);
    ProgramPrintData() = saved;
}

}  // namespace
}  // namespace Dravenco
