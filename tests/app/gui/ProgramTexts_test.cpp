// The program's own windows in each language of the dictionary, as the
// operator opens them: the main window with its tabs, both instrument
// windows, a graph, and the dialogs of the shell (language, passwords, About,
// the data export and the settings transfers). Every text shows whole and in
// the document's language; pictures of each for a person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/dcclient.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/DocTemplates.h"
#include "app/GraphViews.h"
#include "app/PasswordDlgs.h"
#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "tests/app/gui/ScreenPicture.h"
#include "editors/templates/WinConstants.h"
#include "tests/app/gui/ScreenPrompts.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/TextsFit.h"
#include "views/DocumentForExport.h"
#include "views/SettingsDialogs.h"
#include "views/StsView.h"

namespace Dravenco::Testing {
namespace {

class ProgramTexts : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(NewDocument(), nullptr);
        Settle();
        const auto plant = DemoPlant();
        for (int add : {3, 7}) IStd().PINO()->NCPIN().InsertNew(add, plant->GetPresent(add));
    }
    void TearDown() override {
        ShellFixture::TearDown();
        SetLanguage(0);
    }

    DviDocIStd& IStd() { return Document()->IStd(); }
    ChildFrm& Active() const { return *wxDynamicCast(frame_->GetActiveChild(), ChildFrm); }

    // The whole main window with the tab just opened, looked at and kept.
    void LookAtTheWindow(const std::string& picture) {
        Settle();
        EXPECT_EQ(Listed(TextsThatDoNotFit(*frame_)), "");
        KeepScreenshot(*frame_, picture);
    }
    // A modal dialog the command opens, looked at, kept and closed.
    void LookAtTheDialog(const std::string& picture, const std::function<void()>& open) {
        bool shown = false;
        WhileModal([&](wxDialog& dialog) {
            shown = true;
            EXPECT_EQ(Listed(TextsThatDoNotFit(dialog)), "");
            KeepScreenshot(dialog, picture);
            dialog.EndModal(wxID_CANCEL);
        });
        open();
        EXPECT_TRUE(shown);
    }

    InstrumentWindowsInstalled windows_;
};

TEST_F(ProgramTexts, EveryWindowAndDialogOfTheShellShowsItsTextsWholeInEachLanguage) {
    for (const unsigned language : {0u, 1u}) {
        const std::string suffix = language == 0 ? "-en" : "-it";
        SCOPED_TRACE(suffix);
        IStd().LngSet(language);
        Settle();
        // The document's name, the message pane and the tabs follow the language.
        EXPECT_EQ(Document()->GetUserReadableName().ToStdWstring().rfind(TranslationOf(L"CTW_Options", language), 0),
                  0u);
        EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).ToStdWstring(), TranslationOf(L"CTW_STB_READY", language));
        EXPECT_EQ(Active().GetTitle().ToStdWstring(),
                  TranslationOf(L"CTW_Options_Title", language) + Document()->GetUserReadableName().ToStdWstring());
        IStd().IsLoggedSupSet(true);  // the widest text of the "LOG" pane
        Command(Cmd::ViewStatus);
        LookAtTheWindow("main-window" + suffix);

        OpenIXFrm(IStd(), 7, 5, false);
        LookAtTheWindow("modbus-window" + suffix);
        OpenIWFrm(IStd(), 3, true);
        LookAtTheWindow("older-window" + suffix);
        NewGraphicMB(7, 5, IStd(), 1458036000, 1458039600, false, false);
        LookAtTheWindow("graph" + suffix);

        LookAtTheDialog("language-dialog" + suffix, [&] { Command(Cmd::EditLanguage); });
        LookAtTheDialog("about" + suffix, [&] { Command(Cmd::AppAbout); });
        LookAtTheDialog("data-export" + suffix, [&] { Command(Cmd::ViewExportExcel); });
        LookAtTheDialog("password" + suffix, [&] {
            std::wstring typed;
            ShowDlgPassword(frame_, typed);
        });
        LookAtTheDialog("new-password" + suffix, [&] {
            std::wstring oldPassword, newPassword, confirmation;
            ShowDlgNewPass(frame_, oldPassword, newPassword, confirmation);
        });
        LookAtTheDialog("settings-export" + suffix, [&] { PickExportSetModbus(DocumentForExport(IStd()), 7, 5); });
        LookAtTheDialog("settings-import" + suffix, [&] { AskSettingImport(); });
        IStd().IsLoggedSupSet(false);
        // Only the document's first tabs stay for the next language.
        while (Document()->GetViewsVector().size() > 1) {
            Document()->GetViewsVector().back()->GetFrame()->Close(true);
            Settle();
        }
    }
}

// Whether anything but the white background is drawn in the columns [from, to).
bool InkBetween(const wxImage& image, int from, int to) {
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = std::max(from, 0); x < std::min(to, image.GetWidth()); ++x)
            if (image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200) return true;
    return false;
}

StsView* StatusViewIn(wxWindow& window) {
    if (auto* view = dynamic_cast<StsView*>(&window)) return view;
    for (wxWindow* child : window.GetChildren())
        if (StsView* view = StatusViewIn(*child)) return view;
    return nullptr;
}

