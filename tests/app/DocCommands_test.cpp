/*
 * Runs the document's commands by their ids on a headless document and checks what they ask,
 * change, signal and log. The fixture fills the installed command UI with lambdas that note each
 * call and answer from its fields, while FakePrompts answers for passwords, fonts and message
 * boxes. A case sets the answers, calls Run, and compares the recorded calls, signals and modified
 * mark with the expected ones. Because the document and the installed hooks outlive a case, SetUp
 * and TearDown both bring them back to a known state.
 */
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandIds.h"
#include "app/CommandStates.h"
#include "app/DocCommandUi.h"
#include "app/DocCommands.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/InstrTables.h"
#include "catalogue/LoadXMLResources.h"
#include "core/Clock.h"
#include "core/Dictionary.h"
#include "core/DocSignal.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/Passwords.h"
#include "document/threads/CommSteps.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/NetAddressLists.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/HeldNodeRequest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProcFs.h"
#include "tests/support/ScopedVariable.h"

namespace Dravenco {
namespace {

using Signal = std::pair<int, int>;  // adS, signal

// The document's commands on a document without windows: every picker,
// editor and input box answers from the fields below and records the call.
// One document serves the suite (its threads take seconds to end); each case
// starts it afresh.
class DocCommands : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // An error text ends the suite's setup here, with both pointers still null, which the
        // teardown may delete.
        ASSERT_EQ(LoadXMLResources(Utf8ToWide(X571M_SOURCE_DIR), false), L"");
        // Set before the document opens and taken away after it is deleted, so the document's
        // threads run with this port name for their whole life.
        noLine_ = new Testing::ScopedVariable("X571M_SERIAL_PORT", "/dev/nonexistent");
        doc_ = new HeadlessDoc;
        doc_->Open();
    }
    static void TearDownTestSuite() {
        delete doc_;
        delete noLine_;
    }

    void SetUp() override {
        // The copy is taken before the lambdas go in. They capture this fixture, so TearDown must
        // put the copy back before the fixture is gone.
        saved_ = InstalledDocCommandUi();
        DocCommandUi& ui = InstalledDocCommandUi();
        ui.redrawMenu = [this] { ++redraws_; };
        ui.showStatus = [this](const std::wstring& text) { statuses_.push_back({text, prompts_.waits}); };
        ui.pickInstrument = [this](const InstrNet&, NMLOpt list, int mode) {
            Called("pickInstrument");
            // Keeps which kind of address list the command asked for; the cases compare it per
            // command.
            lists_.push_back(list);
            EXPECT_EQ(mode, 2);
            return pick_;
        };
        ui.pickInstrType = [this](const std::vector<std::wstring>& codes) {
            Called("pickInstrType");
            offeredCodes_ = codes;
            return typeCode_;
        };
        // Answers false, as an editor left with Cancel does. Each case that edits or adds a node
        // therefore also shows what the command does after a cancel.
        ui.editInstrAt = [this](InstrNetOpt&, int add, bool supervisor, bool, bool useGrid) {
            Called("editInstrAt " + std::to_string(add));
            supervisorRights_.push_back(supervisor);
            EXPECT_TRUE(useGrid);
            return false;
        };
        ui.editInsMBAt = [this](InstrNetOpt&, int add, int sad, bool supervisor, bool, bool) {
            Called("editInsMBAt " + std::to_string(add) + " " + std::to_string(sad));
            supervisorRights_.push_back(supervisor);
            return false;
        };
        // The comma operator notes the call first and then yields the field as the answer.
        ui.editGlobalOptions = [this](InstrNetOpt&) { return Called("editGlobalOptions"), globalChanged_; };
        ui.openView = [this](DviDocIStd&, DocViewKind kind) { Called("openView " + std::to_string(int(kind))); };
        // Fills in the span even when the answer is a cancel. A command that went on regardless
        // would then show as a newGraphic call.
        ui.pickFromTo = [this](time_t* from, time_t* to, bool* periodic) {
            Called("pickFromTo");
            *from = 100, *to = 200, *periodic = true;
            return fromToOk_;
        };
        ui.newGraphic = [this](const InstrPickResult& pick, DviDocIStd&, time_t from, time_t to, bool periodic) {
            Called("newGraphic " + std::to_string(pick.add) + " " + std::to_string(pick.sad) + " " +
                   std::to_string(from) + " " + std::to_string(to) + " " + std::to_string(periodic));
        };
        ui.pickDataExport = [this](const InstrNet&) {
            Called("pickDataExport");
            ExcelExportArgs args;
            args.accepted_ = exportAccepted_;
            args.saveAs_ = L"/plant/out.xls";
            return args;
        };
        ui.runDataExport = [this](DviDocIStd&, const ExcelExportArgs&) {
            Called("runDataExport");
            // The export has to run with exactly one wait cursor on, neither none nor two nested
            // ones.
            EXPECT_EQ(prompts_.waits, 1);
            return exportFailure_;
        };
        ui.showPyGUI = [this](DviDocIStd&) { Called("showPyGUI"); };
        // The typed text goes through std::stof, which throws when it is no number, so cases give
        // numeric text to the commands that ask for one.
        ui.askFloat = [this](float value, float byDefault, float* out, const std::wstring& label) {
            Called("askFloat " + std::to_string(value) + " " + std::to_string(byDefault));
            labels_.push_back(label);
            if (!typed_) return false;
            *out = std::stof(*typed_);
            return true;
        };
        ui.askInt = [this](int value, int byDefault, int* out, const std::wstring& label) {
            Called("askInt " + std::to_string(value) + " " + std::to_string(byDefault));
            labels_.push_back(label);
            if (!typed_) return false;
            *out = *typed_ == L"Default" ? byDefault : std::stoi(*typed_);
            return true;
        };
        // Serves both text boxes. The current text and the default are not recorded, unlike in the
        // number boxes.
        const auto askText = [this](const std::wstring&, const std::wstring&, std::wstring* out,
                                    const std::wstring& label) {
            Called("askText");
            labels_.push_back(label);
            if (!typed_) return false;
            *out = *typed_;
            return true;
        };
        ui.askCString = askText;
        ui.askWString = askText;
        ui.askLanguage = [this](unsigned& lng) {
            Called("askLanguage " + std::to_string(lng));
            if (!chosenLanguage_) return false;
            lng = *chosenLanguage_;
            return true;
        };
        ui.instrumentUserManual = [this] { Called("instrumentUserManual"); };
        ui.kaltanoMonitorHelp = [this] { Called("kaltanoMonitorHelp"); };
        ui.pythonAPIHelp = [this] { Called("pythonAPIHelp"); };
        ui.editTheAlarm = [this](DviDocIStd&) { Called("editTheAlarm"); };
        ui.testTheAlarm = [this](DviDocIStd&) { Called("testTheAlarm"); };
        // These two hooks are set outside the command UI, so putting back saved_ does not cover
        // them and TearDown clears them by hand.
        SetInstrProgramHook([this](DviDocIStd&, int32_t add, bool) { Called("InstrProgram " + std::to_string(add)); });
        SetInsMBProgramHook([this](DviDocIStd&, int32_t add, int32_t sad, bool) {
            Called("InsMBProgram " + std::to_string(add) + " " + std::to_string(sad));
        });

        // Done before the connection below, so that signals the reset may cause are not taken for
        // the case's own.
        Fresh();
        connection_ = IStd().Connect({[this](int adS, DocSignal s) {
                                   // Redraw requests are left out, so the expected lists need to
                                   // name only the other signals, in their order.
                                   if (s != dsRedraw) signals_.emplace_back(adS, s);
                               }})
                          .conn_;
    }

