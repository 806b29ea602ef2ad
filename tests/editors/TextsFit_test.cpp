// Every option dialog, picker, input dialog and "More" page shows its texts
// whole, in each language of the dictionary: no text runs past its control
// and no two texts lie on each other. Pictures of each, per language, for a
// person to look at ($X571M_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>

#include "core/Dictionary.h"
#include "editors/DlgMBModbus.h"
#include "editors/EMMore.h"
#include "editors/EOMore.h"
#include "editors/FromToPick.h"
#include "editors/GlobalOptions.h"
#include "editors/InputBox.h"
#include "editors/InputDlg.h"
#include "editors/InstrEdit.h"
#include "editors/Pickers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TextsFit.h"

namespace Dravenco {
namespace {

using namespace Testing;

// Adds the two instruments that the dialogs are opened on. Their indices have to agree with the
// numbers passed to the two instrument editors in the table below.
class TextsFitOnScreen : public OptionDialogsOnScreen {
protected:
    // Entry 3 of the plant, which also lends its options to the older "More" page.
    Node& Room() { return plant_->GetPresent(3); }
    // Entry 5 in the Modbus net below plant entry 7, hence the 7, 5 in the Modbus editor's call.
    MBNd& Meter() { return plant_->GetPresent(7).SubMBNet().GetPresent(5); }

    std::recursive_mutex netLock_;
};

// The "More" pages' flags: supervisor, delays as time text, the grid.
constexpr int kMoreControls = 0x000101, kMoreGrid = 0x010101;

TEST_F(TextsFitOnScreen, EveryDialogShowsItsTextsWholeInEachLanguage) {
    const std::vector<std::wstring> types{L"KC10", L"KC20"};
    // Plain auto copies each vector, so the page is handed copies that end with the call, not the
    // instrument's own options.
    const auto olderMore = [&](int flags) {
        auto st = Room().StOpt();
        auto plt = Room().PltOpt();
        auto frm = Room().FrmOpt();
        auto sub = Room().FrmOptSub();
        auto grp = Room().FrmOptGrp();
        RunEOMore(st, plt, frm, sub, grp, Room(), flags);
    };
    // Each entry keeps a call, not a finished dialog. The Translate calls inside therefore run
    // after SetLanguage and give the texts of the language being tried.
    const struct {
        const char* name;
        std::function<void()> run;
    } dialogs[] = {
        {"edit-instrument", [&] { EditInstrAt(*plant_, netLock_, 3, true, true, true); }},
        {"edit-modbus-instrument", [&] { EditInsMBAt(*plant_, netLock_, 7, 5, true, true, true); }},
        {"modbus-options", [&] { RunDlgMBModbus(Meter()); }},
        {"global-options", [&] {
             NetOpt options;
             RunInstrEditGlobal(options);
         }},
        {"pick-instrument", [&] { PickInstrument(*plant_, nmlExisting, 2); }},
        {"pick-type", [&] { PickInstrType(types); }},
        {"pick-command", [&] { PickAndConfirmCommand(Room()); }},
        {"ask-pdu", [&] { AskPDU(); }},
        {"from-to", [&] {
             // Two times an hour apart, in rising order. They are local, as are the other cases'
             // results, so nothing picked is carried to the next dialog.
             time_t from = 1458036000, to = 1458039600;
             bool periodic = false;
             PickFromTo(&from, &to, &periodic);
         }},
        {"input-dialog", [&] {
             int rows = 0;
             AskInt(12, 44, &rows, Translate(L"CTW_ID_EDIT_ROWSPERCOLUMN"), Translate(L"CTW_ID_EDIT_ROWSPERCOLUMN"),
                    Translate(L"CTW_OK"), Translate(L"CTW_Cancel"), Translate(L"CTW_Default"));
         }},
        {"input-box", [&] { InpBox::InputBox({L"Free PDU", Translate(L"CTW_PDUMsg"), L"03 00 10 00 02"}); }},
        {"more-older-controls", [&] { olderMore(kMoreControls); }},
        {"more-older-grid", [&] { olderMore(kMoreGrid); }},
        {"more-modbus-grid", [&] {
             auto st = Meter().StOpt();
             auto plt = Meter().PltOpt();
             auto frm = Meter().FrmOpt();
             RunEMMore(st, plt, frm, Meter(), kMoreGrid);
         }},
    };
    for (const int language : {0, 1}) {
        // Set before the round's dialogs are built, because a dialog already made would keep the
        // texts it was built with.
        SetLanguage(language);
        const std::string suffix = language == 0 ? "-en" : "-it";
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(dialog.name + suffix);
            // Registered before run, which blocks while its dialog is up. The check and the
            // picture need the dialog on screen, so EndModal comes last; without it run would not
            // return.
            WhileModal([&](wxDialog& shown) {
                // Comparing a listing with the empty string, rather than a count with zero, makes
                // a failure print the texts at fault.
                EXPECT_EQ(Listed(TextsThatDoNotFit(shown)), "");
                SaveScreenshot(shown, dialog.name + suffix);
                shown.EndModal(wxID_CANCEL);
            });
            dialog.run();
        }
    }
}

}  // namespace
}  // namespace Dravenco
