#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/ChildFrm.h"
#include "app/FrameCreation.h"
#include "app/PrgDocView.h"
#include "catalogue/MbpPure.h"
#include "catalogue/ValueEntry.h"
#include "core/Dictionary.h"
#include "document/DviDocIStd.h"
#include "editors/DlgForm.h"
#include "editors/IXFrm.h"
#include "editors/templates/WinConstants.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/NetAddressLists.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ScreenPrompts.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/RepeaterSim.h"
#include "ui/DlgControls.h"
#include "views/SettingsDialogs.h"

namespace Dravenco {
namespace {

// Positions in the evaporator's model (XC1) and their registers on the
// simulated slave, which holds the demo's values: 4.2 °C in the room and a
// differential of 1 °C.
constexpr unsigned kRoomTemperature = 0;  // input register at address 0, tenths
constexpr unsigned kDifferential = 11;    // holding register at address 101, tenths
constexpr int kPduText = 1402;            // the free-PDU prompt's edit

// The evaporator's window on the simulated plant, opened as its Program
// command opens it, in the program's own frames.
class ProgramWindow : public Testing::ShellFixture {
protected:
    void SetUp() override {
        Testing::ShellFixture::SetUp();
        sim_ = std::make_unique<Testing::RepeaterSim>(
            Testing::ReadFile(std::filesystem::path(X571M_SOURCE_DIR) / "tools" / "repeater-sim" / "demo-plant.json"));
        sim_->UseAsSerialPort();
        savedServices_ = InstalledIXFrmServices();
        InstallInstrumentWindows();
        ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        IStd().PINO()->NCPIN().InsertNew(7, Testing::DemoPlant()->GetPresent(7));
        MBNdOpt o = Evaporator().NOpt();
        o.ntwOpt_.retries_ = 0;  // one try of 256 ms for an answer
        o.ntwOpt_.mbTmout_ = 1;
        o.xr_ = false, o.yr_ = false, o.gr_ = false, o.hr_ = false;
        Evaporator().NOpt(o);
    }

    void TearDown() override {
        SetInsMBProgramHook({});
        SetPrgFrameOpener({});
        InstalledIXFrmServices() = savedServices_;
        Testing::ShellFixture::TearDown();
        sim_.reset();
        unsetenv("X571M_SERIAL_PORT");
    }

    DviDocIStd& IStd() { return Document()->IStd(); }
    MBNd& Evaporator() { return GetPresent(IStd().PINO()->NCPIN(), 7, 1); }

    PrgDocView* ProgramView() {
        for (wxView* view : Document()->GetViewsVector())
            if (auto* program = dynamic_cast<PrgDocView*>(view)) return program;
        return nullptr;
    }
    IXFrm& Window() { return dynamic_cast<IXFrm&>(*ProgramView()->Page()->Window()); }
    DlgForm& Form() { return *ProgramView()->Page()->Form(); }
    ChildFrm& Frame() { return *wxDynamicCast(ProgramView()->GetFrame(), ChildFrm); }
    std::wstring PaneText() { return Frame().PaneBar()->GetStatusText(0).ToStdWstring(); }
    std::wstring Shown(unsigned position) { return EditGetText(&Form(), Window().Controls()[position].id); }

    // As the operator clicks it.
    void Click(int id) { Testing::PressButton(Form(), id); }

    bool RunUntil(const std::function<bool()>& done, int seconds = 30) { return Testing::WaitFor(done, seconds); }