    void TearDown() override {
        // Comes first: the slot writes into this fixture, and the reset that follows may still
        // post.
        connection_.disconnect();
        Fresh();
        SetInstrProgramHook({});
        SetInsMBProgramHook({});
        InstalledDocCommandUi() = saved_;
        SetLanguage(0);
    }

    DviDocIStd& IStd() { return doc_->IStd(); }
    // A new document's state: no instruments, no passwords, no login, the
    // stored options at their defaults, nothing switched on.
    void Fresh() {
        while (Net().begin() != Net().end()) Net().EraseIfPresent(Net().begin()->first);
        RxEn(*IStd().PINO(), false);
        if (TroubleshootSComm(*IStd().PINOC())) TroubleshootSCommSet(*IStd().PINO(), false);
        IStd().IsLoggedSet(false);
        IStd().IsLoggedSupSet(false);
        IStd().PassSet(L"");
        IStd().PassSupSet(L"");
        // The document's language and the one used for translating are set by separate calls, so
        // both go back to 0 here.
        IStd().LngLoad(0);
        SetLanguage(0);
        IStd().PrgRowsSet(44);
        IStd().TimeAsDHMSSet(true);
        IStd().RDviDocF().GetPIGph() = DviDocIGph{};
        IStd().RDviDocF().GetPIMFC() = DviDocIMFC{};
        // Last, because the setters above may have set the mark.
        IStd().IsModifSet(false);
    }
    InstrNet& Net() { return IStd().PINO()->NCPIN(); }
    GraphOptions& Graph() { return IStd().RDviDocF().GetPIGph().gO; }

    int Called(const std::string& what) {
        calls_.push_back(what);
        return 0;
    }
    // A failed ASSERT leaves only this helper, and the case goes on; the id in the message tells
    // which command was refused. Exceptions pass through, which the case with EXPECT_THROW needs.
    void Run(int id) { ASSERT_TRUE(RunDocCommand(id, IStd())) << id; }
    // A node of the first older model at each address, and Modbus instruments below the first.
    void Plant(std::initializer_list<int> nodes, std::initializer_list<int> modbusBelowFirst = {}) {
        for (int add : nodes) Net().InsertNew(add, Node(InstrTable().front()));
        // Needs at least one node when there are Modbus addresses, since the first node is their
        // parent: Plant({5, 6}, {3, 4}) puts 3 and 4 below 5 and leaves 6 bare.
        for (int sad : modbusBelowFirst) InsertNew(Net(), *nodes.begin(), sad, InsMBTable().front());
    }
    // Starts a new step inside a case. Only calls, signals and the modified mark are cleared;
    // lists, labels, redraws and the prompts' boxes and counts go on adding up.
    void Forget() {
        calls_.clear();
        signals_.clear();
        IStd().IsModifSet(false);
    }
    // Stores the hash, the form the document keeps, and drops the mark, so that preparing a case
    // does not look like a change made by a command.
    void SetUserPassword(const std::wstring& password) {
        IStd().PassSet(HashPassword(password));
        IStd().IsModifSet(false);
    }

    // Polling switched on for a moment reaches no serial line.
    static inline Testing::ScopedVariable* noLine_ = nullptr;
    static inline HeadlessDoc* doc_ = nullptr;
    Testing::FakePrompts prompts_;
    DocCommandUi saved_;
    boost::signals2::connection connection_;

    // The picker's answer: {5, 0, true, false} is node 5, {5, 3, true, true} is Modbus instrument
    // 3 below it, and a false third value is a cancelled picker.
    InstrPickResult pick_;
    // The model chosen for a new instrument; empty means that the choice was cancelled.
    std::wstring typeCode_;
    bool globalChanged_ = false;
    bool fromToOk_ = false;
    bool exportAccepted_ = false;
    // Unset is a successful export, a text is the reason of a failure still to be shown, and an
    // empty text is a failure whose reason the export has shown itself.
    std::optional<std::wstring> exportFailure_;
    // What is typed into a number or text box; unset means Cancel.
    std::optional<std::wstring> typed_;
    std::optional<unsigned> chosenLanguage_;

    int redraws_ = 0;
    // The message pane's texts, each with the wait cursors on when it was shown.
    std::vector<std::pair<std::wstring, int>> statuses_;
    std::vector<std::string> calls_;
    std::vector<NMLOpt> lists_;
    std::vector<std::wstring> offeredCodes_;
    std::vector<bool> supervisorRights_;
    std::vector<std::wstring> labels_;
    std::vector<Signal> signals_;
};

