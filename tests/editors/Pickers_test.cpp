// The pickers, the free-PDU prompt and "Global Options" on the demo plant,
// worked with clicks and typing.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "core/Dictionary.h"
#include "ui/DlgControls.h"
#include "ui/MessageBox.h"
#include "editors/FromToPick.h"
#include "editors/GlobalOptions.h"
#include "editors/Pickers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/Screenshot.h"

namespace Dravenco {
namespace {

using namespace Testing;

enum { kPickerOk = 1, kPickerCancel = 2, kSubBox = 1137, kInstrCombo = 1000, kSubCombo = 1136, kTypeCombo = 1010,
       kCommandCombo = 1134, kBlackout = 1211, kPduText = 1402 };

// The id must belong to a combo box, as the result of the cast is dereferenced directly.
wxComboBox& ComboAt(wxWindow& dialog, int id) { return *dynamic_cast<wxComboBox*>(DlgItem(&dialog, id)); }

// Setting a selection from code raises no event in wxWidgets, so the event a user's choice would
// cause is built and sent by hand. Without it the dialog would not react to the new entry.
void Choose(wxWindow& dialog, int id, int entry) {
    wxComboBox& combo = ComboAt(dialog, id);
    combo.SetSelection(entry);
    wxCommandEvent chosen(wxEVT_COMBOBOX, id);
    chosen.SetEventObject(&combo);
    chosen.SetInt(entry);
    combo.ProcessWindowEvent(chosen);
    RunPendingEvents();
}


// The texts in the order the list shows them, so that tests can check sorting as well as number.
std::vector<std::wstring> Entries(wxWindow& dialog, int id) {
    std::vector<std::wstring> entries;
    for (const wxString& text : ComboAt(dialog, id).GetStrings()) entries.push_back(text.ToStdWstring());
    return entries;
}

using PickersOnScreen = OptionDialogsOnScreen;

// Opens the picker three times: with the box ticked but no Modbus instrument chosen, with one
// chosen, and cancelled.
TEST_F(PickersOnScreen, InstrumentPickerListsByAddressAndNeedsTheSubInstrumentWhenTicked) {
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "pick-instrument");
        EXPECT_EQ(dialog.GetTitle().ToStdWstring(), Translate(L"CTW_ID_PLEASE_SEL_AN_INSTR"));
        EXPECT_TRUE(DlgItem(&dialog, kSubBox)->IsShown());
        ASSERT_TRUE(DlgItem(&dialog, 32868));
        // The item 32868 appears together with the list of Modbus instruments, once a node that
        // has some is chosen.
        EXPECT_FALSE(DlgItem(&dialog, 32868)->IsShown());
        const auto nodes = Entries(dialog, kInstrCombo);
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_EQ(nodes[0].substr(0, 2), L"3 ");
        Click(dialog, kSubBox);
        EXPECT_EQ(Entries(dialog, kInstrCombo).size(), 3u);  // Edit lists every present node
        Choose(dialog, kInstrCombo, 1);  // 7, with two Modbus instruments
        EXPECT_EQ(EditGetText(&dialog, 1138), L"7");
        EXPECT_TRUE(DlgItem(&dialog, kSubCombo)->IsShown());
        EXPECT_TRUE(DlgItem(&dialog, 32868)->IsShown());
        EXPECT_EQ(Entries(dialog, kSubCombo).size(), 2u);
        Click(dialog, kPickerOk);
    });
    // Node 7 and the ticked box are reported, but the third field is false: with the box ticked, a
    // node alone is no complete choice.
    EXPECT_EQ(PickInstrument(*plant_, nmlExisting, 2), (InstrPickResult{7, 0, false, true}));

    WhileModal([&](wxDialog& dialog) {
        Click(dialog, kSubBox);
        Choose(dialog, kInstrCombo, 1);
        Choose(dialog, kSubCombo, 1);
        EXPECT_EQ(EditGetText(&dialog, 1139), L"5");
        Click(dialog, kPickerOk);
    });
    // The second entry of the lower list is the Modbus instrument 5, and now the choice counts as
    // complete.
    EXPECT_EQ(PickInstrument(*plant_, nmlExisting, 2), (InstrPickResult{7, 5, true, true}));

    WhileModal([&](wxDialog& dialog) { Click(dialog, kPickerCancel); });
    // Cancel gives a default-constructed result, whatever the dialog showed.
    EXPECT_EQ(PickInstrument(*plant_, nmlExisting, 2), InstrPickResult{});
}

