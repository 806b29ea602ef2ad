// The "Export Settings", "Import Settings" and "Export Data" dialogs on real
// windows, worked through their controls while they run modally.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "editors/templates/WinConstants.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/ManualClock.h"
#include "tests/support/Screenshot.h"
#include "tests/views/ExportFixture.h"
#include "ui/DataExchange.h"
#include "ui/DlgControls.h"
#include "views/DataExportDialog.h"
#include "views/SettingsCommands.h"
#include "views/SettingsDialogs.h"

using namespace Dravenco;
using namespace Dravenco::Testing;
using Dravenco::Win::IDCANCEL;
using Dravenco::Win::IDOK;

namespace {

// The time the clock is set to, so that the dialog's default span can be computed exactly.
constexpr time_t openedAt = 1700000000;

// A test hands WhileModal the operator's actions first and then makes the call that opens the
// dialog. That call blocks until the actions press OK or Cancel, so each set of actions has to end
// with one of them. File pickers, boxes and beeps go to prompts_, which records them instead of
// showing anything.
class ExportDialogs : public ExportTest {
protected:
    ExportDialogs() : owner_(new wxFrame(nullptr, wxID_ANY, "main", wxPoint(40, 40), wxSize(900, 700))) {
        // wxWidgets takes the application's top window as parent for a modal dialog that was given
        // none.
        wxTheApp->SetTopWindow(owner_);
        owner_->Show();
        RunPendingEvents();
        // Node 10 beside 9: its text sorts before 9's, its address after.
        plant_ = DemoPlant();
        // A copy of node 3 under a new address, listed later as "5 - Cold room 1".
        plant_->InsertNew(5, plant_->GetPresent(3));
        plant_->InsertNew(10, plant_->GetPresent(9));
    }
    ~ExportDialogs() override {
        // Cleared first, so the application keeps no pointer to a frame about to go.
        wxTheApp->SetTopWindow(nullptr);
        // Destroy() on a top-level window only schedules the deletion; the events run next carry
        // it out before the following test begins.
        owner_->Destroy();
        RunPendingEvents();
    }

    // A choice made as the operator makes it: the entry selected and its notification sent.
    static void Choose(wxDialog& dialog, int id, const std::wstring& text) {
        // The cast gives null both for a missing control and for one of another kind. A failed
        // ASSERT leaves only Choose, and the caller's steps go on.
        auto* combo = dynamic_cast<wxComboBox*>(DlgItem(&dialog, id));
        ASSERT_NE(combo, nullptr);
        // The second argument makes the search case-sensitive.
        const int entry = combo->FindString(text, true);
        ASSERT_NE(entry, wxNOT_FOUND) << WStrToStr(text);
        // wxWidgets sends no event for a selection set by code, so without the hand-made one below
        // the dialog would never react to the choice.
        combo->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, id);
        event.SetEventObject(combo);
        event.SetInt(entry);
        // Sent to the combo box itself; as a command event it then travels up to the dialog if the
        // combo does not handle it.
        combo->GetEventHandler()->ProcessEvent(event);
        RunPendingEvents();
    }
    static std::vector<std::wstring> Entries(wxDialog& dialog, int id) {
        auto* combo = dynamic_cast<wxComboBox*>(DlgItem(&dialog, id));
        std::vector<std::wstring> entries;
        for (unsigned i = 0; i < combo->GetCount(); ++i) entries.push_back(combo->GetString(i).ToStdWstring());
        return entries;
    }
    // GTK animates a check box that changes, so the picture waits for it.
    static void SettledScreenshot(wxDialog& dialog, const std::string& name) {
        // The condition never comes true, so events run for the full time limit, which gives the
        // animation time to finish.
        RunEventsUntil([] { return false; });
        SaveScreenshot(dialog, name);
    }
    static bool Shown(wxDialog& dialog, int id) { return DlgItem(&dialog, id)->IsShown(); }
    // Lets DDX_TimeT itself write the expected text into a scratch edit control, so the tests
    // depend on no particular date format or time zone.
    static std::wstring TimeText(time_t time) {
        wxFrame frame(nullptr, wxID_ANY, "");
        // Declared after the frame and so destroyed before it; the other way round the frame would
        // delete a child that lives on the stack.
        wxTextCtrl edit(&frame, 5);
        // With false the exchange runs from the variable to the control, as the read from the edit
        // afterwards requires.
        DataExchange dx{&frame, false};
        DDX_TimeT(dx, 5, time);
        return edit.GetValue().ToStdWstring();
    }