// The commands that ask for the user password before they do anything. The password case takes the
// expected number of dialogs from the size of this list, so a command listed here must ask exactly
// once.
const std::vector<int> kGuardedCommands = {
    Cmd::EditEdit,           Cmd::EditAdd,         Cmd::EditRemove,          Cmd::EditGlobal,
    Cmd::EditRx,             Cmd::EditTroubleshootSComm, Cmd::EditProgram,   Cmd::ViewGraphic,
    Cmd::EditFontOption,     Cmd::EditFontForStatus, Cmd::EditFontForGraph,  Cmd::GraphLineThickness,
    Cmd::EditDateFormat,     Cmd::EditGraphicDateAngle, Cmd::EditDateRightAlign, Cmd::GraphicNumberFormat,
    Cmd::EditGraphicSpacing, Cmd::EditLanguage,    Cmd::EditFontForProgram,  Cmd::EditRowsPerColumn,
    Cmd::EditTimeIntervalsAsDhms, Cmd::EditModifyTheAlarmProgr,
};
const std::vector<int> kOpenCommands = {
    Cmd::ViewOptions,          Cmd::ViewStatus,         Cmd::EditTestTheAlarmProgr, Cmd::ViewExportExcel,
    Cmd::ShowPyGUI,            Cmd::InstrumentUserManual, Cmd::KaltanoMonitorHelp, Cmd::PythonAPIHelp,
};

TEST_F(DocCommands, CommandsThatChangeThePlantAskOnceAndAWrongPasswordChangesNothing) {
    Plant({5});
    // Every answer below would let its command go through. A command that ran in spite of the
    // wrong password would therefore leave a trace: a call, a signal, the mark or a changed value.
    pick_ = {5, 0, true, false};
    typeCode_ = InstrTable().front();
    typed_ = L"3";
    prompts_.chosenFont = Testing::FakePrompts::FontChoice{};
    chosenLanguage_ = 1;
    SetUserPassword(L"secret");
    prompts_.typedPassword = L"wrong";
    const GraphOptions graph = Graph();
    for (int id : kGuardedCommands) {
        Forget();
        // Counted afresh for each id, so a command that asks twice cannot make up for one that
        // does not ask.
        const int asked = prompts_.passwordDialogs;
        Run(id);
        EXPECT_EQ(prompts_.passwordDialogs, asked + 1) << id;
        // The message is built only when the check fails, thus when calls_ has a first element; on
        // an empty list front() must not be reached.
        EXPECT_TRUE(calls_.empty()) << id << " " << calls_.front();
        EXPECT_TRUE(signals_.empty()) << id;
        EXPECT_FALSE(IStd().IsModif()) << id;
    }
    // Compared once after the loop: the options are never put back between commands, so a change
    // by any one of them would still be there.
    EXPECT_EQ(Graph(), graph);
    EXPECT_FALSE(RxEn(*IStd().PINOC()));
    EXPECT_EQ(IStd().PrgRows(), 44);
    EXPECT_TRUE(IStd().TimeAsDHMS());
    EXPECT_EQ(IStd().Lng(), 0u);
    EXPECT_TRUE(Net().IsPresent(5));

    // The others never ask, and with no user password nothing asks.
    for (int id : kOpenCommands) Run(id);
    // Still 22, one for each guarded command: the eight open ones have added nothing.
    EXPECT_EQ(prompts_.passwordDialogs, static_cast<int>(kGuardedCommands.size())) << "open commands asked";
    SetUserPassword(L"");
    // With the answers taken back, the pickers and boxes cancel, and what is left to see is
    // whether a password is asked for.
    pick_ = {};
    typed_.reset();
    prompts_.chosenFont.reset();
    chosenLanguage_.reset();
    // EditRx is passed over because it would switch the periodic reception on.
    for (int id : kGuardedCommands)
        if (id != Cmd::EditRx) Run(id);
    EXPECT_EQ(prompts_.passwordDialogs, static_cast<int>(kGuardedCommands.size())) << "asked without a password";
}

TEST_F(DocCommands, TheRightPasswordOrALoginLetsTheCommandThrough) {
    SetUserPassword(L"secret");
    prompts_.typedPassword = L"secret";
    // The switch itself shows whether the command ran: it starts at true, turns false with the
    // accepted password, and turns true again after the login below.
    Run(Cmd::EditTimeIntervalsAsDhms);
    EXPECT_FALSE(IStd().TimeAsDHMS());
    EXPECT_EQ(prompts_.passwordDialogs, 1);
    IStd().IsLoggedSupSet(true);  // either login passes at once
    Run(Cmd::EditTimeIntervalsAsDhms);
    EXPECT_TRUE(IStd().TimeAsDHMS());
    EXPECT_EQ(prompts_.passwordDialogs, 1);
}

// Three edits, three answers. Without a supervisor password the editor gets full rights; once one
// is set, the user's login is not enough; with the supervisor logged in the rights are back, here
// for a Modbus instrument.
TEST_F(DocCommands, EditorsGetSupervisorRightsWhenNoSupervisorPasswordIsSet) {
    Plant({5}, {3});
    IStd().IsLoggedSet(true);
    pick_ = {5, 0, true, false};
    Run(Cmd::EditEdit);
    IStd().PassSupSet(HashPassword(L"boss"));
    Run(Cmd::EditEdit);
    IStd().IsLoggedSupSet(true);
    pick_ = {5, 3, true, true};
    Run(Cmd::EditEdit);
    EXPECT_EQ(supervisorRights_, (std::vector<bool>{true, false, true}));
}

// The installed editors answer false, so the mark and the two signals come from the command
// itself, whatever the editor says.
TEST_F(DocCommands, EditThenCancelStillMarksModifiedAndSignals) {
    Plant({5}, {3});
    pick_ = {5, 0, true, false};
    Run(Cmd::EditEdit);
    pick_ = {5, 3, true, true};
    Run(Cmd::EditEdit);
    EXPECT_EQ(lists_, (std::vector<NMLOpt>{nmlExisting, nmlExisting}));
    EXPECT_EQ(calls_, (std::vector<std::string>{"pickInstrument", "editInstrAt 5", "pickInstrument", "editInsMBAt 5 3"}));
    // A signal carries one number for its instrument: a node goes by its plain address, a Modbus
    // instrument by its two addresses combined in AdSFromAddSad.
    EXPECT_EQ(signals_, (std::vector<Signal>{{5, dsEdited}, {AdSFromAddSad(5, 3), dsMbEdited}}));
    EXPECT_TRUE(IStd().IsModif());
    // Edit redraws the menu after the editor only.
    EXPECT_EQ(redraws_, 2);
}

