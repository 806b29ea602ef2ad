// "Edit Instrument" and "Modbus Options" on the demo plant, worked as the
// operator works them: typing, clicks on the buttons, the focus leaving a
// copy link.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <mutex>
#include <thread>

#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "ui/DlgControls.h"
#include "ui/MessageBox.h"
#include "ui/OleDates.h"
#include "editors/DlgMBModbus.h"
#include "editors/InstrEdit.h"
#include "editors/MorePageLayout.h"
#include "tests/app/gui/BoxPictures.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/Screenshot.h"

namespace Dravenco {
namespace {

using namespace Testing;

// Works the instrument editor and the Modbus options through their real controls and checks what
// reaches the nodes and meters of the demo plant. A test queues its work with WhileModal and then
// calls EditInstrAt, EditInsMBAt or RunDlgMBModbus, which runs the dialog and tells whether it was
// confirmed; the stored options and states are compared afterwards. A dialog opened from another
// one needs WhileModalOver, called before the click that opens it. Refusals are counted in
// messages_, which adds up over a test unless it is cleared. The numbers below must match the
// control ids, and OK and Cancel share theirs in both dialogs.
enum {
    kOk = 1, kCancel = 2, kDefault = 1117, kMore = 1119, kModbus = 1144, kName = 1100, kAddress = 1105,
    kCopyBas = 1140, kCopyAdv = 1132, kCopySub = 1142, kXs = 1103, kYs = 1125, kGs = 1107, kHs = 1128,
    kVs = 1110, kPs = 1113, kLostLink = 1115, kXn = 1104, kXr = 1102, kOnLinkAlarm = 1116,
    kParity = 1328, kRetries = 1332, kLittleEndian = 1322, kModbusDefault = 1335, kYn = 1126, kGn = 1108,
};

// Throws with the id instead of returning null, so a control that is missing or is no text field
// is named at once.
wxTextCtrl& TextAt(wxWindow& dialog, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(DlgItem(&dialog, id));
    if (!edit) throw std::runtime_error("no edit " + std::to_string(id));
    return *edit;
}


// Gives the tests short access to the two instruments they edit most and the lock that the editors
// take.
class InstrEditOnScreen : public OptionDialogsOnScreen {
protected:
    // Looked up anew on each call, so a test sees the node as it is stored now, not a copy from
    // before the dialog.
    Node& Room() { return plant_->GetPresent(3); }
    // Meter 5 in the Modbus sub-network below node 7, which EditInsMBAt addresses as the pair 7,
    // 5.
    MBNd& Meter() { return plant_->GetPresent(7).SubMBNet().GetPresent(5); }

    // Stands for the network lock shared with the polling workers. Being recursive, it does not
    // block a thread that already holds it and locks it again.
    std::recursive_mutex netLock_;
};

TEST_F(InstrEditOnScreen, SecondsTextsAndDaysAreConvertedOnOk) {
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "edit-instrument");
        EXPECT_EQ(dialog.GetTitle().ToStdWstring(), Translate(L"CTW_ID_EDINSTR_CAPTION"));
        EXPECT_EQ(EditGetText(&dialog, kAddress), L"3");
        EXPECT_EQ(EditGetText(&dialog, kName), L"Cold room 1");
        EXPECT_FALSE(DlgItem(&dialog, kModbus)->IsShown());
        EXPECT_EQ(EditGetText(&dialog, kOk), Translate(L"CTW_OK"));
        // A time text is taken even where delays are shown as seconds: 1:30 is 90.
        TypeInto(dialog, kXs, "1:30");
        // Too large a delay is not refused but cut to the maximum: 20000000 is stored as 16777215,
        // which is 2^24 - 1.
        TypeInto(dialog, kYs, "20000000");
        // The print interval is typed in days and stored in seconds: 1.5 * 86400 = 129600.
        TypeInto(dialog, kPs, "1.5");
        TypeInto(dialog, kXn, "2026-03-01 14:30:00");
        Click(dialog, kOk);
    });
    // The second of the three flags chooses how delays are shown: false gives seconds, true gives
    // time texts such as 1:00:00 for 3600.
    EXPECT_TRUE(EditInstrAt(*plant_, netLock_, 3, true, false, true));
    EXPECT_EQ(Room().NOpt().xs_.Ref(), 90);
    EXPECT_EQ(Room().NOpt().ys_.Ref(), 16777215);
    EXPECT_EQ(Room().NOpt().ps_.Ref(), 129600);
    std::tm local{};
    // A tm counts years from 1900 and months from 0, so 126 and 2 stand for March 2026.
    local.tm_year = 126, local.tm_mon = 2, local.tm_mday = 1, local.tm_hour = 14, local.tm_min = 30;
    // A negative value lets mktime find out whether summer time applies. The expected time is thus
    // built in the local zone and the test does not depend on where it runs.
    local.tm_isdst = -1;
    EXPECT_EQ(Room().NSt().xn_.Ref(), std::mktime(&local));
}

