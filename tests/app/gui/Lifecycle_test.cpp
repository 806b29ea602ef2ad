/*
 * Follows a document from creation or opening to closing, and the main frame along with it. The
 * tests act through the fixture's helpers and the document manager, then look at the open
 * document, the kinds of its views, the logs, and the boxes, beeps and password requests recorded
 * by the fake prompts. The program holds one document at a time, so a test must close the first
 * before it can have another. A pointer or reference taken from a document is good only until that
 * document closes.
 */
#include <gtest/gtest.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/TableViews.h"
#include "document/DviDocIStd.h"
#include "document/Passwords.h"
#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNetOpt.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedVariable.h"

namespace Dravenco {
namespace {

using Testing::ShellFixture;

using DocumentLifecycle = ShellFixture;

// The class infos come in the order of the document's view list, and the tests compare that order
// too. Each class has a single info object, so comparing pointers is enough.
std::vector<wxClassInfo*> ViewKinds(wxDocument& document) {
    std::vector<wxClassInfo*> kinds;
    for (wxView* view : document.GetViewsVector()) kinds.push_back(view->GetClassInfo());
    return kinds;
}

TEST_F(DocumentLifecycle, OneNewDocumentAtATimeAndNoMessageForTheSecond) {
    ASSERT_NE(NewDocument(), nullptr);
    DviDoc* document = Document();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->HasContent());
    EXPECT_EQ(document->PathName(), L"");
    EXPECT_EQ(ViewKinds(*document), std::vector<wxClassInfo*>{wxCLASSINFO(OptDocView)});

    // Both ways to a second document are refused by a null result alone, with the first document
    // left as it was.
    EXPECT_EQ(NewDocument(), nullptr);
    EXPECT_EQ(OpenDocumentFile(PlantFile("other.dvid")), nullptr);
    EXPECT_EQ(OpenDocuments(), 1u);
    EXPECT_EQ(Document(), document);
    EXPECT_TRUE(prompts_.boxes.empty());
    Testing::Settle();
    Testing::KeepScreenshot(*frame_, "main-frame-new-document");
}

TEST_F(DocumentLifecycle, AnOpenedFileShowsOptionsAndStatusAndHeadsTheRecentFiles) {
    Testing::LogCapture logs;
    const std::wstring path = PlantFile("plant.dvid");
    ASSERT_NE(OpenDocumentFile(path), nullptr);

    DviDoc* document = Document();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->PathName(), path);
    // An opened file gets the options view first and then the status view, where a new document
    // gets only the options view.
    EXPECT_EQ(ViewKinds(*document), (std::vector<wxClassInfo*>{wxCLASSINFO(OptDocView), wxCLASSINFO(StsDocView)}));
    ASSERT_GE(manager_->GetHistoryFilesCount(), 1u);
    EXPECT_EQ(manager_->GetHistoryFile(0).ToStdWstring(), path);
    EXPECT_EQ(prompts_.beeps, std::vector<BeepKind>{BeepKind::asterisk});
    EXPECT_NE(logs.Activity().find(" Opening document named: " + folder_.Path().string() + "/plant.dvid"),
              std::string::npos);
}

TEST_F(DocumentLifecycle, ADamagedOrMissingFileOpensNothingSaysWhyAndTheNextOpenWorks) {
    Testing::LogCapture logs;
    // The first file exists but cannot be read as a plant, and the second was never written, so
    // the two failures take different messages.
    EXPECT_EQ(OpenDocumentFile(PlantFile("broken.dvid", "<<garbage")), nullptr);
    EXPECT_EQ(OpenDocumentFile(folder_.Wide("missing.dvid")), nullptr);
    Testing::Settle();
    EXPECT_EQ(OpenDocuments(), 0u);
    EXPECT_NE(logs.Error().find(" Error during document opening:not a plant document\n"), std::string::npos)
        << logs.Error();
    EXPECT_NE(logs.Error().find(" Error during document opening:" + WideToUtf8(Translate(L"CTW_Doc_missing"))),
              std::string::npos);
    // Each failed opening gives one box and one beep, and the first box belongs to the damaged
    // file.
    ASSERT_EQ(prompts_.boxes.size(), 2u);
    EXPECT_NE(prompts_.boxes[0].text.find(L"not a plant document"), std::wstring::npos);
    EXPECT_EQ(prompts_.beeps, (std::vector<BeepKind>{BeepKind::hand, BeepKind::hand}));

    // A half-opened document left by the failures would make this opening fail, as only one may be
    // open.
    ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
    EXPECT_EQ(OpenDocuments(), 1u);
}

TEST_F(DocumentLifecycle, ARelativePathOpensAsAbsolute) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    PlantFile("here.dvid");
    wxDocument* opened = OpenDocumentFile(L"here.dvid");
    // The working folder belongs to the whole process, so it is put back before the first
    // assertion. An assertion that failed earlier would leave the test and keep the temporary
    // folder current for the tests after it.
    std::filesystem::current_path(previous);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Document()->PathName(), folder_.Wide("here.dvid"));
    EXPECT_EQ(DocFolder(Document()->IStd()), folder_.Wide());
}