    static void PressOk(wxDialog& dialog) {
        auto* ok = dynamic_cast<wxButton*>(DlgItem(&dialog, Win::IDOK));
        ASSERT_NE(ok, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
    }
    // Types into the free-PDU prompt and presses its OK.
    static void TypeAndConfirm(wxDialog& prompt, const std::wstring& text) {
        EditSetText(&prompt, kPduText, text);
        PressOk(prompt);
    }

    int FreePdusSent() {
        int sent = 0;
        for (const std::string& line : sim_->LogLines()) sent += line.rfind("modbus tx 010300650001", 0) == 0;
        return sent;
    }

    std::vector<std::string> Writes() {
        std::vector<std::string> writes;
        for (const std::string& line : sim_->LogLines())
            if (line.rfind("modbus tx 0106", 0) == 0 || line.rfind("modbus tx 0110", 0) == 0) writes.push_back(line);
        return writes;
    }

    // Every write to any slave: functions 5, 6, 15 and 16.
    std::vector<std::string> AllWrites() {
        std::vector<std::string> writes;
        for (const std::string& line : sim_->LogLines()) {
            if (line.rfind("modbus tx ", 0) != 0 || line.size() < 14) continue;
            const std::string function = line.substr(12, 2);
            if (function == "05" || function == "06" || function == "0F" || function == "10") writes.push_back(line);
        }
        return writes;
    }

    std::unique_ptr<Testing::RepeaterSim> sim_;
    IXFrmServices savedServices_;
};

TEST_F(ProgramWindow, ReceivesEditsSendsRefreshesAndCloses) {
    Evaporator().InsMBProgram(IStd(), 7, 1, false);
    Testing::Settle();
    ASSERT_NE(ProgramView(), nullptr);
    const size_t shown = Evaporator().NodeInsMB().GetIP().size();
    EXPECT_EQ(Form().GetChildren().size(), 14 + 2 * shown);
    EXPECT_EQ(Frame().GetTitle().ToStdWstring(), Window().WindowTitle());
    EXPECT_EQ(Shown(kDifferential), L"***");
    Testing::KeepScreenshot(*frame_, "program-window-collapsed");

    Click(9002);  // Receive settings
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_RY_OK"); })) << PaneText();
    EXPECT_EQ(Shown(kDifferential), L"1");
    EXPECT_TRUE(Window().IsValidSetForm());

    sim_->ClearLog();
    EditSetText(&Form(), Window().Controls()[kDifferential].id, L"4.5");
    Click(9003);  // Send settings: one value changed, nothing asked
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TY_OK"); })) << PaneText();
    EXPECT_TRUE(prompts_.questions.empty());
    const std::vector<std::string> writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].substr(0, 28), "modbus tx 01100065000102002D");  // register 101 := 45
    EXPECT_EQ(Shown(kDifferential), L"4.5");

    // A free PDU typed in the prompt goes to the slave as it is once
    // confirmed: read the register just written.
    sim_->ClearLog();
    prompts_.answer = Answer::yes;
    Testing::WhileModal([&](wxDialog& prompt) {
        EditSetText(&prompt, kPduText, L"03 0065 0001");
        Testing::RunPendingEvents();
        Testing::KeepScreenshot(prompt, "program-window-free-pdu");
        PressOk(prompt);
    });
    Click(9006);
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TU_OK"); })) << PaneText();
    ASSERT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(prompts_.questions[0], Translate(L"CTW_ID_PLEASE_CONFIRM_PDU") + L"\n03 00 65 00 01");
    EXPECT_EQ(FreePdusSent(), 1);
    prompts_.answer = Answer::no;  // typed but not confirmed: nothing goes out
    Testing::WhileModal([&](wxDialog& prompt) { TypeAndConfirm(prompt, L"03 0065 0001"); });
    Click(9006);
    EXPECT_EQ(prompts_.questions.size(), 2u);

    // The scheduler's readings refresh the form as the window's own request would.
    EXPECT_EQ(Shown(kRoomTemperature), L"***");
    MBNdOpt o = Evaporator().NOpt();
    Testing::PollEvery(o, 1, 3600);
    o.yr_ = false, o.hr_ = false, o.gr_ = false;
    Evaporator().NOpt(o);
    RxEn(*IStd().PINO(), true);
    ASSERT_TRUE(RunUntil([&] { return Shown(kRoomTemperature) == L"4.2"; })) << Shown(kRoomTemperature);
    EXPECT_EQ(PaneText(), Translate(L"CTW_RX_OK"));
    RxEn(*IStd().PINO(), false);

    Click(9013);  // "+": the window is replaced by its expanded twin
    ASSERT_TRUE(RunUntil([&] { return ProgramView() && Window().Expanded(); }));
    Testing::Settle();
    EXPECT_EQ(dynamic_cast<wxButton*>(DlgItem(&Form(), 9013))->GetLabel(), "-");
    Testing::KeepScreenshot(*frame_, "program-window-expanded");