    wxFrame* owner_;
    // While pickedPath is empty a picker counts as cancelled, but the request is still added to
    // picks.
    FakePrompts prompts_;
    std::unique_ptr<InstrNet> plant_;
};

}  // namespace

TEST_F(ExportDialogs, DataExportOpensOnTheLastWeekWithNothingChosen) {
    // Must be in place before the dialog opens, because the dialog takes its default times from
    // the clock.
    ManualClock clock(openedAt);
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "export-data");
        EXPECT_EQ(dialog.GetTitle(), Translate(L"CTW_ID_EXP_DATA_CAPTION"));
        // 604800 s = 7 * 86400, one week back from the opening time.
        EXPECT_EQ(EditGetText(&dialog, idFrom), TimeText(openedAt - 604800));
        EXPECT_EQ(EditGetText(&dialog, idTo), TimeText(openedAt));
        for (int box : {idPickAlsoSub, idExportRaw, idExportQuality, idDataUseExcel, idDataOpenTarget})
            EXPECT_FALSE(ButtonGetCheck(&dialog, box)) << box;
        EXPECT_FALSE(Shown(dialog, idSubCombo));
        EXPECT_FALSE(Shown(dialog, idSubLabel));
        const auto entries = Entries(dialog, idInstrCombo);
        // Three nodes of the demo plant and the two added by the fixture. The order is by number:
        // as text, "10" would come before "9".
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(entries[3], L"9 - Machine room");
        EXPECT_EQ(entries[4], L"10 - Machine room");
        // No instrument yet: the target's Browse asks nothing.
        ClickOn(*DlgItem(&dialog, idDataSaveAsBrowse));
        EXPECT_TRUE(prompts_.picks.empty());

        Choose(dialog, idInstrCombo, L"5 - Cold room 1");
        ClickOn(*DlgItem(&dialog, idDataSaveAsBrowse));
        ASSERT_EQ(prompts_.picks.size(), 1u);
        // The suggested name starts with the address padded to three digits, 5 becoming 005, then
        // the model. Of the rest only the ending is checked.
        EXPECT_EQ(prompts_.picks[0].initialName.substr(0, 9), L"005_KC10_");
        EXPECT_EQ(prompts_.picks[0].initialName.substr(prompts_.picks[0].initialName.size() - 4), L".xls");
        // The picker above was cancelled and left no target, so the name is typed in.
        EditSetText(&dialog, idDataSaveAs, L"out.xls");
        ClickOn(*DlgItem(&dialog, idExportRaw));
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    // Only now does the dialog open and the actions above run; the values typed and ticked come
    // back in args.
    const ExcelExportArgs args = PickDataExport(*plant_);
    EXPECT_TRUE(args.accepted_.value);
    EXPECT_EQ(args.add_.value, 5);
    EXPECT_EQ(args.from_, openedAt - 604800);
    EXPECT_EQ(args.to_, openedAt);
    EXPECT_EQ(args.saveAs_, L"out.xls");
}