TEST_F(DocCommands, EditRepairsCopyLinksThatNoLongerLeadAnywhere) {
    Plant({5, 6});
    // auto makes a copy here, so the changed link counts only once NOpt(options) has stored it.
    auto options = Net().GetPresent(6).NOpt();
    options.cpyBasFrm_ = 9;  // no node 9
    Net().GetPresent(6).NOpt(options);
    pick_ = {6, 0, true, false};
    Run(Cmd::EditEdit);
    // The link to the absent node 9 has become 0, no link, although the editor was cancelled: the
    // repair does not depend on its answer.
    EXPECT_EQ(Net().GetPresent(6).NOpt().cpyBasFrm_.Ref(), 0);
}

TEST_F(DocCommands, AddEndsSilentlyWhereTheAddressIsTakenOrTheNodeMissing) {
    Plant({5}, {3});
    struct Case {
        InstrPickResult pick;
        const char* why;
    } cases[] = {
        {{5, 0, true, false}, "a node at 5"},
        {{7, 2, true, true}, "no node at 7"},
        {{5, 3, true, true}, "Modbus 3 below 5"},
        {{8, 0, false, false}, "picker cancelled"},
    };
    for (const Case& c : cases) {
        Forget();
        pick_ = c.pick;
        Run(Cmd::EditAdd);
        // The picker is the only call, so the command ended before it offered any models. With no
        // box and no signal either, the user sees nothing happen.
        EXPECT_EQ(calls_, std::vector<std::string>{"pickInstrument"}) << c.why;
        EXPECT_TRUE(signals_.empty()) << c.why;
        EXPECT_FALSE(IStd().IsModif()) << c.why;
        EXPECT_TRUE(prompts_.boxes.empty()) << c.why;
    }
    EXPECT_EQ(lists_.back(), nmlFreeOfIndSub);
}

TEST_F(DocCommands, AddThenCancelKeepsTheNewInstrument) {
    Plant({5});
    typeCode_ = InstrTable().front();
    pick_ = {7, 0, true, false};
    Run(Cmd::EditAdd);
    EXPECT_EQ(offeredCodes_, InstrTable());
    ASSERT_TRUE(Net().IsPresent(7));
    // The editor is opened on an instrument that is already in the network, and its cancel does
    // not take the instrument out again.
    EXPECT_EQ(calls_.back(), "editInstrAt 7");

    typeCode_ = InsMBTable().front();
    pick_ = {5, 4, true, true};
    Run(Cmd::EditAdd);
    // The kind of the pick chooses the models on offer: a node gets those of InstrTable, a Modbus
    // instrument those of InsMBTable.
    EXPECT_EQ(offeredCodes_, InsMBTable());
    EXPECT_TRUE(IsPresent(Net(), 5, 4));
    EXPECT_EQ(calls_.back(), "editInsMBAt 5 4");
    EXPECT_EQ(signals_, (std::vector<Signal>{{7, dsAdded}, {AdSFromAddSad(5, 4), dsMbAdded}}));
    EXPECT_TRUE(IStd().IsModif());

    // A cancelled model choice adds nothing.
    Forget();
    typeCode_.clear();
    pick_ = {9, 0, true, false};
    Run(Cmd::EditAdd);
    EXPECT_FALSE(Net().IsPresent(9));
    EXPECT_FALSE(IStd().IsModif());
    EXPECT_TRUE(signals_.empty());
}

TEST_F(DocCommands, ANewInstrumentIsNamedInTheDocumentsLanguage) {
    Plant({5});
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        // Both rounds need free addresses: nodes 7 and 8, and Modbus 4 and 5 below node 5.
        const int add = 7 + language, sad = 4 + language;
        typeCode_ = InstrTable().front();
        pick_ = {add, 0, true, false};
        Run(Cmd::EditAdd);
        typeCode_ = InsMBTable().front();
        pick_ = {5, sad, true, true};
        Run(Cmd::EditAdd);
        ASSERT_TRUE(Net().IsPresent(add));
        ASSERT_TRUE(IsPresent(Net(), 5, sad));
        // The expected text is looked up with the language as an argument and not through the
        // current setting, so a name given in the wrong language cannot pass.
        EXPECT_EQ(Net().GetPresent(add).NOpt().nm_.Ref(), TranslationOf(L"CTW_New_instrument", language));
        EXPECT_EQ(GetPresent(Net(), 5, sad).NOpt().nm_.Ref(), TranslationOf(L"CTW_New_ins_modbus", language));
    }
    SetLanguage(0);
}

TEST_F(DocCommands, RemovingANodeTakesItsModbusInstrumentsAndNamesTheNodeOnly) {
    Plant({5, 6}, {3, 4});
    prompts_.answer = Answer::cancel;  // nothing is asked beyond the picker
    pick_ = {5, 4, true, true};
    Run(Cmd::EditRemove);
    EXPECT_FALSE(IsPresent(Net(), 5, 4));
    EXPECT_TRUE(IsPresent(Net(), 5, 3));
    pick_ = {5, 0, true, false};
    Run(Cmd::EditRemove);
    EXPECT_FALSE(Net().IsPresent(5));
    EXPECT_TRUE(Net().IsPresent(6));
    // Modbus instrument 3 was still there when node 5 went, yet it has no signal of its own:
    // whoever watches it has to act on the node's.
    EXPECT_EQ(signals_, (std::vector<Signal>{{AdSFromAddSad(5, 4), dsMbRemoved}, {5, dsRemoved}}));
    EXPECT_EQ(lists_, (std::vector<NMLOpt>{nmlExOfIndSub, nmlExOfIndSub}));
    EXPECT_TRUE(prompts_.questions.empty());
    EXPECT_TRUE(IStd().IsModif());
}

