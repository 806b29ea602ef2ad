/*
 * Drives an IWFrm through button ids passed to Msg and signals passed to OnSignal, and checks the
 * form, the node and the requests that get queued. Open calls OpenIWFrm; the installed frame
 * opener keeps the window, builds a FakeHost from its template and returns that as its frame.
 * Values go from the node to the form when a window opens or a signal arrives, and from the form
 * to a recorded request on Send. The document is shared by the whole suite, whereas the nodes,
 * recorders and windows are put in place for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/InstrParCodec.h"
#include "catalogue/ValueEntry.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/InstrRequests.h"
#include "editors/IWFrm.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/Node.h"
#include "tests/document/WindowLoop.h"
#include "tests/editors/windows/FakeHost.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Testing::FakeHost;

// The window of a node of the demo plant (3, 7 and 9) against a fake form,
// with the requests, the command picker and the spreadsheet dialogs recorded.
class IWFrmTest : public Testing::TempFolderTest {
protected:
    // One document serves the whole suite, so whatever a test changes in it, such as the login or
    // the time format, has to be put back in TearDown.
    static void SetUpTestSuite() {
        Testing::LoadDemoCatalogue();
        doc_ = new HeadlessDoc;
        doc_->Open();
    }
    static void TearDownTestSuite() {
        delete doc_;
        doc_ = nullptr;
    }

    void SetUp() override {
        const auto plant = Testing::DemoPlant();
        for (int add : {3, 7, 9}) Net().InsertNew(add, plant->GetPresent(add));
        // Kept before any recorder goes in: the replacements capture this fixture and must not
        // stay installed after it is destroyed.
        saved_ = InstalledIWFrmServices();
        IWFrmServices& s = InstalledIWFrmServices();
        s.requestReadings = [this](DviDocIStd&, int add) { readings_.push_back(add); };
        s.requestSettings = [this](DviDocIStd&, int add) { settings_.push_back(add); };
        s.requestSend = [this](DviDocIStd&, int add, std::vector<boost::any> v) { sends_.emplace_back(add, v); };
        s.requestCommand = [this](DviDocIStd&, int add, const InstrCommandPure* c) { commands_.emplace_back(add, c); };
        s.pickAndConfirmCommand = [this](const Node&) { return picked_; };
        SetPrgFrameOpener([this](DviDocIStd&, std::unique_ptr<InstrWBase> window) {
            // The window is stored before its host is built, as the host's constructor calls the
            // window's BuildTemplate, and both are kept by pointer so that references stay valid
            // while the vectors grow.
            windows_.push_back(std::move(window));
            hosts_.push_back(std::make_unique<FakeHost>(*windows_.back()));
            return hosts_.back().get();
        });
        // Only records the request to reopen, so navigation tests see the target without a second
        // window; a test that wants the real window installs its own hook.
        SetInstrProgramHook([this](DviDocIStd&, int32_t add, bool expanded) { opened_.emplace_back(add, expanded); });
    }

    void TearDown() override {
        // Windows go first, while their hosts and nodes still exist; left to the destructor,
        // hosts_ would be destroyed before windows_, because members go in reverse order of
        // declaration.
        windows_.clear();
        SetInstrProgramHook({});
        SetPrgFrameOpener({});
        InstalledIWFrmServices() = saved_;
        for (int add : {3, 7, 9}) Net().EraseIfPresent(add);
        IStd().PassSupSet(L"");
        IStd().IsLoggedSupSet(false);
        IStd().TimeAsDHMSSet(true);
    }

    DviDocIStd& IStd() { return doc_->IStd(); }
    InstrNet& Net() { return IStd().PINO()->NCPIN(); }
    Node& TheNode(int add = 3) { return Net().GetPresent(add); }
    InstrPars Pars(int add = 3) { return TheNode(add).NodeInstr().GetIP(); }
    // Finds a parameter's position in the node's full list, settings and readings together, which
    // is also the index for Controls, Latest and FrmOpt; an unknown id throws rather than giving a
    // wrong position.
    unsigned Pos(const std::wstring& id, int add = 3) {
        const InstrPars pars = Pars(add);
        for (unsigned p = 0; p < pars.size(); ++p)
            if (pars[p]->ParID() == id) return p;
        throw std::invalid_argument("no such parameter in the demo model");
    }
    // The index of a settable position among the settings.
    size_t SetIndex(unsigned position) {
        const InstrPars pars = Pars();
        size_t k = 0;
        // Counts the settings that come before the position: if positions 1, 3 and 4 were
        // settings, position 4 would have index 2.
        for (unsigned p = 0; p < position; ++p) k += pars[p]->IsSet();
        return k;
    }

    // Returns the newest window, and Host the newest host; earlier ones stay alive until TearDown,
    // even after their close was requested.
    IWFrm& Open(int add = 3, bool expanded = false) {
        OpenIWFrm(IStd(), add, expanded);
        return dynamic_cast<IWFrm&>(*windows_.back());
    }
    FakeHost& Host() { return *hosts_.back(); }
    std::wstring Shown(const IWFrm& window, unsigned position) { return window.GetControlText(position); }
    // Text and Value convert with node 3's types and the document's current time format, so both
    // sides of a comparison must be made under the same setting.
    std::wstring Text(unsigned position, const boost::any& value) {
        return ToWString(Pars()[position]->RTTPure(), value, IStd().TimeAsDHMS(), IStd().TimeAsDHMS());
    }
    boost::any Value(unsigned position, const std::wstring& text) {
        boost::any value = Pars()[position]->RTTPure().NewValue();
        FromWString(Pars()[position]->RTTPure(), text, value, IStd().TimeAsDHMS(), IStd().TimeAsDHMS());
        return value;
    }

    // The node's settings as if received from it, with one value changed.
    InstrParValues ReceiveSettings(unsigned position, const std::wstring& text) {
        // Stores the set in the node; a window that is already open is told separately, by
        // OnSignal or the Refresh button.
        InstrParValues set = JustSet(Pars(), TheNode().Latest());
        set.at(SetIndex(position)) = Value(position, text);
        TheNode().LatestSettings(set);
        return set;
    }
    ConnFun DocumentSignal() {
        return ConnFun{[this](int adS, DocSignal signal) { IStd().PostSignal(adS, signal); }};
    }
    // The options are copied, changed and written back whole. This has to happen before the window
    // opens, since the fake host takes its controls from the template once.
    void SetOptions(unsigned position, bool shown, bool advanced) {
        std::vector<InstrParOptFrm> frm = TheNode().FrmOpt();
        frm.at(position).frmDefOpt_ = shown;
        frm.at(position).frmAdvOpt_ = advanced;
        TheNode().FrmOpt(frm);
    }

    static inline HeadlessDoc* doc_ = nullptr;
    Testing::FakePrompts prompts_;
    IWFrmServices saved_;
    std::vector<std::unique_ptr<InstrWBase>> windows_;
    std::vector<std::unique_ptr<FakeHost>> hosts_;
    std::vector<std::pair<int, bool>> opened_;
    std::vector<int> readings_, settings_;
    std::vector<std::pair<int, InstrParValues>> sends_;
    std::vector<std::pair<int, const InstrCommandPure*>> commands_;
    const InstrCommandPure* picked_ = nullptr;
};

// --- the window and its form ------------------------------------------------

TEST_F(IWFrmTest, ShowTitlesTheFrameFillsTheFormAndMakesDelaysAndCountersTimeEdits) {
    for (const bool timeAsDHMS : {true, false}) {
        IStd().TimeAsDHMSSet(timeAsDHMS);
        const IWFrm& window = Open();
        EXPECT_EQ(Host().title, L"Plant" + Translate(L"CTW_Program_Title") + TheNode().NOpt().nm_.Ref());
        EXPECT_EQ(Host().status, std::vector<std::wstring>{L""});
        EXPECT_EQ(Host().menuRefreshes, 1);
        EXPECT_EQ(Host().fits, 1);
        EXPECT_EQ(Host().texts.at(9006), Translate(L"CTW_Command"));
        std::vector<int> timeEdits;
        for (const auto& [id, edit] : Host().edits) timeEdits.push_back(id);
        if (timeAsDHMS) {
            // Host().edits is ordered by control id, so this list has to name the parameters in
            // their order on the form.
            std::vector<int> delaysAndCounters;
            for (const wchar_t* id : {L"KD_LEFT", L"KH_COMP", L"KS_DINT", L"KS_DDUR", L"KS_ALDL", L"KS_HOURS"})
                delaysAndCounters.push_back(window.Controls()[Pos(id)].id);
            EXPECT_EQ(timeEdits, delaysAndCounters);
        } else {
            EXPECT_TRUE(timeEdits.empty());
        }
        // Before any values arrive an edit shows three asterisks, while a tick box is undetermined
        // and still reads as 1.
        for (const unsigned p : {Pos(L"KT_ROOM"), Pos(L"KS_TSET"), Pos(L"KR_COMP"), Pos(L"KR_FAN")})
            EXPECT_EQ(Shown(window, p), p == Pos(L"KT_ROOM") || p == Pos(L"KS_TSET") ? L"***" : L"1") << p;
        EXPECT_EQ(Host().checks.at(window.Controls()[Pos(L"KR_FAN")].id), 2);  // undetermined
        EXPECT_FALSE(window.HasControl(Pos(L"KS_PAD")));
        EXPECT_FALSE(window.HasControl(Pos(L"KS_LIQ")));  // a slave's copy
        // The parameter count is the first position past the end and throws, whereas a pad or a
        // slave's copy is a valid position without a control.
        EXPECT_THROW(window.HasControl(static_cast<unsigned>(Pars().size())), std::out_of_range);
    }
}

TEST_F(IWFrmTest, RightsFollowTheSupervisorAndNeverFreeReadingsOrTheAddress) {
    IStd().PassSupSet(L"secret");
    std::vector<InstrParOptFrm> frm = TheNode().FrmOpt();
    for (InstrParOptFrm& o : frm) o.frmDefOpt_ = o.frmFreeOpt_ = false;
    TheNode().FrmOpt(frm);
    Open();
    EXPECT_EQ(Host().items.size(), 1u + 14);  // a user sees nothing
    EXPECT_EQ(Host().items.front().cy_, 1);

    IStd().IsLoggedSupSet(true);
    const IWFrm& window = Open();
    const auto style = [&](const wchar_t* id) {
        const int control = window.Controls()[Pos(id)].id;
        for (const InterfItem& item : Host().items)
            if (item.id_ == control) return item.style_;
        return 0u;
    };
    EXPECT_EQ(style(L"KS_TSET"), 0x50010006u);
    // The same number means different things by control: for the tick box the last digit 6 is
    // BS_AUTO3STATE, which changes on a click, while the 5 of KR_COMP is BS_3STATE, which does not
    // change by itself.
    EXPECT_EQ(style(L"KS_FANON"), 0x50010006u);
    EXPECT_EQ(style(L"KS_ADDR"), 0x50010806u);
    EXPECT_EQ(style(L"KS_SERIAL"), 0x50010806u);
    EXPECT_EQ(style(L"KT_ROOM"), 0x50010806u);
    EXPECT_EQ(style(L"KR_COMP"), 0x50010005u);
}

TEST_F(IWFrmTest, AWindowWithoutAFrameIsFreedAndShowsNothing) {
    int offered = 0;
    // The lambda owns the window through its parameter, so the window is gone once the call is
    // over; after a null host OpenIWFrm must not touch it again.
    SetPrgFrameOpener([&](DviDocIStd&, std::unique_ptr<InstrWBase>) { return ++offered, nullptr; });
    EXPECT_NO_THROW(OpenIWFrm(IStd(), 3, false));
    EXPECT_EQ(offered, 1);
}

// --- values -------------------------------------------------------------------

TEST_F(IWFrmTest, SendQueuesNothingBeforeSettingsArriveAndThenTheWholeSetUnasked) {
    IWFrm& window = Open();
    // Msg returns true because the id is a known button, although the form is incomplete and
    // nothing is queued.
    EXPECT_TRUE(window.Msg(9003, 0, nullptr));
    EXPECT_TRUE(sends_.empty());
    try {
        window.EditGetSettings();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Assertion failed: isValidSetForm_"), std::string::npos);
    }

    ReceiveSettings(Pos(L"KS_TSET"), L"-4");
    // The window was opened before the settings arrived; the signal makes it take them from the
    // node and become ready to send.
    window.OnSignal(3, dsRyOk);
    EXPECT_EQ(Shown(window, Pos(L"KS_TSET")), L"-4");
    EXPECT_EQ(Host().status.back(), Translate(L"CTW_RY_OK"));
    window.Msg(9003, 0, nullptr);
    EXPECT_TRUE(prompts_.questions.empty());
    ASSERT_EQ(sends_.size(), 1u);
    EXPECT_EQ(sends_[0].first, 3);
    const InstrParValues latest = JustSet(Pars(), TheNode().Latest());
    ASSERT_EQ(sends_[0].second.size(), latest.size());
    const InstrPars settable = JustSet(Pars());
    // boost::any has no equality, so the values are compared by their texts, each formatted with
    // its own parameter's type.
    for (size_t k = 0; k < latest.size(); ++k)
        EXPECT_EQ(ToWString(settable[k]->RTTPure(), sends_[0].second[k]), ToWString(settable[k]->RTTPure(), latest[k]))
            << k;
}

TEST_F(IWFrmTest, EditedTextsAndAnUndeterminedTickBoxReadBackAsSet) {
    ReceiveSettings(Pos(L"KS_FANON"), L"0");
    IWFrm& window = Open();
    Host().texts.at(window.Controls()[Pos(L"KS_TSET")].id) = L"3.5";
    // State 2 is the undetermined state of a three-state box; it reads back as 1 although the node
    // holds 0.
    Host().checks.at(window.Controls()[Pos(L"KS_FANON")].id) = 2;
    EXPECT_EQ(Shown(window, Pos(L"KS_FANON")), L"1");
    const InstrParValues read = window.EditGetSettings();
    EXPECT_EQ(Text(Pos(L"KS_TSET"), read.at(SetIndex(Pos(L"KS_TSET")))), L"3.5");
    EXPECT_EQ(Text(Pos(L"KS_FANON"), read.at(SetIndex(Pos(L"KS_FANON")))), L"1");
}

// Send goes out only when every text reads whole: "2,5" is 2.5; anything
// else is refused naming the parameter, left as typed and marked, and nothing
// is sent, saved or exported.
TEST_F(IWFrmTest, ACommaIsTheDecimalPointAndATextThatDoesNotReadRefusesSendSaveAndExport) {
    int exports = 0;
    // Replaces the service for this test only, as TearDown restores it; the counter must stay at
    // zero since every Export below comes after a refused text.
    InstalledIWFrmServices().exportSettings = [&](DviDocIStd&, Node&, int, const InstrPars&, const InstrParValues&) {
        ++exports;
    };
    const unsigned setPoint = Pos(L"KS_TSET");  // -30 to 30, in tenths
    ReceiveSettings(setPoint, L"1");
    const std::wstring name = Pars()[setPoint]->DlgText();
    struct Case {
        const wchar_t* typed;
        const wchar_t* sent;  // none: refused
        EntryRead why;
    } cases[] = {
        {L"2,5", L"2.5", EntryRead::value},   {L"-3.5", L"-3.5", EntryRead::value},
        {L"2,5x", nullptr, EntryRead::notAValue}, {L"abc", nullptr, EntryRead::notAValue},
        {L"", nullptr, EntryRead::notAValue},     {L"30,5", nullptr, EntryRead::outOfRange},
    };
    for (const Case& c : cases) {
        // A new window per case takes the node's 1 again, so no typed text or mark is left from
        // the case before.
        IWFrm& window = Open();
        const int id = window.Controls()[setPoint].id;
        sends_.clear();
        prompts_.boxes.clear();
        Host().texts.at(id) = c.typed;
        window.Msg(9003, 0, nullptr);
        if (c.sent) {
            ASSERT_EQ(sends_.size(), 1u) << WStrToStr(c.typed);
            EXPECT_EQ(Text(setPoint, sends_[0].second.at(SetIndex(setPoint))), c.sent);
            EXPECT_TRUE(prompts_.boxes.empty());
            continue;
        }
        EXPECT_TRUE(sends_.empty()) << WStrToStr(c.typed);
        ASSERT_EQ(prompts_.boxes.size(), 1u) << WStrToStr(c.typed);
        const std::wstring why = EntryRefusal(c.why, name, c.typed, L"-30", L"30");
        EXPECT_EQ(prompts_.boxes[0].text, why + L"\n" + Translate(L"CTW_Entry_nothing_sent"));
        EXPECT_EQ(Host().texts.at(id), c.typed);
        // Compared before Save and Export run, because marked only grows and those two refuse the
        // same text again.
        EXPECT_EQ(Host().marked, std::vector<int>{id});

        window.Msg(9004, 0, nullptr);  // Save
        window.Msg(9007, 0, nullptr);  // Export
        EXPECT_TRUE(prompts_.picks.empty());
        EXPECT_EQ(exports, 0);
        ASSERT_EQ(prompts_.boxes.size(), 3u);
        EXPECT_EQ(prompts_.boxes[1].text, why + L"\n" + Translate(L"CTW_Entry_nothing_saved"));
        EXPECT_EQ(prompts_.boxes[2].text, why + L"\n" + Translate(L"CTW_Entry_nothing_exported"));
    }

    // What the node holds outside the range is shown and sent as it is.
    ReceiveSettings(setPoint, L"40");
    IWFrm& window = Open();
    EXPECT_EQ(Shown(window, setPoint), L"40");
    sends_.clear();
    prompts_.boxes.clear();
    // Typed by hand, 40 would be out of range like 30,5; here it is the node's own value and goes
    // out without a box.
    window.Msg(9003, 0, nullptr);
    EXPECT_TRUE(prompts_.boxes.empty());
    ASSERT_EQ(sends_.size(), 1u);
    EXPECT_EQ(Text(setPoint, sends_[0].second.at(SetIndex(setPoint))), L"40");
}

TEST_F(IWFrmTest, AHiddenSettingIsSentWithItsLastShownValueTheLoadedOneAfterAnImport) {
    const unsigned setPoint = Pos(L"KS_TSET"), address = Pos(L"KS_ADDR");
    SetOptions(setPoint, true, true);  // advanced: hidden in the reduced form
    ReceiveSettings(setPoint, L"-2");
    IWFrm& window = Open();
    ASSERT_FALSE(window.HasControl(setPoint));
    // No control holds the value, so the window keeps it by position in HiddenSettings, and Send
    // puts it back into the complete set.
    EXPECT_EQ(Text(setPoint, window.HiddenSettings().at(setPoint)), L"-2");
    window.Msg(9003, 0, nullptr);
    ASSERT_EQ(sends_.size(), 1u);
    EXPECT_EQ(Text(setPoint, sends_[0].second.at(SetIndex(setPoint))), L"-2");

    InstalledIWFrmServices().importSettings = [&](DviDocIStd&, Node&, int add, const InstrPars& settable,
                                                  InstrParValues& values) {
        // Starts from the node's settings so that the set is complete, then differs in two: the
        // hidden set point, which must be taken over, and the address, which must not.
        values = JustSet(Pars(), TheNode().Latest());
        values.at(SetIndex(setPoint)) = Value(setPoint, L"7.5");
        values.at(SetIndex(address)) = Value(address, L"42");
        return add == 3 && settable.size() == values.size();
    };
    window.Msg(9008, 0, nullptr);
    EXPECT_EQ(Host().repaints, 1);
    EXPECT_EQ(Shown(window, address), L"3");
    window.Msg(9003, 0, nullptr);
    ASSERT_EQ(sends_.size(), 2u);
    EXPECT_EQ(Text(setPoint, sends_[1].second.at(SetIndex(setPoint))), L"7.5");
    // Latest is indexed by full position, a sent set by SetIndex. The import filled only the
    // window, so the node keeps -2.
    EXPECT_EQ(Text(setPoint, TheNode().Latest().at(setPoint)), L"-2");  // shown, not yet sent
}

TEST_F(IWFrmTest, SavedSettingsOfAnotherAddressLoadWithTheWindowsOwnAddress) {
    const unsigned address = Pos(L"KS_ADDR");
    ReceiveSettings(Pos(L"KS_TSET"), L"1.5");
    IWFrm& window = Open();
    prompts_.pickedPath = (folder_ / "node.dvis").wstring();
    // The file gets the typed texts, not the node's values: set point 6, where the node holds 1.5,
    // and address 42, which loading must then ignore.
    Host().texts.at(window.Controls()[address].id) = L"42";
    Host().texts.at(window.Controls()[Pos(L"KS_TSET")].id) = L"6";
    window.Msg(9004, 0, nullptr);
    ASSERT_TRUE(std::filesystem::exists(prompts_.pickedPath));

    IWFrm& other = Open();
    EXPECT_EQ(Shown(other, Pos(L"KS_TSET")), L"1.5");
    other.Msg(9005, 0, nullptr);
    EXPECT_EQ(Shown(other, Pos(L"KS_TSET")), L"6");
    EXPECT_EQ(Shown(other, address), L"3");
    EXPECT_TRUE(other.IsValidSetForm());
}

TEST_F(IWFrmTest, ExportTakesTheSettingsOnlyFromACompleteForm) {
    int exports = 0;
    InstalledIWFrmServices().exportSettings = [&](DviDocIStd&, Node&, int add, const InstrPars& settable,
                                                  const InstrParValues& values) {
        exports += add == 3 && settable.size() == values.size();
    };
    IWFrm& window = Open();
    window.Msg(9007, 0, nullptr);
    window.Msg(9004, 0, nullptr);
    EXPECT_EQ(exports, 0);
    EXPECT_TRUE(prompts_.picks.empty());
    ReceiveSettings(Pos(L"KS_TSET"), L"1");
    // Refresh brings the received settings into the open window without a signal, which completes
    // the form.
    window.Msg(9000, 0, nullptr);  // Refresh
    window.Msg(9007, 0, nullptr);
    EXPECT_EQ(exports, 1);
}

// --- commands -------------------------------------------------------------------

TEST_F(IWFrmTest, ButtonsQueueTheirRequestsAndOtherIdsGoOnToTheView) {
    IWFrm& window = Open();
    EXPECT_TRUE(window.Msg(9001, 0, nullptr));
    EXPECT_TRUE(window.Msg(9002, 0, nullptr));
    EXPECT_EQ(readings_, std::vector<int>{3});
    EXPECT_EQ(settings_, std::vector<int>{3});
    EXPECT_TRUE(window.Msg(9006, 0, nullptr));  // nothing picked
    picked_ = TheNode().NodeInstr().GetIC().at(1);
    EXPECT_TRUE(window.Msg(9006, 0, nullptr));
    // The earlier press with nothing picked must leave no entry, so commands_ holds exactly one
    // pair.
    EXPECT_EQ(commands_, (std::vector<std::pair<int, const InstrCommandPure*>>{{3, picked_}}));
    // Ids on both sides of the button range, among them 9014 and 9015 of the form's own controls,
    // give false, which leaves them to the view.
    for (unsigned id : {0u, 8999u, 9014u, 9015u, 32777u}) EXPECT_FALSE(window.Msg(id, 0, nullptr)) << id;
}

TEST_F(IWFrmTest, NavigationStopsAtBothEndsAndReopensAfterTheCommand) {
    Testing::WindowLoop loop;
    struct Case {
        int add;
        unsigned id;
        int target;
    };
    // With nodes 3, 7 and 9, id 9009 goes to the first, 9010 to the previous, 9011 to the next and
    // 9012 to the last; previous from 3 and next from 9 reopen the same node.
    for (const Case c : {Case{3, 9010, 3}, Case{9, 9011, 9}, Case{3, 9011, 7}, Case{7, 9010, 3}, Case{9, 9009, 3},
                         Case{3, 9012, 9}}) {
        opened_.clear();
        IWFrm& window = Open(c.add);
        EXPECT_TRUE(window.Msg(c.id, 0, nullptr));
        EXPECT_EQ(Host().closes, 1);
        EXPECT_TRUE(opened_.empty());  // not before the command has returned
        // The reopening is posted, not done inside Msg, which still runs in the window being
        // closed; this call lets it take place.
        IStd().NotifyThereIsAPostFromThread();
        EXPECT_EQ(opened_, (std::vector<std::pair<int, bool>>{{c.target, false}})) << c.add << " " << c.id;
    }
}

TEST_F(IWFrmTest, PlusReopensExpandedWithAdvancedHeadingsAndAMinus) {
    Testing::WindowLoop loop;
    SetInstrProgramHook([](DviDocIStd& doc, int32_t add, bool expanded) { OpenIWFrm(doc, add, expanded); });
    std::vector<InstrParOptFrmGrp> groups = TheNode().FrmOptGrp();
    ASSERT_FALSE(groups.empty());
    // Shown by default but advanced, the first group's heading is left out of the reduced form and
    // is the one item the expanded form adds.
    groups[0].frmDefOptGrp_ = groups[0].frmAdvOptGrp_ = true;
    TheNode().FrmOptGrp(groups);
    IWFrm& window = Open();
    EXPECT_EQ(Host().texts.at(9013), L"+");
    const size_t reduced = Host().items.size();
    window.Msg(9013, 0, nullptr);
    IStd().NotifyThereIsAPostFromThread();
    // The first window is still counted, because its host only records the close.
    ASSERT_EQ(windows_.size(), 2u);
    EXPECT_TRUE(dynamic_cast<IWFrm&>(*windows_.back()).Expanded());
    EXPECT_EQ(Host().texts.at(9013), L"-");
    EXPECT_EQ(Host().items.size(), reduced + 1);
    EXPECT_EQ(Host().items[15].title_, groups[0].frmTextOptGrp_);
}

// --- completions and signals -------------------------------------------------------

TEST_F(IWFrmTest, ASentSetComesBackAsReceivedWithItsText) {
    IWFrm& window = Open();
    InstrParValues sent = JustSet(Pars(), TheNode().Latest());
    sent.at(SetIndex(Pos(L"KS_TSET"))) = Value(Pos(L"KS_TSET"), L"5");
    // The completion stores the sent set in the node as if it had been received, then signals
    // through the document, which makes the open window's form valid.
    SendCompletion(*IStd().PINO(), 3, DocumentSignal(), sent, true);
    EXPECT_TRUE(TheNode().IsValidSet());
    EXPECT_EQ(Shown(window, Pos(L"KS_TSET")), L"5");
    EXPECT_TRUE(window.IsValidSetForm());
    EXPECT_EQ(Host().status.back(), Translate(L"CTW_TY_OK"));
}

TEST_F(IWFrmTest, FailuresAndCommandsShowTheirTextAndChangeNoValue) {
    IWFrm& window = Open();
    const InstrParValues before = TheNode().Latest();
    struct Case {
        std::function<void()> completion;
        const wchar_t* token;
    };
    const InstrParValues readings = JustRead(Pars(), before);
    // The failed readings come with values, which must not reach the node: the room stays at
    // asterisks and IsValidRead stays false.
    for (const Case& c : {Case{[&] { ReadingsCompletion(*IStd().PINO(), 3, DocumentSignal(), readings,
                                                        false); },
                               L"CTW_RX_KO"},
                          Case{[&] { CommandCompletion(3, DocumentSignal(), true); }, L"CTW_TM_OK"},
                          Case{[&] { CommandCompletion(3, DocumentSignal(), false); }, L"CTW_TM_KO"}}) {
        c.completion();
        EXPECT_EQ(Host().status.back(), Translate(c.token));
        EXPECT_EQ(Shown(window, Pos(L"KT_ROOM")), L"***") << c.token;
        EXPECT_FALSE(TheNode().IsValidRead());
    }
}

TEST_F(IWFrmTest, ReadingsWithHistoryRefreshAsReadingsDo) {
    IWFrm& window = Open();
    for (const DocSignal signal : {dsRxOk, dsRgOk}) {
        InstrParValues readings = JustRead(Pars(), TheNode().Latest());
        // Index 0 counts among the readings alone; the room is taken to be the first of them.
        readings.at(0) = Value(Pos(L"KT_ROOM"), signal == dsRxOk ? L"4.5" : L"-1.5");
        TheNode().LatestReadings(readings);
        window.OnSignal(3, signal);
        EXPECT_EQ(Shown(window, Pos(L"KT_ROOM")), signal == dsRxOk ? L"4.5" : L"-1.5");
        EXPECT_EQ(Host().status.back(), SetCompletionText(3, signal));
    }
}

TEST_F(IWFrmTest, TheNodeWhoseFormIsCopiedRefreshesWithThisNodesOwnValidity) {
    NodeOpt options = TheNode().NOpt();
    // Node 3 now takes its form from node 7, so the window answers signals of both, while node 9
    // stays unrelated.
    options.cpyAdvFrm_ = 7;
    TheNode().NOpt(options);
    IWFrm& window = Open();
    window.OnSignal(9, dsRyOk);  // not related
    window.OnSignal(-1, dsRyOk);  // no range check: an address that is none concerns nobody
    EXPECT_EQ(Host().status.size(), 1u);
    window.OnSignal(7, dsRyOk);
    EXPECT_EQ(Host().status.back(), Translate(L"CTW_RY_OK"));
    EXPECT_EQ(Shown(window, Pos(L"KS_TSET")), L"***");  // node 3's settings were never received
    window.Msg(9003, 0, nullptr);
    EXPECT_TRUE(sends_.empty());

    window.OnSignal(7, dsRemoved);
    EXPECT_EQ(Host().closes, 0);
    window.OnSignal(3, dsRemoved);
    EXPECT_EQ(Host().closes, 1);
}

TEST_F(IWFrmTest, LayoutSignalsReplaceTheWindowAndSavedAsRetitlesIt) {
    Testing::WindowLoop loop;
    for (const DocSignal signal : {dsLanguage, dsEdited, dsUserLogin, dsSupLogin, dsProgramFont, dsPrgRows}) {
        opened_.clear();
        IWFrm& window = Open();
        // dsEdited concerns one node and carries its address; the other signals here are sent with
        // 0. Calling OnSignal on this window alone keeps the earlier ones, still alive, from
        // adding to opened_.
        window.OnSignal(signal == dsEdited ? 3 : 0, signal);
        EXPECT_EQ(Host().closes, 1) << signal;
        IStd().NotifyThereIsAPostFromThread();
        EXPECT_EQ(opened_, (std::vector<std::pair<int, bool>>{{3, false}})) << signal;
    }
    IWFrm& window = Open();
    Host().title.clear();
    window.OnSignal(0, dsSavedAs);
    EXPECT_FALSE(Host().title.empty());
    window.OnSignal(0, dsTimeFormat);
    window.OnSignal(0, dsRedraw);
    EXPECT_EQ(Host().closes, 0);
}

TEST_F(IWFrmTest, CompletionTextsAreThoseOfTheOlderNetwork) {
    struct Case {
        DocSignal signal;
        const wchar_t* token;
    };
    for (const Case c : {Case{dsRxOk, L"CTW_RX_OK"}, Case{dsTyKo, L"CTW_TY_KO"}, Case{dsRhKo, L"CTW_RH_KO"},
                         Case{dsRxEnable, L"CTW_ID_EDIT_RX"}, Case{dsMbRxOk, nullptr}, Case{dsUserLogin, nullptr},
                         Case{dsEdited, nullptr}})
        EXPECT_EQ(SetCompletionText(3, c.signal), c.token ? Translate(c.token) : L"???") << c.signal;
}

}  // namespace
}  // namespace Dravenco