TEST_F(InstrEditOnScreen, DelaysShownAsTimeTextAndBadEntriesKeepTheDialogOpen) {
    // Shown as time text: what is typed is written again as time text when the
    // focus leaves, and reads back as the same seconds; a text that is no delay
    // stays as typed, so that OK refuses it rather than store a 0.
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(EditGetText(&dialog, kLostLink), L"1:00:00");
        TypeInto(dialog, kXs, "abc");
        // The click is there to move the focus out of the delay field, which is what triggers the
        // rewriting.
        ClickOn(TextAt(dialog, kName));
        EXPECT_EQ(EditGetText(&dialog, kXs), L"abc");
        Click(dialog, kOk);
        // A failing ASSERT leaves only this lambda. WhileModal then finds the dialog still open,
        // reports it and cancels it, so the test does not hang.
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_NE(messages_[0].find(L"\"abc\" is no delay"), std::wstring::npos) << messages_[0];
        EXPECT_TRUE(dialog.IsModal());
        TypeInto(dialog, kXs, "90");
        TypeInto(dialog, kYs, "1:30");
        TypeInto(dialog, kGs, "90000");
        ClickOn(TextAt(dialog, kName));
        EXPECT_EQ(EditGetText(&dialog, kXs), L"1:30");
        EXPECT_EQ(EditGetText(&dialog, kYs), L"1:30");
        // 90000 seconds are one day (86400) and one hour (3600), written as the day count, a blank
        // and the time.
        EXPECT_EQ(EditGetText(&dialog, kGs), L"1 1:00:00");
        Click(dialog, kOk);
    });
    EXPECT_TRUE(EditInstrAt(*plant_, netLock_, 3, true, true, true));
    EXPECT_EQ(Room().NOpt().xs_.Ref(), 90);
    EXPECT_EQ(Room().NOpt().ys_.Ref(), 90);
    EXPECT_EQ(Room().NOpt().gs_.Ref(), 90000);
    // The lost link delay was not typed in: its shown text 1:00:00 has to read back as the same
    // 3600 seconds.
    EXPECT_EQ(Room().NOpt().lostLinkDelay_.Ref(), 3600);
    // The second half counts its refusals from one again.
    messages_.clear();

    const NodeOpt before = Room().NOpt();
    // Typed as seconds: with time texts shown, the edit itself rewrites what
    // was typed when the focus leaves.
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(EditGetText(&dialog, kLostLink), L"3600");
        TypeInto(dialog, kXs, "abc");
        Click(dialog, kOk);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_NE(messages_[0].find(L"\"abc\" is no delay"), std::wstring::npos) << messages_[0];
        EXPECT_TRUE(dialog.IsModal());
        TypeInto(dialog, kXs, "0");  // a delay of 0 stays allowed
        // 0.00001 days are 0.864 seconds, less than one whole second, so the interval is refused.
        // As the 0 in the delay field is allowed, this field alone causes the second message.
        TypeInto(dialog, kPs, "0.00001");
        Click(dialog, kOk);
        ASSERT_EQ(messages_.size(), 2u);
        EXPECT_TRUE(dialog.IsModal());
        Click(dialog, kCancel);
    });
    EXPECT_FALSE(EditInstrAt(*plant_, netLock_, 3, true, false, true));
    // Cancel after two refusals must leave no trace, not even of the entries that were valid.
    EXPECT_EQ(Room().NOpt(), before);
}

