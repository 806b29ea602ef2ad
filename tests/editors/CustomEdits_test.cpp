// The program's edits on a realised form: change marking, delay texts and
// the right-click menu that the form's host fills and answers.
#include <gtest/gtest.h>

#include <stdexcept>

#include <wx/button.h>

#include "core/ConstColours.h"
#include "core/ConstNumbers.h"
#include "core/Durations.h"
#include "ui/ColourConvert.h"
#include "editors/CEFInd.h"
#include "editors/CEditFmt.h"
#include "editors/CEditOpt.h"
#include "editors/DlgEdit.h"
#include "tests/editors/RealisedForm.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Screenshot.h"

namespace Dravenco {
namespace {

using namespace Win;
using namespace Testing;

// The gaps in the numbering are the ids of the labels, 9014, 9016 and 9018, which stand before the
// edits they describe.
enum { kValue = 9015, kDelay = 9017, kUnmarked = 9019, kBox = 9020, kOther = 9021 };

// Each test attaches edit objects to the controls of this one form and works them with simulated
// mouse and keyboard input. The fixture also plays the form's host: it answers the edits' requests
// and records them.
class CustomEdits : public RealisedForm {
protected:
    void SetUp() override {
        constexpr uint32_t kLabel = 0x50000200, kEdit = 0x50010006;
        Realise(InterfWin({
            FormContainer(300, 80),
            Control(9014, CLS_STATIC, kLabel, L"Set point", 2, 2, 80, 10),
            Control(kValue, CLS_EDIT, kEdit, L".", 84, 2, 40, 11, WS_EX_CLIENTEDGE),
            Control(9016, CLS_STATIC, kLabel, L"Delay", 2, 14, 80, 10),
            Control(kDelay, CLS_EDIT, kEdit, L".", 84, 14, 40, 11, WS_EX_CLIENTEDGE),
            Control(9018, CLS_STATIC, kLabel, L"Not marked", 2, 26, 80, 10),
            Control(kUnmarked, CLS_EDIT, kEdit, L".", 84, 26, 40, 11, WS_EX_CLIENTEDGE),
            Control(kBox, CLS_BUTTON, 0x50010006, L"", 84, 38, 9, 10),
            Control(kOther, CLS_BUTTON, 0x50010000, L"Refresh", 140, 2, 60, 13),
        }));
        // Right-click requests arrive with code 0 to ask for the menu's entries and with an
        // entry's number once it is chosen. Only code 0 fills the popup; both codes are recorded
        // and get hostAnswers_ as the reply. Other notifications are answered true, so they never
        // disturb a test.
        answer_ = [this](unsigned id, int code, void* extra) {
            if (id != CI_Ctrl_RMouse) return true;
            asked_.push_back(code);
            auto* popup = static_cast<CEditPopup*>(extra);
            askedBy_ = popup->GetPopupEdit();
            if (code == 0) popup->SetPopupItems(hostItems_);
            return hostAnswers_;
        };
    }

    // Types over the edit's whole text and moves the focus away.
    void TypeOver(int id, const std::string& text) {
        // Simulated keys arrive through the event loop, so the whole text must be in the edit
        // before the focus moves; otherwise the focus loss would be handled with part of it. The
        // wait compares with the text as typed, which is why it comes before LeaveEdit, where the
        // edit may rewrite it.
        auto* edit = Item<DlgEdit>(id);
        ClickOn(*edit);
        edit->SelectAll();
        wxUIActionSimulator().Text(text.c_str());
        RunEventsUntil([&] { return edit->GetValue() == text; });
        LeaveEdit(id);
    }

    // Clicking the button takes the focus from the edit. The pending events are run after that, so
    // that whatever the edit does on losing the focus is finished when this returns.
    void LeaveEdit(int id) {
        ClickOn(*Item<wxButton>(kOther));
        RunEventsUntil([&] { return !Item<DlgEdit>(id)->HasFocus(); });
        RunPendingEvents();
    }

    // The colour the display shows left of the right-aligned text.
    wxColour Background(int id) {
        // Samples one pixel, 5 from the left edge at half height. This works only with texts short
        // enough to leave that spot free.
        wxWindow* edit = Item<DlgEdit>(id);
        const wxImage pixels = WindowPixels(*edit);
        const wxPoint at(5, pixels.GetHeight() / 2);
        return wxColour(pixels.GetRed(at.x, at.y), pixels.GetGreen(at.x, at.y), pixels.GetBlue(at.x, at.y));
    }

