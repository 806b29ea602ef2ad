#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/CommandStates.h"
#include "app/DlgLanguage.h"
#include "app/TableViews.h"
#include "core/Dictionary.h"
#include "core/DocSignal.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/Passwords.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/Node.h"
#include "tests/app/gui/BoxPictures.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedVariable.h"
#include "ui/StringClass.h"

namespace Dravenco {
namespace {

namespace fs = std::filesystem;
using Testing::Settle;

// The document's menus as the operator meets them: a real plant file open in
// the program's frames, commands sent to the main frame as the menus and
// keys send them, and the items' states asked for as when a menu opens.
class DocumentMenu : public Testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InstalledDocFileFormats() = savedFormats_;
        const fs::path plant = folder_.Path() / "plant.dvid";
        fs::copy_file(fs::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v3.dvid", plant);
        ASSERT_NE(OpenDocumentFile(Utf8ToWide(plant.string())), nullptr);
        Settle();
        ASSERT_NE(Document(), nullptr);
        // The file's passwords are not known here: the commands pass their test.
        IStd().PassSet(L"");
        IStd().PassSupSet(L"");
        IStd().IsModifSet(false);
    }
    void TearDown() override {
        SetLanguage(0);
        ShellFixture::TearDown();
    }

    DviDocIStd& IStd() { return Document()->IStd(); }

    // Polling switched on by a command reaches no serial line.
    Testing::ScopedVariable noLine_{"X571M_SERIAL_PORT", "/dev/nonexistent"};

    // The document menu of the active tab, its items' states asked for.
    wxMenuBar& ShownMenu() {
        auto* child = wxDynamicCast(frame_->GetActiveChild(), ChildFrm);
        EXPECT_NE(child, nullptr);
        wxMenuBar* bar = child->GetMenuBar();
        bar->UpdateMenus();
        return *bar;
    }
    wxMenuItem& Item(int programId) {
        wxMenuItem* item = ShownMenu().FindItem(Cmd::WxId(programId));
        EXPECT_NE(item, nullptr) << programId;
        return *item;
    }
};

// The label's text before its shortcut.
std::wstring TextOf(const wxMenuItem& item) { return item.GetItemLabel().BeforeFirst('\t').ToStdWstring(); }

TEST_F(DocumentMenu, TheEditPopupHoldsTheCommandsWithTheFormatOptionsAtPosition14) {
    wxMenuBar& bar = ShownMenu();
    ASSERT_EQ(bar.GetMenuCount(), 5u);
    wxMenu* edit = bar.GetMenu(1);
    ASSERT_EQ(edit->GetMenuItemCount(), 22u);
    wxMenuItem* format = edit->FindItemByPosition(14);
    ASSERT_TRUE(format->IsSubMenu());
    EXPECT_EQ(format->GetItemLabel().ToStdWstring(), Translate(L"CTW_POP_Format_options"));
    EXPECT_EQ(bar.GetMenuLabel(1).ToStdWstring(), Translate(L"CTW_POP_Edit"));
    // The accelerators stay with their items through the dictionary's texts.
    for (const auto& [id, key] : {std::pair{Cmd::EditEdit, 'E'}, {Cmd::EditAdd, 'A'}, {Cmd::EditRemove, 'R'},
                                  {Cmd::EditProgram, 'M'}, {Cmd::EditGlobal, 'G'}}) {
        std::unique_ptr<wxAcceleratorEntry> accel(Item(id).GetAccel());
        ASSERT_TRUE(accel) << id << " " << Item(id).GetItemLabel();
        EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL) << id;
        EXPECT_EQ(accel->GetKeyCode(), key) << id;
    }
    std::unique_ptr<wxAcceleratorEntry> export_(Item(Cmd::ViewExportExcel).GetAccel());
    ASSERT_TRUE(export_);
    EXPECT_EQ(export_->GetFlags(), wxACCEL_ALT);
}

// The menus that the display opens while it lives, in their order.
struct MenusOpened : wxEventFilter {
    MenusOpened() { wxEvtHandler::AddFilter(this); }
    ~MenusOpened() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_MENU_OPEN) menus.push_back(static_cast<wxMenuEvent&>(event).GetMenu());
        return Event_Skip;
    }
    std::vector<wxMenu*> menus;
};