// A transfer on the line that outlasts the wait for the workers (cut to a
// second here) and holds the node across it: Remove says, in the document's
// language, that the line is busy and erases nothing, so the transfer reads
// its node to the end (the address sanitizer tree runs this suite). Once the
// line is free the same Remove goes through.
TEST_F(DocCommands, RemoveDuringATransferThatOutlastsTheWaitSaysTheLineIsBusyAndErasesNothing) {
    const CommThreadSettings saved = InstalledCommThreadSettings();
    // Opening the document again makes it run with the changed thread settings. The listener is
    // taken off before and put on after, with the same filter as in SetUp.
    const auto reopen = [this] {
        connection_.disconnect();
        doc_->Open();
        connection_ = IStd().Connect({[this](int adS, DocSignal s) {
                                   if (s != dsRedraw) signals_.emplace_back(adS, s);
                               }}).conn_;
    };
    InstalledCommThreadSettings().times_.suspendWait_ = 1;
    reopen();
    Plant({5});
    InstrNetOpt& network = *IStd().PINO();
    Testing::HeldNodeRequest request(network, 5);
    // Remove must meet a transfer that is already running. Without this wait it could get in first
    // and find the line free.
    ASSERT_TRUE(Testing::Eventually([&] { return request.OnTheLine(); }));

    pick_ = {5, 0, true, false};
    Run(Cmd::EditRemove);
    IStd().LngLoad(1);
    SetLanguage(1);
    Run(Cmd::EditRemove);
    EXPECT_TRUE(Net().IsPresent(5));
    EXPECT_TRUE(signals_.empty());
    EXPECT_FALSE(IStd().IsModif());
    // One box for each refused Remove: the first ran in language 0 and the second in language 1,
    // so the texts below are in that order.
    ASSERT_EQ(prompts_.boxes.size(), 2u);
    EXPECT_EQ(prompts_.boxes[0].text, L"The serial line is busy with a transfer that has not ended: nothing was "
                                      L"changed. Please try again in a moment.");
    EXPECT_EQ(prompts_.boxes[1].text, L"La linea seriale \u00E8 occupata da un trasferimento non ancora concluso: "
                                      L"non \u00E8 stato cambiato nulla. Riprovare tra qualche istante.");
    EXPECT_EQ(prompts_.boxes[0].icon, BoxIcon::stop);

    request.Release();
    // Waits for the request's end, so that the last Remove finds the line free and does not depend
    // on timing.
    ASSERT_TRUE(Testing::Eventually([&] { return request.Ended(); }));
    Run(Cmd::EditRemove);
    EXPECT_FALSE(Net().IsPresent(5));
    EXPECT_EQ(signals_, (std::vector<Signal>{{5, dsRemoved}}));
    // The name the request saw at its end is that of a fresh node, so the two refused removals
    // left its node as it was.
    EXPECT_EQ(request.NameAtTheEnd(), Node(InstrTable().front()).NOpt().nm_.Ref());

    // Settings and document are shared by the suite: without this, the cases that follow would run
    // with the wait of one second.
    InstalledCommThreadSettings() = saved;
    reopen();
}

// Add and Remove wait for the workers to end their transfer before the
// network changes: meanwhile the wait cursor is on and the message pane says
// why, in the document's language; both go once the change is made, and when
// the line stays busy before its message.
TEST_F(DocCommands, AddAndRemoveShowTheWaitForTheLine) {
    Plant({5});
    typeCode_ = InstrTable().front();
    for (const int language : {0, 1}) {
        IStd().LngLoad(static_cast<unsigned>(language));
        SetLanguage(language);
        // Two texts for each command, both shown with one wait cursor on: the reason for waiting,
        // then an empty text that clears the pane. Built after the language is set, since
        // Translate follows it.
        const std::vector<std::pair<std::wstring, int>> shown{{Translate(L"CTW_Waiting_for_the_line"), 1}, {L"", 1}};
        // Add puts node 7 in and Remove takes the same node out, so the second language starts
        // from the same network as the first.
        for (const auto& [command, pick] : {std::pair{Cmd::EditAdd, InstrPickResult{7, 0, true, false}},
                                            std::pair{Cmd::EditRemove, InstrPickResult{7, 0, true, false}}}) {
            statuses_.clear();
            pick_ = pick;
            Run(command);
            EXPECT_EQ(statuses_, shown) << command;
            // The cursor is gone once the command has returned, after the pane was cleared.
            EXPECT_EQ(prompts_.waits, 0);
        }
        EXPECT_FALSE(Net().IsPresent(7));
    }
    IStd().LngLoad(0);
    SetLanguage(0);
}

TEST_F(DocCommands, ProgramOpensTheInstrumentsWindowAndChangesNothing) {
    Plant({5}, {3});
    pick_ = {5, 0, true, false};
    Run(Cmd::EditProgram);
    pick_ = {5, 3, true, true};
    Run(Cmd::EditProgram);
    EXPECT_EQ(calls_, (std::vector<std::string>{"pickInstrument", "InstrProgram 5", "pickInstrument",
                                                "InsMBProgram 5 3"}));
    EXPECT_FALSE(IStd().IsModif());
    EXPECT_TRUE(signals_.empty());
    pick_ = {5, 9, true, true};
    // Node 5 has Modbus instrument 3 but no 9. Here the command throws, where Add ends quietly on
    // an address it cannot use.
    EXPECT_THROW(Run(Cmd::EditProgram), std::invalid_argument);
}

TEST_F(DocCommands, GlobalOptionsMarkModifiedOnlyWhenChanged) {
    // The editor answers false in this run and true in the next, and the mark follows its answer,
    // unlike after an instrument's editor, where even a cancel sets it.
    Run(Cmd::EditGlobal);
    EXPECT_FALSE(IStd().IsModif());
    globalChanged_ = true;
    Run(Cmd::EditGlobal);
    EXPECT_TRUE(IStd().IsModif());
    EXPECT_TRUE(signals_.empty());
}

TEST_F(DocCommands, PeriodicReceptionTogglesLogsAndChecksItsItem) {
    Testing::LogCapture logs;
    // rx refers into the table of items for the rest of the case, and the two calls in the search
    // must give the same table.
    const CommandItem& rx = *std::find_if(DocCommandItems().begin(), DocCommandItems().end(),
                                           [](const CommandItem& l) { return l.id == Cmd::EditRx; });
    Run(Cmd::EditRx);
    EXPECT_EQ(DocCommandState(rx, IStd(), 1).check, true);
    Run(Cmd::EditRx);
    EXPECT_EQ(DocCommandState(rx, IStd(), 1).check, false);
    EXPECT_FALSE(RxEn(*IStd().PINOC()));
    // Two switches lead back to where it started, but the mark stays set and each switch has
    // posted its own signal: neither is decided by comparing with the old state.
    EXPECT_TRUE(IStd().IsModif());
    EXPECT_EQ(signals_, (std::vector<Signal>{{0, dsRxEnable}, {0, dsRxEnable}}));
    const std::string activity = logs.Activity();
    const size_t on = activity.find(" Rx enable set to on"), off = activity.find(" Rx enable set to off");
    ASSERT_NE(on, std::string::npos) << activity;
    ASSERT_NE(off, std::string::npos) << activity;
    // Both lines are found by their first occurrence, so their positions give the order in which
    // they were written.
    EXPECT_LT(on, off);
    // A script's switch shows too.
    RxEn(*IStd().PINO(), true);
    EXPECT_EQ(DocCommandState(rx, IStd(), 1).check, true);
    RxEn(*IStd().PINO(), false);
}

