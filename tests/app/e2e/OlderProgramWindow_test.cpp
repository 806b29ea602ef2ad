/*
 * Exercises the settings window of one simulated instrument from click to serial line and back,
 * comparing what the form shows, what the document's node holds and which records the simulator
 * received. Requests finish later than the click that starts them, so a step presses a button,
 * runs events until the status pane shows the translated outcome, and then checks the result.
 * Dialogs block the click that opens them, so their handler is registered before that click.
 * Clearing the simulator's log before a step makes the records found afterwards belong to that
 * step. Program hooks, the serial port variable and the language are process-wide, so they are put
 * back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/weakref.h>

#include "app/ChildFrm.h"
#include "app/FrameCreation.h"
#include "app/PrgDocView.h"
#include "catalogue/InstrManual.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/ValueEntry.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "core/HexBytes.h"
#include "document/DviDocIStd.h"
#include "editors/DlgForm.h"
#include "editors/IWFrm.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/Node.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ScreenPrompts.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/platform/sheet/XlsReaders.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/RepeaterSim.h"
#include "tests/support/SourceTree.h"
#include "ui/DlgControls.h"
#include "views/SettingsDialogs.h"

namespace Dravenco {
namespace {

// Control id of the choice list in the command dialog, also used as the sender id of the selection
// event built by hand.
constexpr int kCommandCombo = 1134;
constexpr int kNode = 3;

// A record the simulator received: its type and data.
struct Record {
    // The checks below pick out 0x81 for a block of settings and 0x91 for a command.
    int type;
    VUC data;
};
// The first character of each text is skipped and the rest is read as hex. Bytes 0 to 3 precede
// the data, with the type at index 3, and one byte follows the data. For example, 01 02 03 81 00
// 2D 7F gives type 0x81 and data 00 2D.
std::vector<Record> RecordsOf(const std::vector<std::string>& texts) {
    std::vector<Record> records;
    for (const std::string& text : texts) {
        const VUC fields = HexWToBytes(std::wstring(text.begin() + 1, text.end()));
        // Five bytes is the shortest record that can be cut up this way: it leaves the data empty,
        // while anything shorter would make the range below run backwards.
        if (fields.size() < 5) continue;
        records.push_back({fields[3], VUC(fields.begin() + 4, fields.end() - 1)});
    }
    return records;
}

std::string DemoPlantJson() {
    return Testing::ReadFile(Testing::SourceTree() / "tools" / "repeater-sim" / "demo-plant.json");
}

// The bytes the simulated node starts with, as the demo plant's fixture wrote them.
VUC DemoNodeBytes(int node, const std::string& field) {
    // The [^}]* part keeps the match inside the braces that open after the node number, so a field
    // of another node cannot be picked up. The field name goes into the pattern unescaped and must
    // hold no regex characters.
    const std::regex entry("\"" + std::to_string(node) + "\"\\s*:\\s*\\{[^}]*\"" + field +
                           "\"\\s*:\\s*\"([0-9A-Fa-f]+)\"");
    std::smatch found;
    // The text needs a named variable because the match results hold iterators into it, and they
    // are read after the search returns.
    const std::string json = DemoPlantJson();
    if (!std::regex_search(json, found, entry)) return {};
    const std::string hex = found[1];
    return HexWToBytes(std::wstring(hex.begin(), hex.end()));
}

// The window of the older node 3 (KC10) on the simulated plant, opened as
// its Program command opens it, in the program's own frames.
class OlderProgramWindow : public Testing::ShellFixture {
protected:
    void SetUp() override {
        Testing::ShellFixture::SetUp();
        // The simulator starts from the same JSON that DemoNodeBytes reads, so the expected bytes
        // and the served bytes have one source.
        sim_ = std::make_unique<Testing::RepeaterSim>(DemoPlantJson());
        sim_->UseAsSerialPort();
        InstallInstrumentWindows();
        ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        // The demo node goes into the opened document under the same number it has in the
        // simulator's JSON, otherwise requests and expected bytes would concern different nodes.
        IStd().PINO()->NCPIN().InsertNew(kNode, Testing::DemoPlant()->GetPresent(kNode));
        NodeOpt o = TheNode().NOpt();
        o.xr_ = false, o.yr_ = false, o.gr_ = false, o.hr_ = false;
        TheNode().NOpt(o);
    }

    // The hooks go first, and the simulator is destroyed after the base fixture has shut down, so
    // it outlasts everything the base class tears down.
    void TearDown() override {
        SetInstrProgramHook({});
        SetInsMBProgramHook({});
        SetPrgFrameOpener({});
        Testing::ShellFixture::TearDown();
        sim_.reset();
        unsetenv("X571M_SERIAL_PORT");
    }

    DviDocIStd& IStd() { return Document()->IStd(); }
    Node& TheNode() { return IStd().PINO()->NCPIN().GetPresent(kNode); }
    // The order of this list is the order in which ToVUC and FromVUC lay out the settings bytes,
    // so both sides of a comparison must use it.
    InstrPars Settable() { return JustSet(TheNode().NodeInstr().GetIP()); }
    // Returns an index into the full parameter list, which also indexes the window's controls. An
    // unknown id yields the list's size, one past the end, so callers that index with the result
    // must pass an id the model has.
    unsigned Pos(const std::wstring& id) {
        const InstrPars pars = TheNode().NodeInstr().GetIP();
        for (unsigned p = 0; p < pars.size(); ++p)
            if (pars[p]->ParID() == id) return p;
        return static_cast<unsigned>(pars.size());
    }

    // Looks the view up afresh on each call, because the expand button replaces the window and a
    // stored pointer would go stale. The result is null when no window is open, and the accessors
    // below dereference it unchecked, so a test first asserts that it exists.
    PrgDocView* ProgramView() {
        for (wxView* view : Document()->GetViewsVector())
            if (auto* program = dynamic_cast<PrgDocView*>(view)) return program;
        return nullptr;
    }
    IWFrm& Window() { return dynamic_cast<IWFrm&>(*ProgramView()->Page()->Window()); }
    DlgForm& Form() { return *ProgramView()->Page()->Form(); }
    ChildFrm& Frame() { return *wxDynamicCast(ProgramView()->GetFrame(), ChildFrm); }
    std::wstring PaneText() { return Frame().PaneBar()->GetStatusText(0).ToStdWstring(); }
    std::wstring Shown(unsigned position) { return Window().GetControlText(position); }

    // As the operator clicks it.
    void Click(int id) { Testing::PressButton(Form(), id); }

    // The window opened by the Program command, showing what the node holds.
    void OpenWithItsSettings() {
        // A fatal assertion in this helper leaves only the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        TheNode().InstrProgram(IStd(), kNode, false);
        Testing::Settle();
        ASSERT_NE(ProgramView(), nullptr);
        Click(9002);  // Receive settings
        ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_RY_OK"); })) << PaneText();
    }

    bool RunUntil(const std::function<bool()>& done, int seconds = 30) { return Testing::WaitFor(done, seconds); }

    // What the simulated node holds of its settings, as the records written to it left it.
    VUC WrittenSettings() {
        // The first data byte of a settings record is its block index. Keying by it puts the
        // blocks in ascending order whatever order they arrived in, and a block sent twice counts
        // once, with its last content. For example, block 1 holding 0C and then block 0 holding 0A
        // 0B give 0A 0B 0C. No settings record gives an empty result, which the refusal test
        // relies on.
        std::map<int, VUC> blocks;
        for (const Record& r : RecordsOf(sim_->Received()))
            if (r.type == 0x81 && !r.data.empty()) blocks[r.data[0]] = VUC(r.data.begin() + 1, r.data.end());
        VUC bytes;
        for (const auto& [index, block] : blocks) bytes.insert(bytes.end(), block.begin(), block.end());
        return bytes;
    }

    std::unique_ptr<Testing::RepeaterSim> sim_;
};

TEST_F(OlderProgramWindow, ReceivesSendsTheWholeSetSendsACommandAndCloses) {
    TheNode().InstrProgram(IStd(), kNode, false);
    Testing::Settle();
    ASSERT_NE(ProgramView(), nullptr);
    EXPECT_EQ(Frame().GetTitle().ToStdWstring(),
              Document()->GetUserReadableName().ToStdWstring() + Translate(L"CTW_Program_Title") +
                  TheNode().NOpt().nm_.Ref());
    EXPECT_EQ(dynamic_cast<wxButton*>(DlgItem(&Form(), 9006))->GetLabel().ToStdWstring(),
              Translate(L"CTW_Command"));
    EXPECT_EQ(Shown(Pos(L"KS_TSET")), L"***");
    Testing::KeepScreenshot(*frame_, "older-program-window-collapsed");

    Click(9002);  // Receive settings: the form shows what the instrument holds
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_RY_OK"); }))
        << PaneText();
    // The fixture's bytes are decoded and encoded again, so both sides of the comparison pass
    // through the same conversion.
    InstrParValues held = NewValue(Settable());
    FromVUC(Settable(), held, DemoNodeBytes(kNode, "settings"));
    const InstrParValues received = JustSet(TheNode().NodeInstr().GetIP(), TheNode().Latest());
    EXPECT_EQ(ToVUC(Settable(), received), ToVUC(Settable(), held));
    EXPECT_NE(Shown(Pos(L"KS_TSET")), L"***");
    EXPECT_TRUE(Window().IsValidSetForm());

    Click(9001);  // Receive readings
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_RX_OK"); })) << PaneText();
    const InstrPars readable = JustRead(TheNode().NodeInstr().GetIP());
    EXPECT_EQ(ToVUC(readable, JustRead(TheNode().NodeInstr().GetIP(), TheNode().Latest())),
              DemoNodeBytes(kNode, "readings"));
    EXPECT_NE(Shown(Pos(L"KT_ROOM")), L"***");

    // One changed value: the whole set goes, unasked.
    sim_->ClearLog();
    EditSetText(&Form(), Window().Controls()[Pos(L"KS_TSET")].id, L"-3");
    Click(9003);
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TY_OK"); })) << PaneText();
    EXPECT_TRUE(prompts_.questions.empty());
    EXPECT_EQ(Shown(Pos(L"KS_TSET")), L"-3");
    // The node's latest values are read after the send is acknowledged, and the blocks put
    // together from the line must equal the encoding of all settable values, not just the edited
    // one.
    const InstrParValues sent = JustSet(TheNode().NodeInstr().GetIP(), TheNode().Latest());
    EXPECT_EQ(WrittenSettings(), ToVUC(Settable(), sent));

    // Command: the operator picks one, confirms, and the node receives its code.
    sim_->ClearLog();
    prompts_.answer = Answer::yes;
    std::wstring picked;
    Testing::WhileModal([&](wxDialog& dialog) {
        auto* combo = dynamic_cast<wxComboBox*>(DlgItem(&dialog, kCommandCombo));
        ASSERT_NE(combo, nullptr);
        combo->SetSelection(0);
        picked = combo->GetString(0).ToStdWstring();
        // SetSelection changes the list without raising an event, so the selection event is built
        // and sent by hand to let the dialog react as it would to a user's choice.
        wxCommandEvent chosen(wxEVT_COMBOBOX, kCommandCombo);
        chosen.SetEventObject(combo);
        chosen.SetInt(0);
        combo->ProcessWindowEvent(chosen);
        Testing::RunPendingEvents();
        Testing::ClickOn(*DlgItem(&dialog, 1));
    });
    Click(9006);
    ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TM_OK"); })) << PaneText();
    ASSERT_EQ(prompts_.questions.size(), 1u);
    const InstrCommands commands = TheNode().NodeInstr().GetIC();
    // The expected command is found through the confirmation question, which must contain its
    // text. This ties the code sent on the line to what the operator was asked to confirm.
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const InstrCommandPure* c) {
        return prompts_.questions[0].find(c->LngText()) != std::wstring::npos;
    });
    ASSERT_NE(command, commands.end()) << picked;
    std::vector<Record> commandRecords;
    for (const Record& r : RecordsOf(sim_->Received()))
        if (r.type == 0x91) commandRecords.push_back(r);
    ASSERT_EQ(commandRecords.size(), 1u);
    EXPECT_EQ(commandRecords[0].data, VUC{static_cast<unsigned char>((*command)->Command())});

    Click(9013);  // "+": the window is replaced by its expanded twin
    // The view is tested first because there may be none for a moment while one window replaces
    // the other.
    ASSERT_TRUE(RunUntil([&] { return ProgramView() && Window().Expanded(); }));
    Testing::Settle();
    EXPECT_EQ(dynamic_cast<wxButton*>(DlgItem(&Form(), 9013))->GetLabel(), "-");
    Testing::KeepScreenshot(*frame_, "older-program-window-expanded");

    // The weak reference turns null when the page is destroyed, so the later check proves that the
    // page is gone and not merely detached from the document.
    wxWeakRef<PrgView> page(ProgramView()->Page());
    Frame().Close(true);
    Testing::Settle();
    EXPECT_EQ(ProgramView(), nullptr);
    EXPECT_FALSE(page);
    IStd().PostSignal(kNode, dsRxOk);  // nobody is left to hear it
}

// Typed as an operator types: "2,5" reaches the node as 2.5; "2,5x" and "abc"
// are refused with the parameter's name, stay in the field, marked, and
// nothing reaches the line. In English and Italian, each message kept as a
// picture (older-window-refused-<language>-<n>.png).
TEST_F(OlderProgramWindow, ACommaIsTheDecimalPointAndWhatDoesNotReadNeverReachesTheLine) {
    ASSERT_NO_FATAL_FAILURE(OpenWithItsSettings());
    const unsigned setPoint = Pos(L"KS_TSET");
    const int id = Window().Controls()[setPoint].id;
    const InstrPars settable = Settable();
    // The set point has two indexes: setPoint counts all parameters, while decoded settings hold
    // only the settable ones. The search matches the parameter pointer to find its place in the
    // shorter list.
    const size_t k = std::find(settable.begin(), settable.end(), TheNode().NodeInstr().GetIP()[setPoint]) -
                     settable.begin();
    for (const int language : {0, 1}) {
        SetLanguage(language);
        const Testing::ScreenPrompts screen(prompts_, "older-window-refused-" + std::to_string(language));
        prompts_.boxes.clear();
        sim_->ClearLog();
        // The second pass types a different number because the node already holds 2.5 from the
        // first; -3,5 also covers a negative entry.
        Testing::TypeInto(Form(), id, language == 0 ? "2,5" : "-3,5");
        Click(9003);
        ASSERT_TRUE(RunUntil([&] { return PaneText() == Translate(L"CTW_TY_OK"); })) << PaneText();
        InstrParValues written = NewValue(settable);
        FromVUC(settable, written, WrittenSettings());
        EXPECT_EQ(ToWString(settable[k]->RTTPure(), written[k]), language == 0 ? L"2.5" : L"-3.5");

        for (const char* typed : {"2,5x", "abc"}) {
            sim_->ClearLog();
            Testing::TypeInto(Form(), id, typed);
            Click(9003);
            EXPECT_EQ(Shown(setPoint), Utf8ToWide(typed));
            EXPECT_EQ(wxWindow::FindFocus(), DlgItem(&Form(), id));
            // That nothing was sent can only be shown by waiting, so this takes the full two
            // seconds each time it passes: two entries in two languages make eight seconds.
            EXPECT_FALSE(RunUntil([&] { return !WrittenSettings().empty(); }, 2)) << typed;
        }
        ASSERT_EQ(prompts_.boxes.size(), 2u);
        // Named as the form labels it.
        const std::wstring label = TheNode().FrmOpt().at(setPoint).frmTextOpt_;
        for (size_t box = 0; box < 2; ++box) {
            const std::wstring typed = box == 0 ? L"2,5x" : L"abc";
            EXPECT_EQ(prompts_.boxes[box].text,
                      EntryRefusal(EntryRead::notAValue, label, typed, L"", L"") + L"\n" +
                          Translate(L"CTW_Entry_nothing_sent"));
        }
    }
    SetLanguage(0);
}

// The settings exported the kit way, retyped by a spreadsheet program (a
// number cell) and imported: the value arrives as typed. A text cell that is
// no value refuses the import naming sheet, cell and parameter, and the form
// keeps what it showed.
TEST_F(OlderProgramWindow, ARetypedNumberCellArrivesAsTypedAndATextCellRefusesTheImport) {
    ASSERT_NO_FATAL_FAILURE(OpenWithItsSettings());
    const unsigned setPoint = Pos(L"KS_TSET");
    const auto exported = folder_.Path() / "room.xls";
    Testing::WhileModal([&](wxDialog& dialog) {
        EditSetText(&dialog, idSaveAs, Utf8ToWide(exported.string()));
        Testing::ClickOn(*DlgItem(&dialog, 1));
    });
    Click(9007);  // Export
    ASSERT_TRUE(std::filesystem::exists(exported));

    const InstrPars byHand = JustSetManual(TheNode().NodeInstr().GetIP());
    const UserManual table = InstrUserManual(byHand, nullptr);
    // The manual's rows need not follow the form's order, so the row is found by the parameter's
    // text in the third column. If no row matches, at() throws and ends the search.
    size_t row = 0;
    while (table.at(row)[2] != TheNode().NodeInstr().GetIP()[setPoint]->SlDyText()) ++row;
    // Table rows start at row 4 of the sheet, so table row 2 is sheet row 6. Column 9 in the
    // retyping calls is the column the refusal names I, which makes that cell I6.
    const int sheetRow = 4 + static_cast<int>(row);
    const auto import = [&](const std::filesystem::path& workbook) {
        Testing::WhileModal([&](wxDialog& dialog) {
            EditSetText(&dialog, idOrigin, Utf8ToWide(workbook.string()));
            Testing::ClickOn(*DlgItem(&dialog, 1));
        });
        Click(9008);
    };

    const auto retyped = folder_.Path() / "retyped.xls";
    ASSERT_EQ(Testing::XlwtRetype(exported, retyped, sheetRow, 9, true, "2.5"), "ok\n");
    import(retyped);
    EXPECT_EQ(Shown(setPoint), L"2.5");

    const auto text = folder_.Path() / "text.xls";
    // This workbook is made from the untouched export, not from the retyped one, so the text cell
    // is its only change.
    ASSERT_EQ(Testing::XlwtRetype(exported, text, sheetRow, 9, false, "abc"), "ok\n");
    for (const int language : {0, 1}) {
        SetLanguage(language);
        const Testing::ScreenPrompts screen(prompts_, "older-window-import-refused-" + std::to_string(language));
        prompts_.boxes.clear();
        import(text);
        // The 2.5 comes from the earlier successful import, so seeing it again shows that the
        // refused workbook left the form alone.
        EXPECT_EQ(Shown(setPoint), L"2.5");
        ASSERT_FALSE(prompts_.boxes.empty());
        const std::wstring cell = L"I" + std::to_wstring(sheetRow);
        const std::wstring refusal =
            EntryRefusal(EntryRead::notAValue, TheNode().NodeInstr().GetIP()[setPoint]->DlgText(), L"abc", L"", L"");
        EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Import_cell_refused", {L"set", cell, refusal}) + L"\n" +
                                              Translate(L"CTW_Import_nothing_imported"));
        EXPECT_EQ(prompts_.boxes.size(), 1u);  // no empty box after the reason
    }
    SetLanguage(0);
}

TEST_F(OlderProgramWindow, RemovingTheNodeClosesItsWindowAfterTheSignal) {
    TheNode().InstrProgram(IStd(), kNode, false);
    Testing::Settle();
    ASSERT_NE(ProgramView(), nullptr);
    // The two checks around Settle fix the timing: the first fails if the window is destroyed
    // while the signal is being delivered, the second if its closing is never carried out by the
    // events that follow.
    IStd().PostSignal(kNode, dsRemoved);
    EXPECT_NE(ProgramView(), nullptr);  // not inside the signal
    Testing::Settle();
    EXPECT_EQ(ProgramView(), nullptr);
}

}  // namespace
}  // namespace Dravenco