// The Edit popup and its format options open as the operator opens them, with
// a state of each kind showing in their picture.
TEST_F(DocumentMenu, ThePopupsOpenOnScreen) {
    Command(Cmd::EditLogin);
    Command(Cmd::EditRx);
    wxMenuBar& bar = ShownMenu();
    const MenusOpened opened;
    wxUIActionSimulator input;
    input.MouseMove(bar.GetScreenRect().GetPosition() + wxPoint(60, bar.GetSize().y / 2));
    Settle();
    input.MouseClick();
    for (int i = 0; i < 10; ++i) Settle();
    // The keys skip separators and disabled items on their way to the format options.
    wxMenu* edit = bar.GetMenu(1);
    int downs = 1;
    for (size_t i = 0; i < 14; ++i)
        if (const wxMenuItem* item = edit->FindItemByPosition(i); !item->IsSeparator() && item->IsEnabled()) ++downs;
    for (int i = 0; i < downs; ++i) input.Char(WXK_DOWN);
    input.Char(WXK_RIGHT);
    for (int i = 0; i < 10; ++i) Settle();
    Testing::KeepScreenScreenshot("document-edit-menu");
    input.Char(WXK_ESCAPE);
    input.Char(WXK_ESCAPE);
    input.Char(WXK_ESCAPE);
    for (int i = 0; i < 10; ++i) Settle();
    RxEn(*IStd().PINO(), false);
    EXPECT_EQ(opened.menus, (std::vector<wxMenu*>{edit, edit->FindItemByPosition(14)->GetSubMenu()}))
        << "the Edit popup, then its format options, open on the display";
}

TEST_F(DocumentMenu, EveryItemSpeaksTheDocumentsLanguageAfterAChange) {
    ASSERT_GE(GetLanguages().size(), 2u);
    IStd().LngSet(1);
    Settle();
    size_t shown = 0;
    for (const CommandItem& command : DocCommandItems()) {
        wxMenuItem* item = ShownMenu().FindItem(Cmd::WxId(command.id));
        if (!item) continue;
        ++shown;
        if (command.id == Cmd::ShowPyGUI)
            EXPECT_EQ(item->GetItemLabel().ToStdWstring(), L"Python GUI\tALT+P");
        else
            EXPECT_EQ(TextOf(*item), TranslationOf(command.token, 1)) << command.id;
    }
    EXPECT_GE(shown, 40u);
    // The application and its templates follow as well.
    EXPECT_EQ(TheTemplates().pTplOpt_->GetDescription().ToStdWstring(),
              TranslationOf(L"CTW_Options_files", 1) + L" (*.dvid)");
    EXPECT_TRUE(Item(Cmd::FileOpen).IsEnabled());
    Testing::KeepScreenshot(*frame_, "document-menu-second-language");
}

TEST_F(DocumentMenu, CheckMarksFollowTheCommandsAndTheScripts) {
    Testing::LogCapture logs;
    EXPECT_FALSE(Item(Cmd::EditRx).IsChecked());
    Command(Cmd::EditRx);
    EXPECT_TRUE(RxEn(*IStd().PINOC()));
    EXPECT_TRUE(Item(Cmd::EditRx).IsChecked());
    RxEn(*IStd().PINO(), false);  // as a script would
    EXPECT_FALSE(Item(Cmd::EditRx).IsChecked());

    const bool aligned = IStd().RDviDocF().GetPIGph().gO.gphDRA_.Ref();
    EXPECT_EQ(Item(Cmd::EditDateRightAlign).IsChecked(), aligned);
    Command(Cmd::EditDateRightAlign);
    EXPECT_EQ(Item(Cmd::EditDateRightAlign).IsChecked(), !aligned);
    Command(Cmd::EditTimeIntervalsAsDhms);
    EXPECT_FALSE(Item(Cmd::EditTimeIntervalsAsDhms).IsChecked());
    Command(Cmd::EditLogin);  // no password: logged in at once
    EXPECT_TRUE(Item(Cmd::EditLogin).IsChecked());
    EXPECT_FALSE(Item(Cmd::EditLoginSup).IsChecked());
    EXPECT_TRUE(Document()->IStd().IsModif());
    EXPECT_NE(logs.Activity().find(" Rx enable set to on"), std::string::npos);
}

TEST_F(DocumentMenu, ViewCommandsOpenOneMoreViewEach) {
    const auto views = [this](wxClassInfo* kind) {
        size_t n = 0;
        for (wxView* view : Document()->GetViewsVector()) n += view->GetClassInfo() == kind;
        return n;
    };
    const size_t options = views(wxCLASSINFO(OptDocView)), status = views(wxCLASSINFO(StsDocView));
    Command(Cmd::ViewOptions);
    Command(Cmd::ViewStatus);
    Command(Cmd::ViewStatus);
    EXPECT_EQ(views(wxCLASSINFO(OptDocView)), options + 1);
    EXPECT_EQ(views(wxCLASSINFO(StsDocView)), status + 2);
    Command(Cmd::EditTroubleshootSComm);
    EXPECT_EQ(views(wxCLASSINFO(SerDocView)), 1u);
    Command(Cmd::EditTroubleshootSComm);
    Command(Cmd::EditTroubleshootSComm);
    EXPECT_EQ(views(wxCLASSINFO(SerDocView)), 2u);
    Testing::KeepScreenshot(*frame_, "document-serial-log-views");
}

