// An instrument window opens only for an instrument that is there, whoever
// asks for it: the program's own opening functions and a script's
// InstrProgram and InsMBProgram, with the program's frames installed. An
// instrument's editor confirmed after a script erased the instrument changes
// nothing and says so.
#include <gtest/gtest.h>

#include <wx/combobox.h>

#include <mutex>
#include <stdexcept>
#include <string>

#include "app/FrameCreation.h"
#include "app/CommandIds.h"
#include "app/PrgDocView.h"
#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/NetAddressLists.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ScreenPrompts.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco::Testing {
namespace {

class AbsentInstrument : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        Settle();
        PutNode7Back();
        ScriptTestRun("for name in ('DviDocIStd', 'InstrNetOptions', 'InstrNet', 'InstrNode', 'InsMBNet', 'InsMBNode'):\n"
                      "    getattr(x571m.OnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
                      "import _x571mDviDocIStd as DD, _x571mInstrNode as D, _x571mInsMBNet as S, _x571mInsMBNode as M\n"
                      "doc = DD.PtrToDviDocIStd(" + std::to_string(DviDocToPtr(Document())) + ")\n"
                      "net = doc.PINO().NCPIN()\n");
    }
    void TearDown() override {
        ScriptTestRun("doc = net = None\n");
        ShellFixture::TearDown();
    }

    DviDocIStd& IStd() { return Document()->IStd(); }
    // Node 7 with its Modbus instruments 1 and 5; the workers poll meanwhile.
    void PutNode7Back() {
        const std::lock_guard lock(IStd().PINO()->NetLock());
        if (!IStd().PINOC()->PIN().IsPresent(7)) IStd().PINO()->NCPIN().InsertNew(7, DemoPlant()->GetPresent(7));
    }
    int ProgramViews() {
        int views = 0;
        for (wxView* view : Document()->GetViewsVector()) views += dynamic_cast<PrgDocView*>(view) != nullptr;
        return views;
    }
    template <class Open>
    static std::string Refusal(Open open) {
        try {
            open();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "opened";
    }

    InstrumentWindowsInstalled windows_;
};

TEST_F(AbsentInstrument, NoWindowOpensAndThePresentOnesStillDo) {
    const std::string absent = "Not present address in MAP::GetPresent";
    EXPECT_EQ(Refusal([&] { OpenIXFrm(IStd(), 7, 9, false); }), absent);  // no instrument 9 below node 7
    EXPECT_EQ(Refusal([&] { OpenIXFrm(IStd(), 8, 1, true); }), absent);   // no node 8
    EXPECT_EQ(Refusal([&] { OpenIWFrm(IStd(), 8, false); }), absent);
    ScriptTestRun("def refused(call, *args):\n"
                  "    try:\n"
                  "        call(*args)\n"
                  "    except Exception as error:\n"
                  "        return str(error)\n"
                  "    return 'opened'\n"
                  "modbus_refused = refused(M.MBNd().InsMBProgram, doc, 7, 9, True)\n"
                  "older_refused = refused(D.Node('" + WStrToStr(IStd().PINOC()->PIN().GetPresent(7).NodeInstr().Code()) +
                  "').InstrProgram, doc, 8, True)\n");
    {
        const Python::GILGuard guard;
        EXPECT_EQ(bp::extract<std::string>(Python::MainNamespace()["modbus_refused"])(), absent);
        EXPECT_EQ(bp::extract<std::string>(Python::MainNamespace()["older_refused"])(), absent);
    }
    Settle();
    EXPECT_EQ(ProgramViews(), 0);

    // The program goes on: the instruments that are there open as before.
    ScriptTestRun("S.GetPresent(net, 7, 1).InsMBProgram(doc, 7, 1, False)\n"
                  "net.GetPresent(7).InstrProgram(doc, 7, False)\n");
    Settle();
    EXPECT_EQ(ProgramViews(), 2);
    KeepScreenshot(*frame_, "absent-instrument-refused-present-opened");
}

void Choose(wxWindow& dialog, int id, int entry) {
    auto* combo = dynamic_cast<wxComboBox*>(DlgItem(&dialog, id));
    ASSERT_NE(combo, nullptr) << id;
    combo->SetSelection(entry);
    wxCommandEvent chosen(wxEVT_COMBOBOX, id);
    chosen.SetEventObject(combo);
    chosen.SetInt(entry);
    combo->ProcessWindowEvent(chosen);
    RunPendingEvents();
}

// Edit Instrument on node 7 or on its Modbus instrument 5, reached as the
// operator reaches it: the Edit command, the picker, then `work` on the
// editor while it is open.
enum { kOk = 1, kCancel = 2, kName = 1100 };

void EditFromTheMenu(ShellFixture& shell, bool modbus, std::function<void(wxDialog&)> work) {
    enum { kSubBox = 1137, kInstrCombo = 1000, kSubCombo = 1136 };
    WhileModal([modbus, work](wxDialog& picker) {
        if (modbus) Click(picker, kSubBox);
        Choose(picker, kInstrCombo, 0);
        if (modbus) Choose(picker, kSubCombo, 1);
        WhileModalOver(picker, work);
        Click(picker, kOk);
    });
    EXPECT_TRUE(shell.Command(Cmd::EditEdit));
}

// The editor works on a copy: a script that erases the instrument while it is
// open leaves Cancel nothing to do, and OK finds the instrument gone, says so
// in the document's language and changes nothing
// (screenshots/edit-instrument-gone-<language>-1.png).
TEST_F(AbsentInstrument, EditorConfirmedAfterAScriptErasedTheInstrumentChangesNothing) {
    const int language = GetLanguage();
    struct Case {
        bool modbus;
        int ending;
        unsigned language;
        const wchar_t* shownAs;
    };
    for (const Case& c : {Case{false, kOk, 0, L"7"}, Case{true, kOk, 1, L"7.5"},
                          Case{false, kCancel, 0, nullptr}, Case{true, kCancel, 1, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.modbus) + " " + std::to_string(c.ending));
        PutNode7Back();
        IStd().LngSet(c.language);
        Settle();
        prompts_.boxes.clear();
        const ScreenPrompts screen(prompts_, "edit-instrument-gone-" + std::to_string(c.language));
        EditFromTheMenu(*this, c.modbus, [&](wxDialog& editor) {
            ScriptTestRun("net.EraseIfPresent(7)\n");
            TypeInto(editor, kName, "Renamed");
            Click(editor, c.ending);
        });
        EXPECT_FALSE(IStd().PINOC()->PIN().IsPresent(7));
        if (c.shownAs) {
            ASSERT_EQ(prompts_.boxes.size(), 1u);
            EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Edited_instrument_gone", {c.shownAs}));
        } else {
            EXPECT_TRUE(prompts_.boxes.empty());
        }
    }
    SetLanguage(language);
}

// An instrument put back at the address while the editor was open is the one
// OK writes to.
TEST_F(AbsentInstrument, EditorWritesToTheInstrumentPutBackAtTheAddress) {
    EditFromTheMenu(*this, true, [&](wxDialog& editor) {
        ScriptTestRun("net.EraseIfPresent(7)\n");
        PutNode7Back();
        TypeInto(editor, kName, "Meter one");
        Click(editor, kOk);
    });
    const std::lock_guard lock(IStd().PINO()->NetLock());
    EXPECT_EQ(GetPresent(IStd().PINOC()->PIN(), 7, 5).NOpt().nm_.Ref(), L"Meter one");
    EXPECT_TRUE(prompts_.boxes.empty());
}

}  // namespace
}  // namespace Dravenco::Testing