TEST_F(InstrEditOnScreen, CopiedSubNetworkLocksEverythingButTheDueTimes) {
    NodeOpt links = Room().NOpt();
    links.cpySubFrm_ = 7;  // node 3 takes node 7's Modbus instruments
    Room().NOpt(links);
    // Read through node 7, the owner of the instruments, and compared at the end through node 3,
    // which reaches the same ones by its link.
    const MBNdOpt before = plant_->GetPresent(7).SubMBNet().GetPresent(5).NOpt();
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "edit-instrument-modbus-locked");
        EXPECT_EQ(EditGetText(&dialog, kAddress), L"5");
        // The copy links are locked as well, because the options belong to the instrument they are
        // copied from.
        for (int id : {kName, kCopyBas, kCopyAdv, kCopySub, kXs, kYs, kGs, kHs, kVs, kPs, kLostLink})
            EXPECT_FALSE(TextAt(dialog, id).IsEditable()) << id;
        EXPECT_TRUE(TextAt(dialog, kXn).IsEditable());
        for (int id : {kXr, kOnLinkAlarm, kModbus, kMore}) EXPECT_FALSE(DlgItem(&dialog, id)->IsEnabled()) << id;
        EXPECT_TRUE(DlgItem(&dialog, kModbus)->IsShown());
        Click(dialog, kCancel);
    });
    EXPECT_FALSE(EditInsMBAt(*plant_, netLock_, 3, 5, true, true, true));
    EXPECT_EQ(plant_->GetPresent(3).SubMBNet().GetPresent(5).NOpt(), before);
}

// Covers a missing node, a meter below a missing node, and a missing meter below node 7, which is
// there. No dialog work is queued, so a dialog opened by mistake would wait for someone to close
// it.
TEST_F(InstrEditOnScreen, AbsentInstrumentsShowNothing) {
    EXPECT_FALSE(EditInstrAt(*plant_, netLock_, 4, true, true, true));
    EXPECT_FALSE(EditInsMBAt(*plant_, netLock_, 4, 1, true, true, true));
    EXPECT_FALSE(EditInsMBAt(*plant_, netLock_, 7, 2, true, true, true));
    EXPECT_EQ(ShownModalDialog(), nullptr);
}

TEST_F(InstrEditOnScreen, BasicLinkTypedInLocksThePeriodsWhenTheFocusLeaves) {
    WhileModal([&](wxDialog& dialog) {
        EXPECT_TRUE(TextAt(dialog, kXs).IsEditable());
        // A link number other than 0 means that the basic options come from that instrument, so
        // the fields they fill are no longer this one's to edit.
        TypeInto(dialog, kCopyBas, "9");
        ClickOn(TextAt(dialog, kName));
        // The lock follows the loss of focus through events, so it is waited for rather than
        // expected right after the click.
        EXPECT_TRUE(RunEventsUntil([&] { return !TextAt(dialog, kXs).IsEditable(); }));
        EXPECT_FALSE(DlgItem(&dialog, kXr)->IsEnabled());
        // Default clears the link, but the lock stays until the focus leaves it again.
        Click(dialog, kDefault);
        EXPECT_EQ(EditGetText(&dialog, kCopyBas), L"0");
        EXPECT_FALSE(TextAt(dialog, kXs).IsEditable());
        // The focus has to enter the link field before it can leave it: the click on Default had
        // already taken it away, and only leaving the field evaluates the link again.
        ClickOn(TextAt(dialog, kCopyBas));
        ClickOn(TextAt(dialog, kName));
        EXPECT_TRUE(RunEventsUntil([&] { return TextAt(dialog, kXs).IsEditable(); }));
        Click(dialog, kOk);
    });
    EXPECT_TRUE(EditInstrAt(*plant_, netLock_, 3, true, true, true));
    // Default resets every option except the name, so the stored options equal a newly made
    // NodeOpt that has only its name set.
    NodeOpt fresh;
    fresh.nm_ = L"Cold room 1";
    EXPECT_EQ(Room().NOpt(), fresh);
    EXPECT_EQ(Room().NSt().xn_.Ref(), 0);
}