    wxWeakRef<PrgView> page(ProgramView()->Page());
    Frame().Close(true);
    Testing::Settle();
    EXPECT_EQ(ProgramView(), nullptr);
    EXPECT_FALSE(page);
    IStd().PostSignal(AdSFromAddSad(7, 1), dsMbRxOk);  // nobody is left to hear it
}

TEST_F(ProgramWindow, SettingsExportedToAWorkbookComeBackThroughTheImport) {
    Evaporator().InsMBProgram(IStd(), 7, 1, false);
    Testing::Settle();
    ASSERT_NE(ProgramView(), nullptr);
    Click(9002);  // Receive settings
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_RY_OK"); })) << PaneText();
    ASSERT_EQ(Shown(kDifferential), L"1");

    const std::wstring workbook = folder_.Wide("evaporator.xls");
    prompts_.beeps.clear();
    Testing::WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(EditGetText(&dialog, idSaveAs), L"");
        EditSetText(&dialog, idSaveAs, workbook);
        PressOk(dialog);
    });
    Click(9007);  // Export
    ASSERT_TRUE(std::filesystem::exists(WidePath(workbook)));
    EXPECT_EQ(prompts_.beeps, std::vector<BeepKind>{BeepKind::asterisk});
    ASSERT_EQ(prompts_.boxes.size(), 1u);  // where the settings went, and nothing else
    EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Settings_exported", {workbook}));

    EditSetText(&Form(), Window().Controls()[kDifferential].id, L"4.5");
    Testing::WhileModal([&](wxDialog& dialog) {
        EditSetText(&dialog, idOrigin, workbook);
        PressOk(dialog);
    });
    Click(9008);  // Import: the form shows the workbook's settings, nothing is sent
    EXPECT_EQ(Shown(kDifferential), L"1");
    ASSERT_EQ(prompts_.boxes.size(), 2u);
    EXPECT_EQ(prompts_.boxes[1].text, Translate(L"CTW_Settings_imported", {workbook}));
    EXPECT_TRUE(Writes().empty());
}

// Typed as an operator types: "1,5" reaches the slave as 15 tenths; "1,5x",
// "abc" and the exponent form "1e1" are refused with the parameter's name, stay in the field, marked, and
// nothing reaches the line. In English and Italian, each message kept as a
// picture (program-window-refused-<language>-<n>.png).
TEST_F(ProgramWindow, ACommaIsTheDecimalPointAndWhatDoesNotReadNeverReachesTheLine) {
    Evaporator().InsMBProgram(IStd(), 7, 1, false);
    Testing::Settle();
    ASSERT_NE(ProgramView(), nullptr);
    Click(9002);  // Receive settings
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_RY_OK"); })) << PaneText();
    const int id = Window().Controls()[kDifferential].id;
    const std::wstring name = Evaporator().NodeInsMB().GetIP()[kDifferential]->DlgText();
    const struct {
        const char* typed;
        const char* written;  // register 101 := 15, then 25
    } accepted[] = {{"1,5", "modbus tx 01100065000102000F"}, {"2,5", "modbus tx 011000650001020019"}};
    for (const int language : {0, 1}) {
        SetLanguage(language);
        const Testing::ScreenPrompts screen(prompts_, "program-window-refused-" + std::to_string(language));
        prompts_.boxes.clear();
        sim_->ClearLog();
        Testing::TypeInto(Form(), id, accepted[language].typed);
        Click(9003);
        ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TY_OK"); })) << PaneText();
        EXPECT_TRUE(prompts_.questions.empty());
        const std::vector<std::string> writes = Writes();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].rfind(accepted[language].written, 0), 0u) << writes[0];

        for (const char* typed : {"1,5x", "abc", "1e1"}) {
            sim_->ClearLog();
            Testing::TypeInto(Form(), id, typed);
            Click(9003);
            EXPECT_EQ(Shown(kDifferential), Utf8ToWide(typed));
            EXPECT_EQ(wxWindow::FindFocus(), DlgItem(&Form(), id));
            EXPECT_FALSE(RunUntil([&] { return !Writes().empty(); }, 2)) << typed;
        }
        EXPECT_TRUE(prompts_.questions.empty());
        const std::wstring refused[] = {L"1,5x", L"abc", L"1e1"};
        ASSERT_EQ(prompts_.boxes.size(), std::size(refused));
        for (size_t box = 0; box < std::size(refused); ++box)
            EXPECT_EQ(prompts_.boxes[box].text, EntryRefusal(EntryRead::notAValue, name, refused[box], L"", L"") +
                                                    L"\n" + Translate(L"CTW_Entry_nothing_sent"));
    }
    SetLanguage(0);
}