TEST_F(PickersOnScreen, WithoutModbusInstrumentsTheBoxIsHidden) {
    InsMBNet empty;
    // Empties the net below node 7, after which the box has nothing to offer and stays hidden.
    // Every test has its own plant, so the change goes no further.
    plant_->GetPresent(7).SubMBNet() = empty;
    WhileModal([&](wxDialog& dialog) {
        EXPECT_FALSE(DlgItem(&dialog, kSubBox)->IsShown());
        Choose(dialog, kInstrCombo, 2);
        Click(dialog, kPickerOk);
    });
    // The third entry is node 9. Without the box ticked, the node by itself is a complete choice.
    EXPECT_EQ(PickInstrument(*plant_, nmlExisting, 2), (InstrPickResult{9, 0, true, false}));
}

TEST_F(PickersOnScreen, TypePickerTakesOnlyANameOfTheList) {
    const std::vector<std::wstring> names{L"KC10", L"KC20"};
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "pick-type");
        EXPECT_EQ(Entries(dialog, kTypeCombo), names);
        // The combo box accepts free typing, so a name outside the list can be entered; OK then
        // yields the empty string, not the typed text.
        TypeInto(dialog, kTypeCombo, "KC99");
        Click(dialog, kPickerOk);
    });
    EXPECT_EQ(PickInstrType(names), L"");
    WhileModal([&](wxDialog& dialog) {
        Choose(dialog, kTypeCombo, 1);
        Click(dialog, kPickerOk);
    });
    EXPECT_EQ(PickInstrType(names), L"KC20");
}

// Picks the first command twice and answers the question with yes, then with no. Only yes gives a
// command; no gives null, as if nothing had been picked.
TEST_F(PickersOnScreen, CommandIsSentOnlyAfterYes) {
    const Node& room = plant_->GetPresent(3);
    ASSERT_FALSE(room.NodeInstr().GetIC().empty());
    std::wstring chosen;
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "pick-command");
        const auto labels = Entries(dialog, kCommandCombo);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels[0][0], L'C');
        // A label starts with C and two more characters, followed by the separator at positions 3
        // to 5 and the rest of the text.
        EXPECT_EQ(labels[0].substr(3, 3), L" - ");
        chosen = labels[0];
        Choose(dialog, kCommandCombo, 0);
        Click(dialog, kPickerOk);
    });
    // The answer is set before the call, because the question comes up inside it, after the
    // picker.
    prompts_.answer = Answer::yes;
    const InstrCommandPure* command = PickAndConfirmCommand(room);
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(prompts_.questions.size(), 1u);
    // The question has three parts on separate lines: the prompt, the label exactly as it was
    // listed, and the long text of the command.
    EXPECT_EQ(prompts_.questions[0],
              Translate(L"CTW_ID_PLEASE_CONFIRM_FOLLOWING_COMMAND") + L"\n" + chosen + L"\n" + command->LngText());

    WhileModal([&](wxDialog& dialog) {
        Choose(dialog, kCommandCombo, 0);
        Click(dialog, kPickerOk);
    });
    prompts_.answer = Answer::no;
    EXPECT_EQ(PickAndConfirmCommand(room), nullptr);
}

TEST_F(PickersOnScreen, PduIsConfirmedSpacedAndTooLongIsRefusedUnasked) {
    prompts_.answer = Answer::yes;
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "ask-pdu");
        EXPECT_EQ(dialog.GetTitle().ToStdWstring(), Translate(L"CTW_ID_PLEASE_INPUT_PDU"));
        // Spaces between the digits do not matter: these twelve digits make the six bytes 01 03 00
        // 00 00 0A, and the question shows them again in evenly spaced pairs.
        TypeInto(dialog, kPduText, "0103 0000 000A");
        Click(dialog, kPickerOk);
    });
    PDUPick pick = AskPDU();
    EXPECT_TRUE(pick.ok);
    EXPECT_EQ(pick.pdu, (VUC{1, 3, 0, 0, 0, 0x0A}));
    ASSERT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(prompts_.questions[0], Translate(L"CTW_ID_PLEASE_CONFIRM_PDU") + L"\n01 03 00 00 00 0A");

    WhileModal([&](wxDialog& dialog) {
        // Thirty digits make 15 bytes, which is too long. The count of questions stays at 1 below,
        // so the refusal comes before any confirmation.
        TypeInto(dialog, kPduText, "010203040506070809101112131415");
        Click(dialog, kPickerOk);
    });
    EXPECT_FALSE(AskPDU().ok);
    EXPECT_EQ(prompts_.questions.size(), 1u);

    WhileModal([&](wxDialog& dialog) { Click(dialog, kPickerCancel); });
    // The earlier pick is overwritten on purpose: after Cancel its bytes must be gone too.
    pick = AskPDU();
    EXPECT_FALSE(pick.ok);
    EXPECT_TRUE(pick.pdu.empty());
}