TEST_F(InstrEditOnScreen, ModbusOptionsStartFromTheStoredOnesAndCancelKeepsEverything) {
    const MBNdOpt before = Meter().NOpt();
    // Taken before the dialog opens, as the value the Modbus options must show both times.
    const std::wstring storedRetries = std::to_wstring(before.ntwOpt_.retries_);
    WhileModal([&](wxDialog& edit) {
        // Pressing Default in the outer dialog first shows that the Modbus options do not start
        // from it: the stored retries are still expected below.
        Click(edit, kDefault);
        // Set up before the click on the Modbus button, because that click runs the inner dialog
        // and returns only after it has closed.
        WhileModalOver(edit, [&](wxDialog& modbus) {
            SaveScreenshot(modbus, "modbus-options");
            EXPECT_EQ(modbus.GetTitle().ToStdWstring(), Translate(L"CTW_ID_MOP_CAPTION"));
            EXPECT_EQ(EditGetText(&modbus, kRetries), storedRetries);
            TypeInto(modbus, kRetries, "256");
            Click(modbus, kOk);
            EXPECT_EQ(messages_.size(), 1u);
            EXPECT_TRUE(modbus.IsModal());
            TypeInto(modbus, kRetries, "9");
            // 9 retries are accepted, so the second message comes from the parity: 3 is refused
            // and 2 is taken.
            TypeInto(modbus, kParity, "3");
            Click(modbus, kOk);
            EXPECT_EQ(messages_.size(), 2u);
            EXPECT_TRUE(modbus.IsModal());
            TypeInto(modbus, kParity, "2");
            Click(modbus, kOk);
        });
        Click(edit, kModbus);
        WhileModalOver(edit, [&](wxDialog& modbus) {
            EXPECT_EQ(EditGetText(&modbus, kRetries), storedRetries);  // not the 9 chosen before
            Click(modbus, kModbusDefault);
            Click(modbus, kCancel);
        });
        Click(edit, kModbus);
        // The inner OK has confirmed 9 retries and parity 2, but they reach the meter only with
        // the outer OK, which is not given here.
        Click(edit, kCancel);
    });
    EXPECT_FALSE(EditInsMBAt(*plant_, netLock_, 7, 5, true, true, true));
    EXPECT_EQ(Meter().NOpt(), before);
}

// What More changes lives in the dialog's copies until the dialog's own OK.
TEST_F(InstrEditOnScreen, MoreChangesReachTheInstrumentOnlyThroughOk) {
    std::vector<InstrParOptSt> st = Room().StOpt();
    // An own text in the first entry marks the stored state, so that a reset to the catalogue text
    // can be seen.
    st[0] = {L"mine", true};
    Room().StOpt(st);
    const std::wstring catalogueText = Room().NodeInstr().GetIP()[0]->StText();
    // If both texts were equal, the comparisons below would hold whatever the dialog did.
    ASSERT_NE(catalogueText, L"mine");
    // Cancel has to come first: the round with OK replaces "mine", and the Cancel round needs it
    // still stored.
    for (const int ending : {kCancel, kOk}) {
        SCOPED_TRACE(ending);
        WhileModal([&](wxDialog& edit) {
            WhileModalOver(edit, [&](wxDialog& more) {
                Click(more, moreDefault);
                Click(more, moreOK);
            });
            Click(edit, kMore);
            // Closing the inner dialog must not end the outer one, which still has to decide about
            // the changes.
            EXPECT_TRUE(edit.IsModal());
            Click(edit, ending);
        });
        EXPECT_EQ(EditInstrAt(*plant_, netLock_, 3, true, false, true), ending == kOk);
        EXPECT_EQ(Room().StOpt()[0].stTextOpt_, ending == kOk ? catalogueText : L"mine");
    }
}