// A new instrument is "not yet linked", whose Italian text is the column's
// longest but one: the link texts of every language end before the next
// column's margin, so the margin left of each column stays blank.
TEST_F(ProgramTexts, TheStatusViewsTextsStayInTheirColumnsInEachLanguage) {
    InstrNet& net = IStd().PINO()->NCPIN();
    net.GetPresent(3).NStRef().link_ = Node::not_yet;
    net.GetPresent(7).NStRef().link_ = Node::int_link;
    for (const unsigned language : {0u, 1u}) {
        const std::string suffix = language == 0 ? "-en" : "-it";
        SCOPED_TRACE(suffix);
        IStd().LngSet(language);
        Command(Cmd::ViewStatus);
        StsView* view = StatusViewIn(Active());
        ASSERT_NE(view, nullptr);
        const wxImage pixels = WindowPixels(*view);
        const double pixelsPerUnit = wxClientDC(view).GetPPI().x / 254.0;
        for (size_t column = 1; column < kStatusColumns.size(); ++column) {
            const int left = static_cast<int>(view->StatusColumnX(column) * pixelsPerUnit);
            EXPECT_FALSE(InkBetween(pixels, left - 4, left - 1)) << "a text runs into column " << column;
        }
        KeepScreenshot(*frame_, "status-view" + suffix);
        Active().Close(true);
        Settle();
    }
}

TEST_F(ProgramTexts, TheAboutWindowsTitleAndLinesShowWholeInEachLanguage) {
    for (const unsigned language : {0u, 1u}) {
        SCOPED_TRACE(language);
        IStd().LngSet(language);
        Settle();
        bool shown = false;
        WhileModal([&](wxDialog& dialog) {
            shown = true;
            EXPECT_EQ(TitleCut(dialog), "");
            for (wxWindow* child : dialog.GetChildren())
                if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                    EXPECT_GE(field->GetClientSize().x, field->GetTextExtent(field->GetValue()).x) << field->GetValue();
            dialog.EndModal(wxID_CANCEL);
        });
        Command(Cmd::AppAbout);
        EXPECT_TRUE(shown);
    }
}

// Texts the shell writes itself: the toolbar's tooltips and the question
// before a modified document closes, in the document's language.
TEST_F(ProgramTexts, TheToolbarAndTheClosingQuestionSpeakTheDocumentsLanguage) {
    prompts_.answer = Answer::cancel;
    for (const unsigned language : {0u, 1u}) {
        SCOPED_TRACE(language);
        IStd().LngSet(language);
        Settle();
        wxToolBar& tools = *frame_->GetToolBar();
        EXPECT_EQ(tools.GetToolShortHelp(Cmd::WxId(Cmd::FileNew)).ToStdWstring(),
                  TranslationOf(L"CTW_ID_FILE_NEW", language));
        const std::wstring about = TranslationOf(L"CTW_ID_APP_ABOUT", language);
        EXPECT_EQ(tools.GetToolShortHelp(Cmd::WxId(Cmd::AppAbout)).ToStdWstring(),
                  about.substr(0, about.size() - 3));  // without the dots of a dialog

        IStd().IsModifSet(true);
        prompts_.questions.clear();
        Command(Cmd::FileClose);
        ASSERT_EQ(prompts_.questions.size(), 1u);
        const std::wstring asked = TranslationOf(L"CTW_Save_changes_to", language);
        EXPECT_EQ(prompts_.questions[0].rfind(asked.substr(0, asked.find(L"%1")), 0), 0u)
            << WideToUtf8(prompts_.questions[0]);
        ASSERT_NE(Document(), nullptr);  // the operator cancelled
    }
    IStd().IsModifSet(false);
}

TEST_F(ProgramTexts, AnOpenedDocumentsMessagePaneIsInItsLanguage) {
    InstalledDocFileFormats() = savedFormats_;
    IStd().LngSet(1);
    prompts_.pickedPath = folder_.Wide("italian.dvid");
    Command(Cmd::FileSaveAs);
    Command(Cmd::FileClose);
    ASSERT_EQ(OpenDocuments(), 0u);
    SetLanguage(0);
    frame_->RelabelMenus();
    ASSERT_NE(OpenDocumentFile(prompts_.pickedPath), nullptr);
    Settle();
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).ToStdWstring(), TranslationOf(L"CTW_STB_READY", 1));
}

// OK on the data export with nothing chosen says why nothing was exported.
TEST_F(ProgramTexts, AnExportThatCannotRunSaysWhyInTheDocumentsLanguage) {
    for (const unsigned language : {0u, 1u}) {
        SCOPED_TRACE(language);
        IStd().LngSet(language);
        Settle();
        const ScreenPrompts screen(prompts_, "export-refused-" + std::to_string(language));
        prompts_.boxes.clear();
        WhileModal([&](wxDialog& dialog) { ClickOn(*DlgItem(&dialog, Win::IDOK)); });
        Command(Cmd::ViewExportExcel);
        ASSERT_EQ(prompts_.boxes.size(), 1u);
        EXPECT_EQ(prompts_.boxes[0].text, TranslationOf(L"CTW_Export_no_instrument", language));
    }
}

}  // namespace
}  // namespace Dravenco::Testing