TEST_F(DocCommands, TroubleshootingOpensASerialLogViewEachTimeItIsSwitchedOn) {
    // On, off, on, off: the two times it goes on each open a view, and the two times it goes off
    // open nothing.
    for (int i = 0; i < 4; ++i) Run(Cmd::EditTroubleshootSComm);
    const std::string serial = "openView " + std::to_string(int(DocViewKind::serialLog));
    EXPECT_EQ(calls_, (std::vector<std::string>{serial, serial}));
    EXPECT_FALSE(TroubleshootSComm(*IStd().PINOC()));
    // Unlike the periodic reception, this switch neither marks the document nor posts a signal.
    EXPECT_FALSE(IStd().IsModif());
    EXPECT_TRUE(signals_.empty());
}

TEST_F(DocCommands, ViewsOpenOneMoreEachTime) {
    Run(Cmd::ViewOptions);
    Run(Cmd::ViewOptions);
    Run(Cmd::ViewStatus);
    const std::string options = "openView " + std::to_string(int(DocViewKind::options));
    // The second options view is opened although the first was never closed; the command does not
    // look for one that is already up.
    EXPECT_EQ(calls_, (std::vector<std::string>{options, options, "openView " + std::to_string(int(DocViewKind::status))}));
    EXPECT_EQ(redraws_, 3);
}

TEST_F(DocCommands, ViewGraphicPicksTheInstrumentAndTheSpan) {
    Plant({5}, {3});
    pick_ = {5, 3, true, true};
    Run(Cmd::ViewGraphic);  // the span cancelled
    fromToOk_ = true;
    Run(Cmd::ViewGraphic);
    // The first run stops after the span, so there is a single graphic. It gets the picked
    // addresses 5 and 3, then the span 100 to 200 and the periodic flag, printed as 1.
    EXPECT_EQ(calls_, (std::vector<std::string>{"pickInstrument", "pickFromTo", "pickInstrument", "pickFromTo",
                                                "newGraphic 5 3 100 200 1"}));
}

TEST_F(DocCommands, ExportSaysWhereItWroteOrShowsTheReasonOfAFailure) {
    Run(Cmd::ViewExportExcel);  // the dialog not accepted
    EXPECT_TRUE(prompts_.beeps.empty());
    EXPECT_EQ(calls_, std::vector<std::string>{"pickDataExport"});
    exportAccepted_ = true;
    Run(Cmd::ViewExportExcel);
    // The beep belongs to the accepted export; the cancelled run before left the list empty.
    EXPECT_EQ(prompts_.beeps, std::vector<BeepKind>{BeepKind::asterisk});
    ASSERT_EQ(prompts_.boxes.size(), 1u);
    // The box names the path from the dialog's answer, so the text shows that the saveAs_ given
    // there reached the message.
    EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Export_done", {L"/plant/out.xls"}));
    prompts_.boxes.clear();
    exportFailure_ = L"The template cannot be read.";
    Run(Cmd::ViewExportExcel);
    ASSERT_EQ(prompts_.boxes.size(), 1u);
    EXPECT_EQ(prompts_.boxes[0].text, L"The template cannot be read.");
    exportFailure_ = L"";  // the export showed its reason already
    Run(Cmd::ViewExportExcel);
    // The count is still that of the run before. The empty reason counts as a failure, so no
    // success box appears, and no empty one either.
    EXPECT_EQ(prompts_.boxes.size(), 1u);
    // None of the four runs, cancelled, successful or failed, has left a wait cursor on.
    EXPECT_EQ(prompts_.waits, 0);
}

TEST_F(DocCommands, FontsStoreChoiceAndColourOrNothingOnCancel) {
    // Font and colour are references into the document's options, so a case reads the stored value
    // after the command without looking it up again.
    const struct {
        int id;
        LogFontW& font;
        unsigned long& colour;
        DocSignal signal;
    } cases[] = {
        {Cmd::EditFontOption, IStd().RDviDocF().GetPIMFC().oLF_.Ref(), IStd().RDviDocF().GetPIMFC().oRGB_.Ref(),
         dsOptionsFont},
        {Cmd::EditFontForStatus, IStd().RDviDocF().GetPIMFC().sLF_.Ref(), IStd().RDviDocF().GetPIMFC().sRGB_.Ref(),
         dsStatusFont},
        {Cmd::EditFontForProgram, IStd().RDviDocF().GetPIMFC().pLF_.Ref(), IStd().RDviDocF().GetPIMFC().pRGB_.Ref(),
         dsProgramFont},
        {Cmd::EditFontForGraph, Graph().gLF_.Ref(), Graph().gRGB_.Ref(), dsGraphOptions},
    };
    for (const auto& c : cases) {
        Forget();
        // Must be a copy: c.font is the live value, and comparing it with itself would show
        // nothing.
        const LogFontW before = c.font;
        prompts_.chosenFont.reset();
        Run(c.id);
        // The dialog is offered the stored font as its starting choice, also when it is then
        // cancelled.
        EXPECT_EQ(prompts_.fontsOffered.back().font, before) << c.id;
        EXPECT_EQ(c.font, before) << c.id;
        EXPECT_TRUE(signals_.empty()) << c.id;
        EXPECT_FALSE(IStd().IsModif()) << c.id;

        // Starts from the old font and changes height and underline, so that the stored choice can
        // be told from what was there.
        LogFontW chosen = before;
        chosen.lfHeight = -13;
        chosen.lfUnderline = 1;
        prompts_.chosenFont = Testing::FakePrompts::FontChoice{chosen, 0x0000FF};
        Run(c.id);
        EXPECT_EQ(c.font, chosen) << c.id;
        EXPECT_EQ(c.colour, 0x0000FFul) << c.id;
        EXPECT_EQ(signals_, (std::vector<Signal>{{0, c.signal}})) << c.id;
        EXPECT_TRUE(IStd().IsModif()) << c.id;
    }
}