TEST_F(DocumentLifecycle, ClosingAPolledPlantAsksForTheUsersPassword) {
    // Polling is switched on below, and this path keeps it away from a real serial line.
    Testing::ScopedVariable noLine("X571M_SERIAL_PORT", "/nonexistent/x571m-line");
    Testing::FakePrompts& prompts = prompts_;
    prompts.typedPassword = L"wrong";
    ASSERT_NE(NewDocument(), nullptr);
    Document()->IStd().PassSet(HashPassword(L"right"));
    // False means the closing is not forced, so the document has the right to refuse it.
    EXPECT_TRUE(manager_->CloseDocuments(false));  // not polled: nobody is asked
    EXPECT_EQ(prompts.passwordDialogs, 0);

    ASSERT_NE(NewDocument(), nullptr);
    // The earlier document is gone by now, so the password has to be set again on this one.
    DviDocIStd& document = Document()->IStd();
    document.PassSet(HashPassword(L"right"));
    RxEn(*document.PINO(), true);
    // Polling is on and the typed password is wrong, so the closing is refused and the document
    // keeps its content.
    EXPECT_FALSE(manager_->CloseDocuments(false));
    EXPECT_EQ(prompts.passwordDialogs, 1);
    ASSERT_NE(Document(), nullptr);
    EXPECT_TRUE(Document()->HasContent());

    document.IsLoggedSet(true);  // a logged-in user is not asked
    prompts.typedPassword.reset();
    EXPECT_TRUE(manager_->CloseDocuments(false));
    // The count is still 1 from the refused attempt, which shows that no second dialog came up.
    EXPECT_EQ(prompts.passwordDialogs, 1);
    EXPECT_EQ(OpenDocuments(), 0u);
    EXPECT_EQ(prompts_.waits, 0);
}

TEST_F(DocumentLifecycle, ARealDocumentFileOpensWithItsPlant) {
    // The formats kept by the fixture go in before the opening, since this test reads a real
    // document file and not one written by PlantFile.
    InstalledDocFileFormats() = savedFormats_;
    const auto fixture = std::filesystem::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v3.dvid";
    const auto copy = folder_.Path() / "plant.dvid";
    // Opening a copy keeps the fixture in the source tree out of the program's reach.
    std::filesystem::copy_file(fixture, copy);
    ASSERT_NE(OpenDocumentFile(Utf8ToWide(copy.string())), nullptr);
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(ViewKinds(*Document()), (std::vector<wxClassInfo*>{wxCLASSINFO(OptDocView), wxCLASSINFO(StsDocView)}));
    EXPECT_GT(Document()->IStd().PINOC()->PIN().size(), 0u);
    Testing::Settle();
    Testing::KeepScreenshot(*frame_, "main-frame-document-open");
}

TEST_F(DocumentLifecycle, TheMainWindowStaysWhileADocumentIsOpen) {
    ASSERT_NE(NewDocument(), nullptr);
    // Close returns false when the window vetoes it. Settling before the next checks gives a
    // wrongly started destruction time to show.
    EXPECT_FALSE(frame_->Close());
    Testing::Settle();
    ASSERT_TRUE(frame_);
    EXPECT_TRUE(frame_->IsShown());

    ASSERT_TRUE(manager_->CloseDocuments(false));
    EXPECT_TRUE(frame_->Close());
    // A top-level window is destroyed later, in idle time, so the frame pointer turns null only
    // after the events have settled.
    Testing::Settle();
    EXPECT_FALSE(frame_);
}

TEST_F(DocumentLifecycle, TheMainMenuTakesTheDictionaryTextsOnceADocumentHasClosed) {
    // The menu starts with its built-in label, and creating and closing a document is all it takes
    // to bring in the dictionary's text.
    EXPECT_EQ(frame_->GetMenuBar()->GetMenuLabel(0), "&File");
    ASSERT_NE(NewDocument(), nullptr);
    ASSERT_TRUE(manager_->CloseDocuments(false));
    EXPECT_EQ(frame_->GetMenuBar()->GetMenuLabel(0).ToStdWstring(), Translate(L"CTW_POP_File"));
    EXPECT_EQ(frame_->GetMenuBar()->FindItem(Cmd::WxId(Cmd::AppExit))->GetItemLabel().ToStdWstring(), Translate(L"CTW_ID_APP_EXIT"));
}

TEST_F(DocumentLifecycle, TheChildStatusPanesFollowPollingAndLogin) {
    ASSERT_NE(NewDocument(), nullptr);
    DviDocIStd& document = Document()->IStd();
    auto* frame = wxDynamicCast(Document()->GetFirstView()->GetFrame(), ChildFrm);
    ASSERT_NE(frame, nullptr);
    // The supervisor's login outranks the user's: in the last row both are set and the pane reads
    // LOG2, not LOG. Polling has its own pane and does not affect the login text.
    const struct {
        bool rx, user, supervisor;
        const char* rxPane;
        const char* logPane;
    } cases[] = {
        {false, false, false, "", ""},
        {true, false, false, "RX", ""},
        {false, true, false, "", "LOG"},
        {false, false, true, "", "LOG2"},
        {true, true, true, "RX", "LOG2"},
    };
    Testing::ScopedVariable noLine("X571M_SERIAL_PORT", "/nonexistent/x571m-line");
    for (const auto& c : cases) {
        RxEn(*document.PINO(), c.rx);
        document.IsLoggedSet(c.user);
        document.IsLoggedSupSet(c.supervisor);
        // The panes are refreshed by a direct call, so they can be read at once without settling.
        // Pane 0 takes the text passed in, pane 1 polling and pane 2 the login.
        frame->UpdateStatusPanes(L"view text");
        EXPECT_EQ(frame->PaneBar()->GetStatusText(0), "view text");
        EXPECT_EQ(frame->PaneBar()->GetStatusText(1), c.rxPane);
        EXPECT_EQ(frame->PaneBar()->GetStatusText(2), c.logPane);
    }
    // The last row leaves polling on, so it is switched off before the fixture is torn down.
    RxEn(*document.PINO(), false);
}

}  // namespace
}  // namespace Dravenco