TEST_F(ExportDialogs, DataExportOfASubInstrument) {
    WhileModal([&](wxDialog& dialog) {
        // Chosen before the tick so that there is a selection for the tick to clear.
        Choose(dialog, idInstrCombo, L"7 - Cold room 2");
        // Ticking the box clears the instrument; choosing one then shows its sub-instruments.
        ClickOn(*DlgItem(&dialog, idPickAlsoSub));
        EXPECT_TRUE(ButtonGetCheck(&dialog, idPickAlsoSub));
        EXPECT_EQ(dynamic_cast<wxComboBox*>(DlgItem(&dialog, idInstrCombo))->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(Shown(dialog, idSubCombo));
        Choose(dialog, idInstrCombo, L"7 - Cold room 2");
        EXPECT_TRUE(Shown(dialog, idSubCombo));
        EXPECT_TRUE(Shown(dialog, idSubLabel));
        // Only the sub-instruments of node 7 are offered, in order of their sub address.
        EXPECT_EQ(Entries(dialog, idSubCombo), (std::vector<std::wstring>{L"1 - Evaporator", L"5 - Meter"}));
        Choose(dialog, idSubCombo, L"5 - Meter");
        SettledScreenshot(dialog, "export-data-sub");
        EditSetText(&dialog, idDataSaveAs, L"meter.xls");
        ClickOn(*DlgItem(&dialog, idExportRaw));
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    const ExcelExportArgs args = PickDataExport(*plant_);
    EXPECT_TRUE(args.accepted_.value);
    EXPECT_TRUE(args.withSub_.value);
    EXPECT_EQ(args.add_.value, 7);
    EXPECT_EQ(args.sad_.value, 5);

    // Unticking hides the sub-instrument again.
    WhileModal([&](wxDialog& dialog) {
        ClickOn(*DlgItem(&dialog, idPickAlsoSub));
        Choose(dialog, idInstrCombo, L"7 - Cold room 2");
        // The second click on the same box unticks it.
        ClickOn(*DlgItem(&dialog, idPickAlsoSub));
        EXPECT_FALSE(Shown(dialog, idSubCombo));
        ClickOn(*DlgItem(&dialog, IDCANCEL));
    });
    const ExcelExportArgs cancelled = PickDataExport(*plant_);
    EXPECT_FALSE(cancelled.accepted_.value);
    // Cancelling leaves the sub address at 0 as well as the accepted flag off.
    EXPECT_EQ(cancelled.sad_.value, 0);
}

TEST_F(ExportDialogs, SettingsExportBrowseAndAccept) {
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), Translate(L"CTW_ID_EXP_SETTING_CAPTION"));
        // Both fields are filled first, so that the effect of a cancelled picker on each of them
        // can be seen.
        EditSetText(&dialog, idTemplate, L"old template");
        EditSetText(&dialog, idSaveAs, L"old target");
        // Both pickers cancelled: the template is emptied, the target kept, the dialog stays.
        ClickOn(*DlgItem(&dialog, idBrowseFirst));
        ClickOn(*DlgItem(&dialog, idBrowseSecond));
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(EditGetText(&dialog, idTemplate), L"");
        EXPECT_EQ(EditGetText(&dialog, idSaveAs), L"old target");
        ASSERT_EQ(prompts_.picks.size(), 2u);
        // For a sub-instrument the suggested name holds both addresses, each padded to three
        // digits, before the model.
        EXPECT_EQ(prompts_.picks[1].initialName.substr(0, 12), L"007_005_XM1_");
        // From here on the fake picker returns this path instead of cancelling.
        prompts_.pickedPath = L"/tmp/meter settings.xls";
        ClickOn(*DlgItem(&dialog, idBrowseSecond));
        EXPECT_EQ(EditGetText(&dialog, idSaveAs), L"/tmp/meter settings.xls");
        ClickOn(*DlgItem(&dialog, idUseExcel));
        SettledScreenshot(dialog, "export-settings");
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    const ExcelExportSettingsArgs args = PickExportSetModbus(document_, 7, 5);
    EXPECT_TRUE(args.accepted_.value);
    EXPECT_TRUE(args.useExcel_.value);
    EXPECT_FALSE(args.openTarget_.value);
    EXPECT_EQ(args.model_, L"XM1");
    EXPECT_EQ(args.name_, L"Meter");
    EXPECT_EQ(args.saveAs_, L"/tmp/meter settings.xls");

    // Counted before the refused call: a dialog left behind half made would raise the number of
    // top-level windows.
    const size_t windows = wxTopLevelWindows.GetCount();
    EXPECT_THROW(PickExportSettings(document_, 4), std::invalid_argument);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
}

TEST_F(ExportDialogs, SettingsImportNeedsAnOrigin) {
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), Translate(L"CTW_ID_IMP_SETTING_CAPTION"));
        ClickOn(*DlgItem(&dialog, idBrowseFirst));  // cancelled
        EXPECT_TRUE(dialog.IsModal());
        SaveScreenshot(dialog, "import-settings");
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    // OK without an origin does close the dialog, since the call returns, but the result counts as
    // not accepted.
    EXPECT_FALSE(AskSettingImport().accepted_.value);

    prompts_.pickedPath = L"/tmp/in.xls";
    WhileModal([&](wxDialog& dialog) {
        ClickOn(*DlgItem(&dialog, idBrowseFirst));
        ClickOn(*DlgItem(&dialog, idOpenOrigin));
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    const ExcelImportSettingsArgs args = AskSettingImport();
    EXPECT_TRUE(args.accepted_.value);
    // The box for opening the origin comes back in openTarget_, the same member the export dialog
    // fills.
    EXPECT_TRUE(args.openTarget_.value);
    EXPECT_EQ(args.origin_, L"/tmp/in.xls");
}

// A round trip: the values are exported to a workbook, read back and compared, and the same
// workbook is then offered to an instrument it does not belong to. Later steps need the file
// written by earlier ones, so the order matters.
TEST_F(ExportDialogs, SettingsExportAndImportAsTheWindowsCallThem) {
    MBNd meter = GetPresent(document_.Network(), 7, 5);
    const InsMBPars pars = meter.NodeInsMB().GetIP();
    InsMBParValues values = NewValue(pars);
    // Each parameter gets its maximum, so the values read back have something definite to match.
    for (size_t j = 0; j < pars.size(); ++j) values[j] = pars[j]->MaxValue();

    // Cancelled: nothing written, no sound, no box, no wait cursor.
    WhileModal([&](wxDialog& dialog) { ClickOn(*DlgItem(&dialog, IDCANCEL)); });
    ExportSettings(document_, meter, 7, 5, pars, values);
    EXPECT_TRUE(prompts_.beeps.empty());
    EXPECT_TRUE(prompts_.boxes.empty());

    WhileModal([&](wxDialog& dialog) {
        EditSetText(&dialog, idSaveAs, Path("meter.xls"));
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    ExportSettings(document_, meter, 7, 5, pars, values);
    // Exactly one beep in total, because the cancelled export before it made none.
    EXPECT_EQ(prompts_.beeps, std::vector<BeepKind>{BeepKind::asterisk});
    EXPECT_TRUE(std::filesystem::exists(FilePath("meter.xls")));
    // Each transfer that succeeds says what it did, naming the workbook.
    ASSERT_EQ(prompts_.boxes.size(), 1u);
    EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Settings_exported", {Path("meter.xls")}));
    // Emptied so that the next count covers the import alone.
    prompts_.boxes.clear();

    // Starts empty; the import has to size it to the parameter list.
    InsMBParValues read;
    WhileModal([&](wxDialog& dialog) {
        EditSetText(&dialog, idOrigin, Path("meter.xls"));
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    // Success is reported through prompts_ but failure through document_.boxes, so a failed import
    // prints its reason from there.
    ASSERT_TRUE(ImportSettings(document_, meter, 7, 5, pars, read))
        << (document_.boxes.empty() ? "" : WStrToStr(document_.boxes[0].text));
    ASSERT_EQ(prompts_.boxes.size(), 1u);
    EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Settings_imported", {Path("meter.xls")}));
    prompts_.boxes.clear();
    ASSERT_EQ(read.size(), pars.size());
    // Read-only parameters are passed over. The rest are compared as text in the parameter's own
    // format, so digits beyond those shown do not count as a difference.
    for (size_t j = 0; j < pars.size(); ++j)
        if (!pars[j]->IsRO())
            EXPECT_EQ(ToWStringFmt(pars[j]->MRTPure(), read[j]), ToWStringFmt(pars[j]->MRTPure(), values[j]));

    // Another instrument's workbook: the reason, with the cell, once; the values stay.
    Node room = document_.Network().GetPresent(3);
    const InstrPars roomPars = room.NodeInstr().GetIP();
    InstrParValues roomValues = NewValue(roomPars);
    WhileModal([&](wxDialog& dialog) {
        EditSetText(&dialog, idOrigin, Path("meter.xls"));
        ClickOn(*DlgItem(&dialog, IDOK));
    });
    // The workbook was exported from sub-instrument 7/5, so node 3 has to refuse it.
    EXPECT_FALSE(ImportSettings(document_, room, 3, roomPars, roomValues));
    ASSERT_EQ(document_.boxes.size(), 1u);
    EXPECT_EQ(document_.boxes[0].caption, L"Error");
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the wording of the reason open.
    EXPECT_EQ(document_.boxes[0].text.rfind(L"Sheet \"set\", cell A4: ", 0), 0u) << WStrToStr(document_.boxes[0].text);
    // The list was emptied after the good import, so a success message for the refused one would
    // show up here.
    EXPECT_TRUE(prompts_.boxes.empty());
    EXPECT_EQ(prompts_.waits, 0);
}