TEST_F(DocCommands, GraphValuesAreCheckedAndARefusedValueKeepsTheOldOne) {
    // A thickness must be above 0. A number format must take exactly one floating-point value:
    // "T=%5.1f %%" passes, since %% prints a percent sign and takes no value, while "%5.1f %5.1f"
    // would want two values, and "%d" and "%s%n" would want values of other types.
    const struct {
        int id;
        std::wstring typed;
        bool accepted;
    } cases[] = {
        {Cmd::GraphLineThickness, L"2.5", true},
        {Cmd::GraphLineThickness, L"0", false},
        {Cmd::GraphLineThickness, L"-1", false},
        {Cmd::EditGraphicDateAngle, L"45", true},
        {Cmd::EditDateFormat, L"%d/%m %H:%M", true},
        {Cmd::GraphicNumberFormat, L"%8.3e", true},
        {Cmd::GraphicNumberFormat, L"T=%5.1f %%", true},
        {Cmd::GraphicNumberFormat, L"%s%n", false},
        {Cmd::GraphicNumberFormat, L"%d", false},
        {Cmd::GraphicNumberFormat, L"%5.1f %5.1f", false},
    };
    for (const auto& c : cases) {
        Forget();
        prompts_.boxes.clear();
        const GraphOptions before = Graph();
        typed_ = c.typed;
        Run(c.id);
        // This sees a changed value and not an acceptance as such, so each accepted entry must
        // differ from the value stored before it.
        EXPECT_EQ(Graph() != before, c.accepted) << c.id << " " << WideToUtf8(c.typed);
        EXPECT_EQ(IStd().IsModif(), c.accepted) << c.id;
        EXPECT_EQ(signals_.size(), c.accepted ? 1u : 0u) << c.id;
        // A refusal is told in one box; an accepted value shows none.
        EXPECT_EQ(prompts_.boxes.size(), c.accepted ? 0u : 1u) << c.id;
    }
    // The refused 0 and -1 came after 2.5 and have not replaced it. In the same way the number
    // format is the last accepted one, and the three refused after it left no trace.
    EXPECT_EQ(Graph().gphLTh_.Ref(), 2.5f);
    EXPECT_EQ(Graph().gphNFm_.Ref(), L"T=%5.1f %%");
    EXPECT_EQ(Graph().dteFmt_.Ref().text, L"%d/%m %H:%M");
    // The first case asked for the line thickness, so its label is the first one recorded.
    EXPECT_EQ(labels_.front(), Translate(L"CTW_Gr_Line_Thickness"));

    // Cancel changes nothing.
    Forget();
    typed_.reset();
    Run(Cmd::GraphLineThickness);
    EXPECT_TRUE(signals_.empty());
    EXPECT_FALSE(IStd().IsModif());
}

TEST_F(DocCommands, GraphSwitchesFlipAndSignalEachTime) {
    // Read beforehand, so the case holds whatever the default of the switch is.
    const bool aligned = Graph().gphDRA_.Ref();
    Run(Cmd::EditDateRightAlign);
    EXPECT_NE(Graph().gphDRA_.Ref(), aligned);
    Run(Cmd::EditDateRightAlign);
    EXPECT_EQ(Graph().gphDRA_.Ref(), aligned);
    const bool spaced = Graph().gphRSp_.Ref();
    Run(Cmd::EditGraphicSpacing);
    EXPECT_NE(Graph().gphRSp_.Ref(), spaced);
    EXPECT_TRUE(IStd().IsModif());
    // Two switches of one option and one of the other share the same signal. It is posted on the
    // way back too, when the value is again what it was at the start.
    EXPECT_EQ(signals_, (std::vector<Signal>{{0, dsGraphOptions}, {0, dsGraphOptions}, {0, dsGraphOptions}}));
}

TEST_F(DocCommands, RowsPerColumnTakesADefaultOf44AndRefusesLessThanOne) {
    typed_ = L"Default";
    Run(Cmd::EditRowsPerColumn);
    // The box gets the current number and the default; both are 44 here, since Fresh has set that
    // number.
    EXPECT_EQ(calls_.back(), "askInt 44 44");
    EXPECT_EQ(IStd().PrgRows(), 44);
    // Choosing 44 where 44 is stored still posts the signal: the command does not compare with the
    // old number.
    EXPECT_EQ(signals_, (std::vector<Signal>{{0, dsPrgRows}}));
    for (const wchar_t* refused : {L"0", L"-3"}) {
        Forget();
        typed_ = refused;
        Run(Cmd::EditRowsPerColumn);
        EXPECT_EQ(IStd().PrgRows(), 44);
        EXPECT_TRUE(signals_.empty());
        EXPECT_FALSE(IStd().IsModif());
    }
    // One box for each refused number; the accepted default before them showed none.
    EXPECT_EQ(prompts_.boxes.size(), 2u);
    typed_ = L"12";
    Run(Cmd::EditRowsPerColumn);
    EXPECT_EQ(IStd().PrgRows(), 12);
}

TEST_F(DocCommands, TimeFormatPosts46Then47) {
    Run(Cmd::EditTimeIntervalsAsDhms);
    EXPECT_FALSE(IStd().TimeAsDHMS());
    EXPECT_TRUE(IStd().IsModif());
    // The order is checked too: the signal for the rows goes out before the one for the time
    // format.
    EXPECT_EQ(signals_, (std::vector<Signal>{{0, dsPrgRows}, {0, dsTimeFormat}}));
}

