// A document that cannot be opened or saved, as the operator meets it through
// the File menu: one message, in the document's language, naming the file and
// the reason, and no empty frame. Each box is also shown on the display and
// kept as a picture (screenshots/document-*.png).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/DocCommandUi.h"
#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DviDocIStd.h"
#include "ui/StringClass.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ScreenPrompts.h"
#include "tests/app/gui/ShellFixture.h"

namespace Dravenco {
namespace {

namespace fs = std::filesystem;
using Testing::Settle;

size_t ChildFramesUnder(wxWindow& window) {
    size_t frames = wxDynamicCast(&window, ChildFrm) ? 1 : 0;
    for (wxWindow* child : window.GetChildren()) frames += ChildFramesUnder(*child);
    return frames;
}

class DocumentFailures : public Testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InstalledDocFileFormats() = savedFormats_;
    }
    void TearDown() override {
        SetLanguage(0);
        ShellFixture::TearDown();
    }

    void Command(int programId) {
        wxCommandEvent event(wxEVT_MENU, Cmd::WxId(programId));
        event.SetEventObject(frame_);
        frame_->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(DocumentFailures, AFailedOpenSaysWhichFileAndWhyOnceAndLeavesNoFrame) {
    const std::wstring damaged = PlantFile("damaged.dvid", "<<garbage");
    const std::wstring missing = folder_.Wide("missing.dvid");
    for (const int language : {0, 1}) {
        SetLanguage(language);
        const Testing::ScreenPrompts screen(prompts_, "document-open-failed-" + std::to_string(language));
        prompts_.boxes.clear();
        for (const std::wstring& path : {damaged, missing}) {
            prompts_.pickedPath = path;
            Command(Cmd::FileOpen);
            // No frame was made for the document that did not open, not even
            // behind its message.
            EXPECT_EQ(ChildFramesUnder(*frame_), 0u);
            Settle();
            EXPECT_EQ(OpenDocuments(), 0u);
        }
        ASSERT_EQ(prompts_.boxes.size(), 2u);
        const std::wstring damagedHead = Translate(L"CTW_Doc_open_failed", {damaged}) + L"\n";
        EXPECT_EQ(prompts_.boxes[0].text.rfind(damagedHead, 0), 0u) << WideToUtf8(prompts_.boxes[0].text);
        const std::wstring because = prompts_.boxes[0].text.substr(damagedHead.size());
        const std::wstring damage = Translate(L"CTW_Doc_damaged", {L"|"});
        EXPECT_EQ(because.rfind(damage.substr(0, damage.find(L'|')), 0), 0u) << WideToUtf8(because);
        EXPECT_EQ(prompts_.boxes[1].text,
                  Translate(L"CTW_Doc_open_failed", {missing}) + L"\n" + Translate(L"CTW_Doc_missing"));
        EXPECT_EQ(prompts_.boxes[1].icon, BoxIcon::stop);
    }
}

// The program's own reasons are the dictionary's, in the operator's
// language; a file of the system that tells no size is read, not called empty.
TEST_F(DocumentFailures, TheReasonOfARefusedFileIsInTheOperatorsLanguage) {
    const std::wstring notText = PlantFile("not-text.dvid", "<\xFF?xml");
    std::ifstream whole(fs::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v3.dvid", std::ios::binary);
    const std::string plant{std::istreambuf_iterator<char>(whole), {}};
    const std::wstring archive = PlantFile("cut.dvid", plant.substr(0, plant.size() / 2));
    const std::wstring empty = PlantFile("empty.dvid", "");
    const std::wstring system = L"/proc/self/status";
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        const struct {
            std::wstring path, reason;
        } cases[] = {
            {notText, TranslationOf(L"CTW_File_not_utf8", language)},
            {archive, TranslationOf(L"CTW_Doc_values_unreadable", language)},
            {empty, TranslationOf(L"CTW_File_empty", language)},
            {system, TranslationOf(L"CTW_Doc_damaged", language)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(WideToUtf8(c.path));
            const Testing::ScreenPrompts screen(
                prompts_, "document-refused-" + std::to_string(language) + "-" + std::to_string(&c - cases));
            prompts_.boxes.clear();
            prompts_.pickedPath = c.path;
            Command(Cmd::FileOpen);
            Settle();
            ASSERT_EQ(prompts_.boxes.size(), 1u);
            const std::wstring& shown = prompts_.boxes[0].text;
            const std::wstring reason = c.reason.substr(0, c.reason.find(L'%'));
            EXPECT_NE(shown.find(reason), std::wstring::npos) << WideToUtf8(shown);
        }
    }
}

TEST_F(DocumentFailures, AFailedSaveAsSaysWhichFileAndWhyOnceInTheDocumentsLanguage) {
    const fs::path plant = folder_.Path() / "plant.dvid";
    fs::copy_file(fs::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v3.dvid", plant);
    ASSERT_NE(OpenDocumentFile(Utf8ToWide(plant.string())), nullptr);
    Settle();
    // A folder where the file should go: nothing may replace it.
    const fs::path taken = folder_.Path() / "taken.dvid";
    fs::create_directory(taken);
    for (const int language : {0, 1}) {
        Document()->IStd().LngSet(static_cast<unsigned>(language));
        SetLanguage(language);
        const Testing::ScreenPrompts screen(prompts_, "document-save-failed-" + std::to_string(language));
        prompts_.boxes.clear();
        prompts_.pickedPath = Utf8ToWide(taken.string());
        Command(Cmd::FileSaveAs);
        Settle();
        ASSERT_EQ(prompts_.boxes.size(), 1u);
        EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Doc_save_failed", {Utf8ToWide(taken.string())}) + L"\n" +
                                              Utf8ToWide(std::strerror(EISDIR)));
        EXPECT_TRUE(fs::is_directory(taken));
        EXPECT_EQ(Document()->PathName(), Utf8ToWide(plant.string()));
    }
}

// One document at a time: New, Open and a recent file say so before any file
// dialog, in the document's language, and leave the open document as it was.
TEST_F(DocumentFailures, NewAndOpenWhileADocumentIsOpenSaySoBeforeAnyFileDialog) {
    const fs::path plant = folder_.Path() / "plant.dvid";
    fs::copy_file(fs::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v3.dvid", plant);
    ASSERT_NE(OpenDocumentFile(Utf8ToWide(plant.string())), nullptr);
    Settle();
    const wxDocument* open = Document();
    for (const int language : {0, 1}) {
        Document()->IStd().LngSet(static_cast<unsigned>(language));
        SetLanguage(language);
        const Testing::ScreenPrompts screen(prompts_, "one-document-at-a-time-" + std::to_string(language));
        for (const int command : {Cmd::FileNew, Cmd::FileOpen, Cmd::RecentFile1}) {
            SCOPED_TRACE(command);
            prompts_.boxes.clear();
            prompts_.picks.clear();
            prompts_.pickedPath = PlantFile("other.dvid");
            Command(command);
            Settle();
            ASSERT_EQ(prompts_.boxes.size(), 1u);
            EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_One_document_at_a_time"));
            EXPECT_TRUE(prompts_.picks.empty());
            EXPECT_EQ(OpenDocuments(), 1u);
            EXPECT_EQ(Document(), open);
        }
    }
}

// While Add or Remove waits for the line, the main frame's message pane says
// so in the document's language, painted before the wait; then its usual text.
TEST_F(DocumentFailures, TheWaitForTheLineShowsInTheMessagePane) {
    const fs::path plant = folder_.Path() / "plant.dvid";
    fs::copy_file(fs::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v3.dvid", plant);
    ASSERT_NE(OpenDocumentFile(Utf8ToWide(plant.string())), nullptr);
    Settle();
    const DocCommandUi& ui = InstalledDocCommandUi();
    for (const int language : {0, 1}) {
        Document()->IStd().LngSet(static_cast<unsigned>(language));
        SetLanguage(language);
        ui.showStatus(Translate(L"CTW_Waiting_for_the_line"));
        EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), WStrToCString(Translate(L"CTW_Waiting_for_the_line")));
        Testing::KeepScreenshot(*frame_, "waiting-for-the-line-" + std::to_string(language));
        ui.showStatus(L"");
        EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), WStrToCString(Translate(L"CTW_STB_READY")));
    }
}

}  // namespace
}  // namespace Dravenco