TEST_F(PickersOnScreen, GlobalOptionsRefuseABlackoutBeyondItsRange) {
    NetOpt options;
    const NetOpt before = options;
    // OK with nothing edited must write back the same values; the fields are compared one by one,
    // including each broadcast entry.
    WhileModal([&](wxDialog& dialog) { Click(dialog, kPickerOk); });
    EXPECT_TRUE(RunInstrEditGlobal(options));
    EXPECT_EQ(options.intNetAlarm_.Ref(), before.intNetAlarm_.Ref());
    EXPECT_EQ(options.onNetAlarm_.Ref(), before.onNetAlarm_.Ref());
    for (int i = 0; i < nBroadcast; ++i) {
        EXPECT_EQ(options.periodicBroadcastEn_[i].Ref(), before.periodicBroadcastEn_[i].Ref());
        EXPECT_EQ(options.periodicBroadcastInt_[i].Ref(), before.periodicBroadcastInt_[i].Ref());
        EXPECT_EQ(options.periodicBroadcastAddr_[i].Ref(), before.periodicBroadcastAddr_[i].Ref());
    }

    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "global-options");
        EXPECT_EQ(dialog.GetTitle().ToStdWstring(), Translate(L"CTW_ID_GLOBAL_OPTIONS"));
        // One above the greatest value accepted: 12345679 brings one message and keeps the dialog
        // open, while 12345678 passes in the same dialog.
        TypeInto(dialog, kBlackout, "12345679");
        Click(dialog, kPickerOk);
        EXPECT_EQ(messages_.size(), 1u);
        EXPECT_TRUE(dialog.IsModal());
        TypeInto(dialog, kBlackout, "12345678");
        Click(dialog, kPickerOk);
    });
    EXPECT_TRUE(RunInstrEditGlobal(options));
    EXPECT_EQ(options.intNetAlarm_.Ref(), 12345678);

    WhileModal([&](wxDialog& dialog) {
        TypeInto(dialog, kBlackout, "5");
        Click(dialog, kPickerCancel);
    });
    EXPECT_FALSE(RunInstrEditGlobal(options));
    // The 5 typed before Cancel is dropped, and the value from the previous round remains.
    EXPECT_EQ(options.intNetAlarm_.Ref(), 12345678);
}

TEST_F(PickersOnScreen, TimeRangeProposesTheLastWeekAndRefusesAStartAfterTheEnd) {
    // Read before the dialog opens, so that the proposed end can be compared with the time of
    // opening.
    const time_t opened = wxDateTime::Now().GetTicks();
    time_t from = 0, to = 0;
    bool periodic = false;
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "from-to");
        EXPECT_EQ(dialog.GetTitle().ToStdWstring(), Translate(L"CTW_ID_FROM_TO"));
        ASSERT_TRUE(DlgItem(&dialog, 32850));
        EXPECT_TRUE(DlgItem(&dialog, 32850)->IsShown());
        // The start lies one day after the end. OK must give a message and keep the dialog open,
        // and after Cancel the caller's times are still untouched.
        TypeInto(dialog, 1301, "2026-03-02 14:30:00");
        TypeInto(dialog, 1302, "2026-03-01 14:30:00");
        Click(dialog, kPickerOk);
        EXPECT_EQ(messages_.size(), 1u);
        EXPECT_TRUE(dialog.IsModal());
        Click(dialog, kPickerCancel);
    });
    EXPECT_FALSE(PickFromTo(&from, &to, &periodic));
    EXPECT_EQ(from, 0);

    WhileModal([&](wxDialog& dialog) {
        ClickOn(*DlgItem(&dialog, 32850));
        Click(dialog, kPickerOk);
    });
    EXPECT_TRUE(PickFromTo(&from, &to, &periodic));
    EXPECT_TRUE(periodic);
    // The proposed end may be at most five seconds later than the time noted at the start, which
    // leaves room for the dialogs in between.
    EXPECT_LE(to - opened, 5);
    const wxDateTime end(to), start(from);
    // The proposal is a week to the second: the same time of day, seven days apart.
    EXPECT_EQ(start.Format("%H:%M:%S"), end.Format("%H:%M:%S"));
    EXPECT_EQ((end - start).GetDays(), 7);

    WhileModal([&](wxDialog& dialog) {
        // A caller that passes null for the periodic flag has no use for the box, so it is hidden.
        EXPECT_FALSE(DlgItem(&dialog, 32850)->IsShown());
        Click(dialog, kPickerOk);
    });
    EXPECT_TRUE(PickFromTo(&from, &to, nullptr));
}

}  // namespace
}  // namespace Dravenco