TEST_F(DocCommands, LoginsSwitchIndependentlyAndAlwaysSignal) {
    SetUserPassword(L"secret");
    IStd().PassSupSet(HashPassword(L"boss"));
    prompts_.typedPassword = L"wrong";
    Run(Cmd::EditLogin);  // a failed login still posts 40
    EXPECT_FALSE(IStd().IsLogged());
    prompts_.typedPassword = L"secret";
    Run(Cmd::EditLogin);
    EXPECT_TRUE(IStd().IsLogged());
    prompts_.typedPassword = L"boss";
    Run(Cmd::EditLoginSup);
    EXPECT_TRUE(IStd().IsLoggedSup());
    EXPECT_TRUE(IStd().IsLogged());
    const int asked = prompts_.passwordDialogs;
    Run(Cmd::EditLogin);  // logs out without asking
    EXPECT_FALSE(IStd().IsLogged());
    // Logging the user out leaves the supervisor's login alone, as the supervisor's login left the
    // user's above.
    EXPECT_TRUE(IStd().IsLoggedSup());
    EXPECT_EQ(prompts_.passwordDialogs, asked);
    // Four commands, four signals, in the order run: the failed login, the user's login, the
    // supervisor's, and the user's logout.
    EXPECT_EQ(signals_, (std::vector<Signal>{{0, dsUserLogin}, {0, dsUserLogin}, {0, dsSupLogin}, {0, dsUserLogin}}));
}

TEST_F(DocCommands, ChangingAPasswordMarksModifiedEvenWhenCancelled) {
    SetUserPassword(L"secret");
    const std::wstring stored = IStd().Pass();
    // No new password has been typed yet, which is a cancelled dialog: the stored hash stays, and
    // only the mark is set.
    Run(Cmd::EditChangePass);
    EXPECT_EQ(IStd().Pass(), stored);
    EXPECT_TRUE(IStd().IsModif());
    // The old password, then the new one typed twice.
    prompts_.typedNewPassword = Testing::FakePrompts::NewPassword{L"secret", L"new", L"new"};
    Run(Cmd::EditChangePass);
    // The document keeps a hash, so the check goes through PasswordMatches and not through
    // comparing texts.
    EXPECT_TRUE(PasswordMatches(L"new", IStd().Pass()));
    // The typed answer is still the one above. Its old password "secret" does not match the empty
    // supervisor password, so nothing is stored.
    Run(Cmd::EditChangePassSup);  // no supervisor password: the old one is empty
    EXPECT_TRUE(IStd().PassSup().empty());
    // With no supervisor password set, the old one is given as empty, and this time the new one is
    // taken.
    prompts_.typedNewPassword = Testing::FakePrompts::NewPassword{L"", L"boss", L"boss"};
    Run(Cmd::EditChangePassSup);
    EXPECT_TRUE(PasswordMatches(L"boss", IStd().PassSup()));
}

TEST_F(DocCommands, LanguageChosenIsAppliedAndCancelPostsNothing) {
    Run(Cmd::EditLanguage);
    // The number in the call is the language in force, handed to the box as its starting choice;
    // with none chosen the box is cancelled.
    EXPECT_EQ(calls_, std::vector<std::string>{"askLanguage 0"});
    EXPECT_TRUE(signals_.empty());
    EXPECT_FALSE(IStd().IsModif());
    chosenLanguage_ = 1;
    Run(Cmd::EditLanguage);
    EXPECT_EQ(IStd().Lng(), 1u);
    // The choice reaches the program's current language as well as the document's own.
    EXPECT_EQ(GetLanguage(), 1);
    EXPECT_TRUE(IStd().IsModif());
    EXPECT_EQ(signals_, (std::vector<Signal>{{0, dsLanguage}}));
}

TEST_F(DocCommands, HelpAndAlarmCommandsReachTheirActions) {
    for (int id : {Cmd::InstrumentUserManual, Cmd::KaltanoMonitorHelp, Cmd::PythonAPIHelp,
                   Cmd::EditModifyTheAlarmProgr, Cmd::EditTestTheAlarmProgr, Cmd::ShowPyGUI})
        Run(id);
    EXPECT_EQ(calls_, (std::vector<std::string>{"instrumentUserManual", "kaltanoMonitorHelp", "pythonAPIHelp",
                                                "editTheAlarm", "testTheAlarm", "showPyGUI"}));
    // One redraw of the menu for each of the six commands.
    EXPECT_EQ(redraws_, 6);
    // FileSave is not one of the commands carried out here; the false answer tells the caller to
    // look elsewhere.
    EXPECT_FALSE(RunDocCommand(Cmd::FileSave, IStd()));
}

// Every label follows the document's language, except the scripts' GUI.
TEST_F(DocCommands, LabelsFollowTheLanguageAndStatesReadTheDocument) {
    ASSERT_EQ(DocCommandItems().size(), 52u);
    std::set<int> ids;
    for (const CommandItem& label : DocCommandItems()) ids.insert(label.id);
    // A set keeps an id only once, so the full number here means that no two items share one.
    EXPECT_EQ(ids.size(), 52u);
    ASSERT_GE(GetLanguages().size(), 2u);
    IStd().LngSet(1);
    for (const CommandItem& label : DocCommandItems()) {
        // The state is worked out at each call from the document, whose language was just changed;
        // the items themselves hold only the token to translate.
        const CommandState state = DocCommandState(label, IStd(), 1);
        if (label.id == Cmd::ShowPyGUI)
            EXPECT_EQ(state.text, L"Python GUI\tALT+P");
        else
            EXPECT_EQ(state.text, TranslationOf(label.token, 1)) << label.id;
    }
    // Finds the item by its id and asks for its state with the given number of documents: FileOpen
    // is enabled with 1 and disabled with 2.
    const auto state = [this](int id, size_t documents = 1) {
        return DocCommandState(*std::find_if(DocCommandItems().begin(), DocCommandItems().end(),
                                             [id](const CommandItem& l) { return l.id == id; }),
                               IStd(), documents);
    };
    EXPECT_EQ(state(Cmd::FileOpen).enable, true);
    EXPECT_EQ(state(Cmd::FileOpen, 2).enable, false);
    EXPECT_EQ(state(Cmd::PythonAPIHelp).enable, true);
    EXPECT_FALSE(state(Cmd::EditEdit).check || state(Cmd::EditEdit).enable);
    IStd().IsLoggedSupSet(true);
    IStd().TimeAsDHMSSet(false);
    EXPECT_EQ(state(Cmd::EditLoginSup).check, true);
    // The supervisor's login does not check the item of the user's login.
    EXPECT_EQ(state(Cmd::EditLogin).check, false);
    EXPECT_EQ(state(Cmd::EditTimeIntervalsAsDhms).check, false);
    // Compared with the stored option and not with a fixed value, so the default may be either.
    EXPECT_EQ(state(Cmd::EditDateRightAlign).check, Graph().gphDRA_.Ref());
}

}  // namespace
}  // namespace Dravenco