    // The first two are set by a test to steer the host's replies; asked_ holds the codes in order
    // of arrival and askedBy_ the edit that sent the last one.
    PopupItems hostItems_;
    bool hostAnswers_ = true;
    std::vector<int> asked_;
    CEdit* askedBy_ = nullptr;
};

const wxColour kHighlight = ToWxColour(CC_Yellow);

TEST_F(CustomEdits, AChangeStaysMarkedWhileTheTextDiffersFromTheProgramsText) {
    // Without a duration kind the edit leaves the text as typed; the second argument turns the
    // coloured marking on.
    auto held = NewCEditOpt(std::nullopt, true);
    ASSERT_TRUE(held->SubclassItem(kValue, form_));
    auto* opt = dynamic_cast<CEditOpt*>(held->GetEdit());
    ASSERT_TRUE(opt);

    // EditSetText counts as the program's own writing: it sets the text that later typing is
    // compared with, so it leaves no mark.
    EditSetText(form_, kValue, L"12.5");
    EXPECT_EQ(opt->ProgramText(), L"12.5");
    EXPECT_FALSE(opt->Changed());
    EXPECT_NE(Background(kValue), kHighlight);

    // Forgets the notifications so far, so that the EN_CHANGE checked below can only come from the
    // typing.
    heard_.clear();
    TypeOver(kValue, "13");
    EXPECT_TRUE(opt->Changed());
    EXPECT_EQ(opt->ProgramText(), L"12.5");
    EXPECT_TRUE(Heard(kValue, EN_CHANGE));       // the host still hears the typing
    EXPECT_FALSE(Heard(kValue, EN_KILLFOCUS));  // the edit took its focus loss itself
    EXPECT_EQ(Background(kValue), kHighlight);
    EXPECT_EQ(Item<DlgEdit>(kValue)->GetForegroundColour(), ToWxColour(CC_Blue));
    SaveScreenshot(*form_, "changed-value");
    Item<DlgEdit>(kValue)->Refresh();
    EXPECT_EQ(Background(kValue), kHighlight);  // and after any later repaint

    // The mark follows a comparison of texts, not the fact of typing: 12.5 typed over 13 equals
    // the program's text again, so the mark goes.
    TypeOver(kValue, "12.5");
    EXPECT_FALSE(opt->Changed());
    EXPECT_NE(Background(kValue), kHighlight);

    TypeOver(kValue, "14");
    EditSetText(form_, kValue, L"14.5");  // new values from the instrument clear the mark
    EXPECT_FALSE(opt->Changed());
    EXPECT_NE(Background(kValue), kHighlight);

    // Marking turned off affects the colour alone; Changed() still reports the difference.
    auto unmarked = NewCEditOpt(std::nullopt, false);
    ASSERT_TRUE(unmarked->SubclassItem(kUnmarked, form_));
    EditSetText(form_, kUnmarked, L"1");
    TypeOver(kUnmarked, "2");
    EXPECT_TRUE(dynamic_cast<CEditOpt*>(unmarked->GetEdit())->Changed());
    EXPECT_NE(Background(kUnmarked), kHighlight);
}

// Numbers typed as plain seconds become delay texts when the focus leaves, and the comparison with
// the program's text uses the rewritten form. So 90 becomes 1:30, which equals the program's text
// and is no change, while 100 becomes 1:40 and is one.
TEST_F(CustomEdits, DelayEditsWriteWhatLeavesThemAsADelayText) {
    auto held = NewCEditOpt(DurationKind::delay, true);
    ASSERT_TRUE(held->SubclassItem(kDelay, form_));
    auto* opt = dynamic_cast<CEditOpt*>(held->GetEdit());

    EditSetText(form_, kDelay, L"1:30");
    TypeOver(kDelay, "90");
    EXPECT_EQ(EditGetText(form_, kDelay), L"1:30");
    EXPECT_FALSE(opt->Changed());
    TypeOver(kDelay, "100");
    EXPECT_EQ(EditGetText(form_, kDelay), L"1:40");
    EXPECT_TRUE(opt->Changed());

    // The program's text is now "90", and leaving turns the edit's text into "1:30". The two
    // differ as texts, so the edit counts as changed although nobody typed and the duration is the
    // same.
    EditSetText(form_, kDelay, L"90");  // rewritten on leaving, typed or not
    ClickOn(*Item<DlgEdit>(kDelay));
    LeaveEdit(kDelay);
    EXPECT_EQ(EditGetText(form_, kDelay), L"1:30");
    EXPECT_TRUE(opt->Changed());
}

// A counter of 100 hours written as a delay would read "4 4:00:00", which the
// counter's own reading takes for 0.
TEST_F(CustomEdits, HourCountersKeepTheirHoursWhenTheFocusLeaves) {
    auto held = NewCEditOpt(DurationKind::hourCounter, true);
    ASSERT_TRUE(held->SubclassItem(kDelay, form_));
    auto* opt = dynamic_cast<CEditOpt*>(held->GetEdit());
    EditSetText(form_, kDelay, L"100:00:00");
    ClickOn(*Item<DlgEdit>(kDelay));
    LeaveEdit(kDelay);
    EXPECT_EQ(EditGetText(form_, kDelay), L"100:00:00");
    EXPECT_FALSE(opt->Changed());
    // 360090 seconds are 100 hours (360000) and 90 seconds, hence 100:01:30; reading that text
    // back must give the same number.
    TypeOver(kDelay, "360090");
    EXPECT_EQ(EditGetText(form_, kDelay), L"100:01:30");
    EXPECT_EQ(TextToHourCounter(EditGetText(form_, kDelay)), 360090u);

    // The dialog edits must keep to hours too. They use kValue because kDelay is still held by the
    // object above.
    std::vector<CEditFmt> counters(1, CEditFmt(DurationKind::hourCounter));
    ASSERT_TRUE(counters[0].SubclassDlgItem(kValue, form_));
    TypeOver(kValue, "360000");
    EXPECT_EQ(EditGetText(form_, kValue), L"100:00:00");
    TypeOver(kValue, "1 2:00:00");  // days belong to delays only
    EXPECT_EQ(EditGetText(form_, kValue), L"1 2:00:00");
}

TEST_F(CustomEdits, ADelayEditOfADialogRewritesOnlyWhatWasTyped) {
    // A CEditFmt made without a kind treats its text as a delay.
    std::vector<CEditFmt> edits(2);
    ASSERT_TRUE(edits[0].SubclassDlgItem(kDelay, form_));
    // Unlike the CEditOpt case above, a text set by the program stays as it is when the focus
    // merely passes through. Typed text is rewritten: 3700 seconds are 1 hour, 1 minute and 40
    // seconds.
    EditSetText(form_, kDelay, L"90");
    ClickOn(*Item<DlgEdit>(kDelay));
    LeaveEdit(kDelay);
    EXPECT_EQ(EditGetText(form_, kDelay), L"90");
    TypeOver(kDelay, "3700");
    EXPECT_EQ(EditGetText(form_, kDelay), L"1:01:40");
    TypeOver(kDelay, "abc");  // no delay: left for the dialog to refuse, not made a 0
    EXPECT_EQ(EditGetText(form_, kDelay), L"abc");

    // A copy is a new object: not attached, and not marked as typed in.
    ClickOn(*Item<DlgEdit>(kDelay));
    // The focus stays in the edit, so edits[0] still counts as typed in when it is copied. Had the
    // copy taken over that state, the 90 set below would turn into 1:30 on leaving.
    wxUIActionSimulator().Text("5");
    RunEventsUntil([&] { return EditGetText(form_, kDelay).ends_with(L"5"); });
    CEditFmt copy = edits[0];
    EXPECT_EQ(copy.GetWindow(), nullptr);
    EXPECT_EQ(edits[0].GetWindow(), Item<DlgEdit>(kDelay));
    ASSERT_TRUE(copy.SubclassDlgItem(kValue, form_));
    EditSetText(form_, kValue, L"90");
    ClickOn(*Item<DlgEdit>(kValue));
    LeaveEdit(kValue);
    EXPECT_EQ(EditGetText(form_, kValue), L"90");
}

// One edit has at most one object and one object at most one edit. A refused attempt changes
// nothing, so second can still be attached after three refusals, once the destruction of first has
// freed the edit.
TEST_F(CustomEdits, AnEditTakesOneObjectAndOnlyRealisedEditsTakeOne) {
    auto first = NewCEditOpt(std::nullopt, true);
    auto second = NewCEditOpt(std::nullopt, true);
    EXPECT_TRUE(first->SubclassItem(kValue, form_));
    EXPECT_FALSE(second->SubclassItem(kValue, form_));  // attached already
    EXPECT_FALSE(first->SubclassItem(kDelay, form_));   // this object is attached elsewhere
    EXPECT_FALSE(second->SubclassItem(kBox, form_));    // not an edit
    EXPECT_FALSE(second->SubclassItem(4242, form_));    // no such item
    first.reset();
    EXPECT_TRUE(second->SubclassItem(kValue, form_));   // free again
    EXPECT_EQ(second->GetEdit()->GetWindow(), Item<DlgEdit>(kValue));

    // The object outlives its window here and must report null rather than keep a pointer to a
    // destroyed control.
    form_->Destroy();  // the window goes first: the object is left unattached
    RunPendingEvents();
    EXPECT_EQ(second->GetEdit()->GetWindow(), nullptr);
    // A holder may also be empty, and then gives null.
    EXPECT_EQ(CEFIndPlain(nullptr).GetEdit(), nullptr);
}

TEST_F(CustomEdits, ARightClickShowsTheHostsEntriesAndReportsTheChosenOne) {
    auto held = NewCEditOpt(std::nullopt, true);
    ASSERT_TRUE(held->SubclassItem(kValue, form_));
    auto* opt = dynamic_cast<CEditOpt*>(held->GetEdit());
    hostItems_ = {{1, L"Receive this parameter"}};

    std::vector<std::pair<int, wxString>> shown;
    // The popup menu runs its own event loop until it is closed, so the keys have to be sent from
    // inside this handler; code after the right click would come too late. Down selects the first
    // entry and Return chooses it.
    Item<DlgEdit>(kValue)->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {  // the menu is up: choose its entry
        for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
            shown.emplace_back(item->GetId(), item->GetItemLabelText());
        EXPECT_EQ(event.GetMenu(), opt->LastMenu());
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
    });
    ClickOn(*Item<DlgEdit>(kValue), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(RunEventsUntil([&] { return asked_.size() == 2; }));
    // The menu id is 4000 plus the entry's number, so entry 1 appears as 4001. The host hears 0
    // when the menu is built and 1 when the entry is chosen.
    EXPECT_EQ(shown, (std::vector<std::pair<int, wxString>>{{4001, "Receive this parameter"}}));
    EXPECT_EQ(asked_, (std::vector<int>{0, 1}));
    EXPECT_EQ(askedBy_, opt);

    // Nothing to offer: no menu at all, so typing goes on in the edit.
    hostItems_.clear();
    asked_.clear();
    EditSetText(form_, kValue, L"5");
    // The host is still asked, but its empty list opens no menu and LastMenu() no longer returns
    // the earlier one. An open menu would swallow the keys below, and the text would not grow from
    // 5 to 51.
    ClickOn(*Item<DlgEdit>(kValue), wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(asked_, (std::vector<int>{0}));
    EXPECT_EQ(opt->LastMenu(), nullptr);
    wxUIActionSimulator keys;
    keys.Char(WXK_END);
    keys.Text("1");
    EXPECT_TRUE(RunEventsUntil([&] { return EditGetText(form_, kValue) == L"51"; }));
}

TEST_F(CustomEdits, OnlyMenuCommandsOfEntries1To1001ReachTheHost) {
    auto held = NewCEditOpt(std::nullopt, true);
    ASSERT_TRUE(held->SubclassItem(kValue, form_));
    bool frameHeard = false;
    frame_->Bind(wxEVT_MENU, [&](wxCommandEvent&) { frameHeard = true; });
    // Ids 4001 to 5001 map to entries 1 to 1001. Id 4000 would map to 0, the code that asks for
    // the entries, so it must not pass as a choice; 5002 and 32771 lie above the range.
    for (int id : {4000, 4001, 5001, 5002, 32771}) {
        wxCommandEvent command(wxEVT_MENU, id);
        Item<DlgEdit>(kValue)->ProcessWindowEvent(command);
    }
    EXPECT_EQ(asked_, (std::vector<int>{1, 1001}));
    // Command events normally climb to the parent windows. The edit keeps even the ids it does not
    // report, so none of them can trigger a command of the frame.
    EXPECT_FALSE(frameHeard);
}

TEST_F(CustomEdits, AHostThatDoesNotAnswerOrAnEditOutsideAFormFailsTheAssertion) {
    LogCapture logs;
    auto held = NewCEditOpt(std::nullopt, true);
    ASSERT_TRUE(held->SubclassItem(kValue, form_));
    CEdit* opt = held->GetEdit();
    // Returns the exception's text, or a fixed text that contains none of the expected messages,
    // so a call that does not throw fails the check instead of passing unnoticed.
    auto failure = [](auto call) -> std::string {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no exception";
    };
    // The host now refuses both requests: the one for entries and the report of a choice, here
    // entry 2 from id 4002.
    hostAnswers_ = false;
    EXPECT_NE(failure([&] { opt->OnContextMenu(); }).find("OnCmdMsg failure in DV::CEditOpt::OnRMouseDown."), std::string::npos);
    EXPECT_NE(failure([&] { opt->OnCommand(4002); }).find("OnCmdMsg failure in DV::CEditOpt::OnContextMenuCommand."),
              std::string::npos);
    // Moves the edit out of the form. hostAnswers_ is still false, yet the message is now the bad
    // cast, so the parent is checked before the host is asked.
    Item<DlgEdit>(kValue)->Reparent(host_);
    EXPECT_NE(failure([&] { opt->OnContextMenu(); }).find("Bad cast in DV::CEditOpt::OnRMouseDown."), std::string::npos);
    EXPECT_NE(failure([&] { opt->OnCommand(4002); }).find("Bad cast in DV::CEditOpt::OnContextMenuCommand."),
              std::string::npos);
    // The failure is written to the error log as well as thrown.
    EXPECT_NE(logs.Error().find("Assertion failed: Bad cast in DV::CEditOpt::OnRMouseDown."), std::string::npos);
}

}  // namespace
}  // namespace Dravenco