// Each demo Modbus model sends what its window holds: a ticked on/off setting
// (a coil) alone, then every setting at once, as the operator confirms
// "send them all". The slave's log shows one write per setting: a holding
// register by function 16 with its two bytes, a coil by function 15 with one
// byte 0 or 1.
TEST_F(ProgramWindow, EverySettingOfEachDemoModelReachesTheSlave) {
    const auto frameOf = [](int sad, const MbpPure& par, const std::string& value) {
        char head[32];
        const bool coil = MbpT(par) == mbpCoil;
        std::snprintf(head, sizeof head, "modbus tx %02X%s%04X0001%s", sad, coil ? "0F" : "10", par.Address(),
                      coil ? "01" : "02");
        return head + value;
    };
    for (const int sad : {1, 5}) {
        SCOPED_TRACE(sad);
        MBNd& instrument = GetPresent(IStd().PINO()->NCPIN(), 7, sad);
        MBNdOpt o = instrument.NOpt();
        o.xr_ = false, o.yr_ = false, o.gr_ = false, o.hr_ = false;
        instrument.NOpt(o);
        instrument.InsMBProgram(IStd(), 7, sad, false);
        Testing::Settle();
        ASSERT_NE(ProgramView(), nullptr);
        Click(9002);  // Receive settings
        ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_RY_OK"); })) << PaneText();

        const InsMBPars pars = instrument.NodeInsMB().GetIP();
        std::vector<unsigned> coils, registers;
        for (unsigned i = 0; i < pars.size(); ++i)
            if (!pars[i]->IsRO()) (MbpT(*pars[i]) == mbpCoil ? coils : registers).push_back(i);
        ASSERT_FALSE(registers.empty());

        // Ticking an on/off setting sends that one bit.
        std::vector<std::string> expected;
        if (!coils.empty()) {
            auto* box = dynamic_cast<wxCheckBox*>(DlgItem(&Form(), Window().Controls()[coils[0]].id));
            ASSERT_NE(box, nullptr);
            const bool on = box->Get3StateValue() == wxCHK_CHECKED;
            box->Set3StateValue(on ? wxCHK_UNCHECKED : wxCHK_CHECKED);
            sim_->ClearLog();
            Click(9003);
            ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TY_OK"); })) << PaneText();
            const std::vector<std::string> writes = AllWrites();
            const std::string bit = frameOf(sad, *pars[coils[0]], on ? "00" : "01");
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0].substr(0, bit.size()), bit);
        }

        // Nothing changed: every setting goes, once confirmed.
        sim_->ClearLog();
        prompts_.answer = Answer::yes;
        Click(9003);
        ASSERT_TRUE(RunUntil([&] { return AllWrites().size() >= coils.size() + registers.size(); }))
            << AllWrites().size() << " " << PaneText();
        ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TY_OK"); })) << PaneText();
        EXPECT_EQ(prompts_.questions.size(), 2u);
        prompts_.questions.clear();
        const std::vector<std::string> writes = AllWrites();
        ASSERT_EQ(writes.size(), coils.size() + registers.size());
        size_t next = 0;
        for (unsigned i = 0; i < pars.size(); ++i) {
            if (pars[i]->IsRO()) continue;
            const std::string& write = writes[next++];
            const std::string head = frameOf(sad, *pars[i], "");
            EXPECT_EQ(write.substr(0, head.size()), head) << WideToUtf8(pars[i]->DlgText());
            if (MbpT(*pars[i]) == mbpCoil) {
                const std::string bit = write.substr(head.size(), 2);
                EXPECT_TRUE(bit == "00" || bit == "01") << write;
            }
        }
        EXPECT_EQ(folder_.ErrorLog().find(L"Wrong Modbus data size"), std::wstring::npos);
        Frame().Close(true);
        Testing::Settle();
        ASSERT_EQ(ProgramView(), nullptr);
    }
}

TEST_F(ProgramWindow, RemovingTheInstrumentClosesItsWindowAfterTheSignal) {
    Evaporator().InsMBProgram(IStd(), 7, 1, false);
    Testing::Settle();
    ASSERT_NE(ProgramView(), nullptr);
    IStd().PostSignal(AdSFromAddSad(7, 1), dsMbRemoved);
    EXPECT_NE(ProgramView(), nullptr);  // not inside the signal
    Testing::Settle();
    EXPECT_EQ(ProgramView(), nullptr);
}

TEST_F(ProgramWindow, AWideFormScrollsAndClosingTheDocumentFreesTheWindowBeforeTheContent) {
    IStd().PrgRowsSet(1);  // a column per parameter: wider than the frame
    Evaporator().InsMBProgram(IStd(), 7, 1, false);
    Testing::Settle();
    wxWeakRef<PrgView> page(ProgramView()->Page());
    ASSERT_GT(page->Form()->ContentSize().x, page->GetClientSize().x);
    EXPECT_EQ(page->GetVirtualSize().x, page->Form()->ContentSize().x);
    ASSERT_TRUE(manager_->CloseDocuments(true));
    Testing::Settle();
    EXPECT_FALSE(page);
}

}  // namespace
}  // namespace Dravenco