// The workers poll while the dialog is open: what they store (link state,
// alarm memory, a due time moved on) is kept by OK, which writes back only
// what the dialog edits, and waits for the network lock to do it.
TEST_F(InstrEditOnScreen, OkKeepsWhatTheWorkersStoredWhileTheDialogWasOpen) {
    // Two different times, so that the checks can tell the worker's due time from the one typed by
    // the operator.
    const time_t movedOn = 1900000000, typed = 1800000000;
    WhileModal([&](wxDialog& dialog) {
        std::thread worker([&] {
            // If the editor held the network lock while its dialog is open, this would wait for
            // ever, and the join on the GUI thread with it.
            const std::lock_guard lock(netLock_);
            // The whole state is read, changed and written back under the lock, so fields not
            // named here keep their values.
            NodeSt st = Room().NSt();
            st.link_ = InstrLinkStates::lost_link;
            st.previousAlarm_ = 5;
            st.wasLinkAlarm_ = true;
            st.xn_ = movedOn;
            Room().NSt(st);
            MBNdSt meter = Meter().NSt();
            meter.link_ = InsMBLinkStates::m_lost_link;
            meter.wasLinkAlarm_ = true;
            Meter().NSt(meter);
        });
        // Joined before anything is typed, so the worker's values are certainly stored before OK
        // writes.
        worker.join();
        TypeInto(dialog, kName, "Cold room one");
        EditSetText(&dialog, kYn, EditGetText(&dialog, kYn));  // retyped as it was: not changed
        // With a blank as separator the time is written as in 2026-03-01 14:30:00, the form the
        // due time fields read.
        EditSetText(&dialog, kGn, ToOleDateTime(typed).FormatISOCombined(' ').ToStdWstring());
        Click(dialog, kOk);
    });
    // Read after the work is queued but before the dialog runs, so it is the due time from before
    // the edit.
    const time_t yn = Room().NSt().yn_.Ref();
    EXPECT_TRUE(EditInstrAt(*plant_, netLock_, 3, true, false, true));
    EXPECT_EQ(Room().NOpt().nm_.Ref(), L"Cold room one");
    EXPECT_EQ(Room().NSt().link_, InstrLinkStates::lost_link);
    EXPECT_EQ(Room().NSt().previousAlarm_.Ref(), 5);
    EXPECT_TRUE(Room().NSt().wasLinkAlarm_.Ref());  // a link alarm sent is not sent again
    // This due time was not edited, so OK must not put back the older one that the dialog was
    // opened with.
    EXPECT_EQ(Room().NSt().xn_.Ref(), movedOn);
    EXPECT_EQ(Room().NSt().yn_.Ref(), yn);
    EXPECT_EQ(Room().NSt().gn_.Ref(), typed);  // the due time the operator typed

    WhileModal([&](wxDialog& dialog) {
        std::thread worker([&] {
            const std::lock_guard lock(netLock_);
            MBNdSt meter = Meter().NSt();
            meter.link_ = InsMBLinkStates::m_yes_link;
            meter.previousAlarm_ = 3;
            Meter().NSt(meter);
        });
        worker.join();
        TypeInto(dialog, kName, "Meter one");
        Click(dialog, kOk);
    });
    EXPECT_TRUE(EditInsMBAt(*plant_, netLock_, 7, 5, true, false, true));
    EXPECT_EQ(Meter().NOpt().nm_.Ref(), L"Meter one");
    EXPECT_EQ(Meter().NSt().link_, InsMBLinkStates::m_yes_link);
    EXPECT_EQ(Meter().NSt().previousAlarm_.Ref(), 3);
    // Set by the worker in the first half and not touched by the second one, so it must have
    // survived the renaming of the meter.
    EXPECT_TRUE(Meter().NSt().wasLinkAlarm_.Ref());
}