// Edit as the operator gives it: the instrument picked, then renamed while
// the workers store a link state and an alarm memory under the network lock;
// OK keeps what they stored and writes the name.
TEST_F(DocumentMenu, EditKeepsWhatTheWorkersStoredWhileItsDialogWasOpen) {
    InstrNetOpt& network = *IStd().PINO();
    const int add = first(network.PIN());
    Node& node = network.NCPIN().GetPresent(add);
    Testing::WhileModal([&](wxDialog& picker) {
        auto* combo = wxDynamicCast(DlgItem(&picker, 1000), wxComboBox);
        ASSERT_NE(combo, nullptr);
        combo->SetSelection(0);
        wxCommandEvent chosen(wxEVT_COMBOBOX, 1000);
        chosen.SetEventObject(combo);
        combo->ProcessWindowEvent(chosen);
        Testing::RunPendingEvents();
        Testing::WhileModalOver(picker, [&](wxDialog& edit) {
            std::thread([&] {
                const std::lock_guard lock(network.NetLock());
                NodeSt st = node.NSt();
                st.link_ = InstrLinkStates::lost_link;
                st.previousAlarm_ = 7;
                st.wasLinkAlarm_ = true;
                node.NSt(st);
            }).join();
            Testing::TypeInto(edit, 1100, "Renamed");
            Testing::ClickOn(*DlgItem(&edit, 1));
        });
        Testing::ClickOn(*DlgItem(&picker, 1));
    });
    Command(Cmd::EditEdit);
    EXPECT_EQ(node.NOpt().nm_.Ref(), L"Renamed");
    EXPECT_EQ(node.NSt().link_, InstrLinkStates::lost_link);
    EXPECT_EQ(node.NSt().previousAlarm_.Ref(), 7);
    EXPECT_TRUE(node.NSt().wasLinkAlarm_.Ref());
}

// Runs the language dialog with the document's language 99, which the
// dictionary does not have, and picks the second entry.
TEST_F(DocumentMenu, TheLanguageDialogOpensOnTheLanguageInUseAndAppliesTheChoice) {
    IStd().LngLoad(99);
    const std::vector<std::wstring> entries = LanguageEntries();
    ASSERT_GE(entries.size(), 2u);
    std::wstring opened, caption;
    std::vector<std::wstring> listed;
    Testing::WhileModal([&](wxDialog& dialog) {
        caption = dialog.GetTitle().ToStdWstring();
        auto* combo = wxDynamicCast(dialog.FindWindow(1001), wxComboBox);
        ASSERT_NE(combo, nullptr);
        opened = combo->GetValue().ToStdWstring();
        for (unsigned i = 0; i < combo->GetCount(); ++i) listed.push_back(combo->GetString(i).ToStdWstring());
        Testing::KeepScreenshot(dialog, "language-dialog");
        combo->SetValue(entries[1]);
        Testing::ClickOn(*dialog.FindWindow(1));
    });
    Command(Cmd::EditLanguage);
    EXPECT_EQ(caption, TranslationOf(L"CTW_ID_PLS_SEL_LNG", 0));
    EXPECT_EQ(opened, entries[0]);
    EXPECT_EQ(listed, entries);
    EXPECT_EQ(IStd().Lng(), 1u);
    EXPECT_EQ(GetLanguage(), 1);
}

// Without an alarm program, Test says that Modify writes one, in the
// document's language; Modify writes it, and Test then runs it.
TEST_F(DocumentMenu, TestingAMissingAlarmProgramSaysHowToCreateOne) {
    const fs::path script = folder_.Path() / "alarm.bat";
    ASSERT_FALSE(fs::exists(script));
    for (const size_t language : {0u, 1u}) {
        IStd().LngSet(language);
        Settle();
        prompts_.boxes.clear();
        EXPECT_TRUE(Command(Cmd::EditTestTheAlarmProgr));
        ASSERT_EQ(prompts_.boxes.size(), 1u);
        const std::wstring text = prompts_.boxes[0].text;
        EXPECT_EQ(text, TranslationOf(L"CTW_No_alarm_program", language).replace(
                            TranslationOf(L"CTW_No_alarm_program", language).find(L"%1"), 2,
                            TextOf(Item(Cmd::EditModifyTheAlarmProgr))));
        Testing::ShowBoxAndKeepPicture(frame_, text, L"x571m", wxOK | wxICON_INFORMATION,
                                       "no-alarm-program-" + std::to_string(language));
    }
    // The editor records the path it opens.
    const fs::path opened = folder_.Path() / "opened";
    const std::string editor = (folder_.Path() / "editor").string();
    std::ofstream(editor) << "#!/bin/sh\necho \"$1\" > '" << opened.string() << "'\n";
    fs::permissions(editor, fs::perms::owner_all);
    const Testing::ScopedVariable visual("VISUAL", editor.c_str());
    EXPECT_TRUE(Command(Cmd::EditModifyTheAlarmProgr));
    Testing::WaitFor([&] { return Testing::ReadFile(opened).find('\n') != std::string::npos; }, 20);
    EXPECT_EQ(Testing::ReadFile(opened), script.string() + "\n");
    EXPECT_TRUE(fs::exists(script));

    prompts_.boxes.clear();
    EXPECT_TRUE(Command(Cmd::EditTestTheAlarmProgr));
    EXPECT_TRUE(prompts_.boxes.empty());
}

}  // namespace
}  // namespace Dravenco