// Values the file format allows but the dialog would not take typed (a print
// interval of 0, as older files hold it, or a negative delay a script set)
// are shown as they are and kept: a rename is confirmed, also where a copy
// link makes the fields read-only. What the operator changes is still checked.
TEST_F(InstrEditOnScreen, StoredValuesTheFormatAllowsNeverLockTheDialog) {
    NodeOpt stored = Room().NOpt();
    stored.ps_ = 0;
    stored.lostLinkDelay_ = -5;
    // Above the 16777215 to which a typed delay is cut. As it is not retyped, it has to come back
    // uncut.
    stored.xs_ = 20000000;
    Room().NOpt(stored);
    NodeOpt linked = plant_->GetPresent(9).NOpt();
    // Node 9 takes its basic options from node 3, so its dialog shows the values above in fields
    // that cannot be edited.
    linked.cpyBasFrm_ = 3;
    plant_->GetPresent(9).NOpt(linked);

    // Run with seconds and with time texts, since in the second form the values pass through
    // another conversion on their way to the edit and back.
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText);
        WhileModal([&](wxDialog& dialog) {
            EXPECT_EQ(EditGetText(&dialog, kPs), L"0");
            EXPECT_EQ(EditGetText(&dialog, kLostLink), L"-5");
            // The name differs in each round, so the second round really has a change to store.
            TypeInto(dialog, kName, asText ? "Room A" : "Room B");
            Click(dialog, kOk);
            EXPECT_FALSE(dialog.IsModal());
        });
        EXPECT_TRUE(EditInstrAt(*plant_, netLock_, 3, true, asText, true));
        EXPECT_EQ(Room().NOpt().ps_.Ref(), 0);
        EXPECT_EQ(Room().NOpt().lostLinkDelay_.Ref(), -5);
        EXPECT_EQ(Room().NOpt().xs_.Ref(), 20000000);

        WhileModal([&](wxDialog& dialog) {
            EXPECT_FALSE(TextAt(dialog, kPs).IsEditable());
            EXPECT_EQ(EditGetText(&dialog, kPs), L"0");
            TypeInto(dialog, kName, asText ? "Machines A" : "Machines B");
            Click(dialog, kOk);
            EXPECT_FALSE(dialog.IsModal());
        });
        EXPECT_TRUE(EditInstrAt(*plant_, netLock_, 9, true, asText, true));
        EXPECT_EQ(plant_->GetPresent(9).NOpt().nm_.Ref(), asText ? L"Machines A" : L"Machines B");
        EXPECT_EQ(plant_->GetPresent(9).NOpt().ps_.Ref(), 0);
    }
    // Eight checks of out-of-range values went through the four dialogs above, and none may have
    // raised a message.
    EXPECT_TRUE(messages_.empty());

    // What the operator types is checked, the field named; a text typed back
    // as it was shown is the stored value, kept.
    WhileModal([&](wxDialog& dialog) {
        TypeInto(dialog, kPs, "0,5");
        // The field was changed and then set back to the text first shown, so the stored 0 counts
        // as kept, though a newly entered 0 is refused.
        TypeInto(dialog, kPs, "0");
        // -5 is stored and would be kept; -6 is a new entry and gets the normal check, which gives
        // the single message.
        TypeInto(dialog, kLostLink, "-6");
        Click(dialog, kOk);
        EXPECT_TRUE(dialog.IsModal());
        Click(dialog, kCancel);
    });
    EXPECT_FALSE(EditInstrAt(*plant_, netLock_, 3, true, false, true));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], Translate(L"CTW_ID_EDINSTR_LOST_LINK_TO") + L": " +
                                Translate(L"CTW_DX_Not_delay", {L"-6"}));
}

// A comma is the decimal point of the print interval; every refusal names
// its field, the task columns' fields with their column.
TEST_F(InstrEditOnScreen, ACommaIsTheDecimalPointAndRefusalsNameTheirField) {
    WhileModal([&](wxDialog& dialog) {
        TypeInto(dialog, kPs, "1,5");
        // The same text is valid in one field and not in the other: the interval takes fractions
        // of a day, a delay takes whole seconds or a time text.
        TypeInto(dialog, kYs, "1,5");
        Click(dialog, kOk);
        EXPECT_TRUE(dialog.IsModal());
        // Each OK reports one refusal, so the faulty field is corrected before the next one is
        // spoiled. This gives three messages in a known order.
        TypeInto(dialog, kYs, "90");
        TypeInto(dialog, kXn, "tomorrow");
        Click(dialog, kOk);
        EXPECT_TRUE(dialog.IsModal());
        TypeInto(dialog, kXn, "2026-03-01 14:30:00");
        TypeInto(dialog, kCopyBas, "1,5");
        Click(dialog, kOk);
        EXPECT_TRUE(dialog.IsModal());
        TypeInto(dialog, kCopyBas, "0");
        Click(dialog, kOk);
    });
    EXPECT_TRUE(EditInstrAt(*plant_, netLock_, 3, true, false, true));
    // "1,5" is read as 1.5 days: 1.5 * 86400 = 129600 seconds.
    EXPECT_EQ(Room().NOpt().ps_.Ref(), 129600);
    ASSERT_EQ(messages_.size(), 3u);
    // The same row label serves several task columns, so the column caption is added in brackets
    // to tell which field is meant.
    const std::wstring settings = L" (" + Translate(L"CTW_ID_INSTR_EDIT_SET_CAPTION") + L"): ";
    EXPECT_EQ(messages_[0],
              Translate(L"CTW_ID_EDINSTR_READ_INT") + settings + Translate(L"CTW_DX_Not_delay", {L"1,5"}));
    // A search backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(messages_[1].rfind(Translate(L"CTW_ID_EDINSTR_READ_NEXT") + L" (" +
                                     Translate(L"CTW_ID_INSTR_EDIT_READ_CAPTION") + L"): \"tomorrow\"",
                                 0),
              0u)
        << WStrToStr(messages_[1]);
    // The copy link does not belong to a task column, so its label stands alone.
    EXPECT_EQ(messages_[2],
              Translate(L"CTW_ID_INSTR_EDIT_COPY_BAS_FROM") + L": " + Translate(L"CTW_DX_Not_integer", {L"1,5"}));
}

// The refusals as the operator sees them, over their dialog, in English and
// Italian (screenshots/option-refused-<language>-<n>.png).
TEST_F(InstrEditOnScreen, RefusalsOnTheDisplayInBothLanguages) {
    for (const int language : {0, 1}) {
        SetLanguage(language);
        int shown = 0;
        // Takes the place of the fixture's recorder, so the texts have to be pushed here as well.
        // The lambda refers to `shown` and `language`, so it must be replaced before this round
        // ends.
        const MessageBoxFunction recorded = SetMessageBoxFunction(
            [&](wxWindow* parent, const std::wstring& text, const std::wstring& caption, long style) {
                messages_.push_back(text);
                const std::string picture = "option-refused-" + std::to_string(language) + "-" + std::to_string(++shown);
                return ShowBoxAndKeepPicture(parent, text, caption, style, picture);
            });
        messages_.clear();
        WhileModal([&](wxDialog& dialog) {
            // Five entries that are each refused: a fraction as a delay, a word as a due time, an
            // interval of 0, one that is too long, and a letter as a copy link.
            for (const auto& [id, typed] : {std::pair{kYs, "1,5"}, std::pair{kXn, "domani"}, std::pair{kPs, "0"},
                                            std::pair{kPs, "100000"}, std::pair{kCopyBas, "x"}}) {
                const std::wstring before = EditGetText(&dialog, id);
                TypeInto(dialog, id, typed);
                Click(dialog, kOk);
                EXPECT_TRUE(dialog.IsModal()) << typed;
                // The old text is put back so that the next OK complains only about the next
                // entry.
                EditSetText(&dialog, id, before);
            }
            Click(dialog, kCancel);
        });
        EXPECT_FALSE(EditInstrAt(*plant_, netLock_, 3, true, false, true));
        ASSERT_EQ(messages_.size(), 5u);
        EXPECT_EQ(messages_[2].rfind(Translate(L"CTW_ID_EDINSTR_PRINT_INT") + L": " +
                                         Translate(L"CTW_DX_Not_print_interval", {L"0"}),
                                     0),
                  0u);
        // A value too large is called so, not one under a second.
        EXPECT_EQ(messages_[3].rfind(Translate(L"CTW_ID_EDINSTR_PRINT_INT") + L": " +
                                         Translate(L"CTW_DX_Print_interval_too_long", {L"100000", L"24855"}),
                                     0),
                  0u)
            << WStrToStr(messages_[3]);
        // Puts the fixture's recorder back while the variables the lambda refers to still exist.
        SetMessageBoxFunction(recorded);
    }
}

TEST_F(InstrEditOnScreen, ModbusOptionsReturnTheStoredOnesOnOkAndNothingOnCancel) {
    MBNdOpt stored = Meter().NOpt();
    stored.ntwOpt_.retries_ = 7;
    stored.ntwOpt_.sPar_ = 2;
    stored.prtOpt_.isLEnd_ = true;
    Meter().NOpt(stored);
    // OK without a change must return exactly what the meter holds, the byte order flag included.
    WhileModal([&](wxDialog& modbus) { Click(modbus, kOk); });
    ModbusOptPick pick = RunDlgMBModbus(Meter());
    EXPECT_TRUE(pick.ok);
    EXPECT_EQ(pick.ntwOpt, stored.ntwOpt_);
    EXPECT_EQ(pick.prtOpt, stored.prtOpt_);

    WhileModal([&](wxDialog& modbus) {
        Click(modbus, kModbusDefault);
        // Default takes the options that belong to the meter's kind of instrument, not those
        // stored for this one.
        EXPECT_EQ(EditGetText(&modbus, kRetries), std::to_wstring(Meter().NodeInsMB().NtwOpt().retries_));
        Click(modbus, kCancel);
    });
    pick = RunDlgMBModbus(Meter());
    EXPECT_FALSE(pick.ok);
    // Default followed by Cancel has changed only the controls, so the stored options are still
    // those set at the start.
    EXPECT_EQ(Meter().NOpt(), stored);
}

}  // namespace
}  // namespace Dravenco
