/*
 * Drives the program window of one instrument without a real screen: a fake host records its
 * items, texts and status, and the installed services record requests instead of transmitting
 * them. A test opens a window through OpenIXFrm, edits control contents in the host or latest
 * values in the network, passes in a command id or a signal, and checks the recordings. The
 * document is shared by the suite, so TearDown has to undo what a test does to it. Reopening is
 * posted, so tests that expect it create a WindowLoop and run the posts themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "catalogue/MbpCodec.h"
#include "catalogue/ValueEntry.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/TextConvert.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "editors/CEditOpt.h"
#include "editors/IXFrm.h"
#include "editors/templates/WinConstants.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/NetAddressLists.h"
#include "tests/document/WindowLoop.h"
#include "tests/editors/windows/FakeHost.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Testing::FakeHost;

// Positions in the demo evaporator's model (XC1).
constexpr unsigned kRoomTemperature = 0;   // a reading
constexpr unsigned kSetPoint = 10;         // the first setting
constexpr unsigned kModbusAddress = 16;    // the network address
constexpr unsigned kFansAlwaysOn = 17;     // a settable bit
// The settings list starts at kSetPoint, so a model position becomes an index in it by
// subtraction: the fans bit is at 17 - 10 = 7.
constexpr unsigned kSettingsCount = 9;

// One recorded service call. The values stay empty for receive requests, which carry positions but
// no values.
struct Request {
    int add, sad;
    InsMBPars pars;
    InsMBParValues values;
    InsMBPoss poss;
};

// One document for the suite (opening one starts its threads, closing one
// joins them); each test gets a fresh copy of the demo plant.
class IXFrmTest : public Testing::TempFolderTest {
protected:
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
        // Copied before the reference below is written through, because that reference changes the
        // installed services themselves.
        saved_ = InstalledIXFrmServices();
        IXFrmServices& s = InstalledIXFrmServices();
        // The recorders capture this fixture, so they must be uninstalled in TearDown before the
        // fixture goes away.
        s.requestReadings = [this](DviDocIStd*, int add, int sad, const InsMBPars& p, const InsMBPoss& q) {
            readings_.push_back({add, sad, p, {}, q});
        };
        s.requestSettings = [this](DviDocIStd*, int add, int sad, const InsMBPars& p, const InsMBPoss& q) {
            settings_.push_back({add, sad, p, {}, q});
        };
        s.requestSend = [this](DviDocIStd*, int add, int sad, const InsMBPars& p, const InsMBParValues& v,
                               const InsMBPoss& q) { sends_.push_back({add, sad, p, v, q}); };
        // Takes ownership of the window and returns a fake frame for it. The window is stored
        // first because the host is built on windows_.back(). Both lists hold pointers, so
        // references to earlier windows and hosts stay valid when a later Open makes the lists
        // grow.
        SetPrgFrameOpener([this](DviDocIStd&, std::unique_ptr<InstrWBase> window) {
            windows_.push_back(std::move(window));
            hosts_.push_back(std::make_unique<FakeHost>(*windows_.back()));
            return hosts_.back().get();
        });
        // Records where a reopening would lead without opening a window, so navigation can be
        // checked by its target alone.
        SetInsMBProgramHook([this](DviDocIStd&, int32_t add, int32_t sad, bool expanded) {
            opened_.emplace_back(add, sad, expanded);
        });
    }

    void TearDown() override {
        // Windows go first, while their hosts, the services and the network nodes still exist; the
        // hosts are freed later with the fixture.
        windows_.clear();
        SetInsMBProgramHook({});
        SetPrgFrameOpener({});
        InstalledIXFrmServices() = saved_;
        for (int add : {3, 7, 9}) Net().EraseIfPresent(add);
        IStd().PassSupSet(L"");
    }

    DviDocIStd& IStd() { return doc_->IStd(); }
    InstrNet& Net() { return IStd().PINO()->NCPIN(); }
    MBNd& Instrument(int add = 7, int sad = 1) { return GetPresent(Net(), add, sad); }
    // The parameters of instrument 7/1 in model order; a position constant is an index into this
    // list.
    InsMBPars Pars() { return Instrument().NodeInsMB().GetIP(); }

    IXFrm& Open(int add = 7, int sad = 1, bool expanded = false) {
        OpenIXFrm(IStd(), add, sad, expanded);
        // The opener has just appended the new window, so it is the last one. The cast to a
        // reference throws if it is of another type.
        return dynamic_cast<IXFrm&>(*windows_.back());
    }
    // The host of the window opened last; after a second Open, earlier hosts are reachable only
    // through hosts_.
    FakeHost& Host() { return *hosts_.back(); }
    std::wstring Shown(IXFrm& window, unsigned position) { return window.GetControlText(position); }

    // The instrument's settings as if received from it.
    void ReceiveSettings(int add = 7, int sad = 1) {
        MBNd& n = Instrument(add, sad);
        const InsMBPoss sp = PossSettings(n.NodeInsMB().GetIP(), false);
        // Writes the latest values back to their own positions. The values do not change, but they
        // now count as received, so a form shows them instead of stars.
        n.LatestByPos(ByPoss(n.Latest(), sp), sp);
    }

    // Tests compare values as text because boost::any has no equality operator.
    std::wstring Text(const MbpPure& par, const boost::any& value) {
        return ToWString(par.MRTPure(), value, IStd().TimeAsDHMS(), IStd().TimeAsDHMS());
    }

    static inline HeadlessDoc* doc_ = nullptr;
    Testing::FakePrompts prompts_;
    IXFrmServices saved_;
    // Filled in step with hosts_: the same index gives a window and its host.
    std::vector<std::unique_ptr<InstrWBase>> windows_;
    std::vector<std::unique_ptr<FakeHost>> hosts_;
    std::vector<std::tuple<int, int, bool>> opened_;
    std::vector<Request> readings_, settings_, sends_;
};

// --- the form -----------------------------------------------------------

TEST_F(IXFrmTest, TheFormHasFourteenButtonsAndALabelAndValuePerShownParameter) {
    IXFrm& window = Open();
    const auto& items = Host().items;
    // One item for the form itself, 14 buttons, then a label and a value per parameter. The value
    // of position p is therefore item 15 + 2 * p + 1, which for the set point is 36.
    ASSERT_EQ(items.size(), 1u + 14 + 2 * Pars().size());
    EXPECT_EQ(items.front().style_, 0x40000048u);
    const std::vector<std::wstring> captions{Translate(L"CTW_Refresh"), L"|<", L"<", L">", L">|", L"+"};
    EXPECT_EQ(items[1].title_, captions[0]);
    // Items 10 to 14 take captions 1 to 5, hence k - 9; caption 0 belongs to item 1, checked
    // above.
    for (int k = 10; k <= 14; ++k) EXPECT_EQ(items[k].title_, captions[k - 9]);
    EXPECT_EQ(items[14].x_, 648);
    EXPECT_EQ(items[9].x_, 498);
    const InterfItem& address = items[15 + 2 * kModbusAddress + 1];
    EXPECT_EQ(address.id_, window.Controls()[kModbusAddress].id);
    EXPECT_EQ(address.style_, 0x50010806u);  // always read-only
    // Differs from the read-only address style above by the 0x800 bit alone.
    EXPECT_EQ(items[15 + 2 * kSetPoint + 1].style_, 0x50010006u);
    EXPECT_EQ(items[15 + 2 * kFansAlwaysOn + 1].style_, 0x50010006u);  // BS_AUTO3STATE
    EXPECT_EQ(Host().title, L"Plant" + Translate(L"CTW_Program_Title") + L"Cold room 2 - Evaporator");
    EXPECT_EQ(Host().fits, 1);
}

TEST_F(IXFrmTest, AUserWithoutSupervisorRightsSeesOnlyTheButtonsWhenNothingIsShownByDefault) {
    IStd().PassSupSet(L"secret");
    std::vector<MbpOptFrm> options = Instrument().FrmOpt();
    // The supervisor view would still list these parameters; for this user, clearing the flag on
    // each option leaves 1 + 14 items.
    for (MbpOptFrm& o : options) o.frmDefOpt_ = false;
    Instrument().FrmOpt(options);
    Open();
    EXPECT_EQ(Host().items.size(), 15u);
    // The buttons keep the form 670 wide even without rows, while the height shrinks to 1.
    EXPECT_EQ(Host().items.front().cx_, 670);
    EXPECT_EQ(Host().items.front().cy_, 1);
}

TEST_F(IXFrmTest, ReadOnlyTickBoxesAndEditsForAUserWithoutRightsToChangeThem) {
    IStd().PassSupSet(L"secret");
    IXFrm& window = Open();
    const auto& items = Host().items;
    EXPECT_EQ(items[15 + 2 * kFansAlwaysOn + 1].style_, 0x50010005u);  // BS_3STATE
    EXPECT_EQ(items[15 + 2 * kSetPoint + 1].style_, 0x50010806u);
    EXPECT_TRUE(window.HasControl(kSetPoint));
    // Valid positions end at size - 1, so the size itself is the first one refused.
    EXPECT_THROW(window.HasControl(Pars().size()), std::out_of_range);
}

// --- values ---------------------------------------------------------------

TEST_F(IXFrmTest, ANeverAnsweredInstrumentShowsStarsAndReadsBackItsLatestValues) {
    IXFrm& window = Open();
    const InsMBPars pars = Pars();
    for (unsigned p = 0; p < pars.size(); ++p) {
        const ControlSlot slot = window.Controls()[p];
        // State 2 is the indeterminate state of a three-state box, the counterpart of the stars in
        // an edit.
        if (slot.isCheck) EXPECT_EQ(Host().checks.at(slot.id), 2) << p;
        else EXPECT_EQ(Host().texts.at(slot.id), L"***") << p;
    }
    EXPECT_FALSE(window.IsValidSetForm());
    const InsMBParValues latest = JustSet(pars, Instrument().Latest());
    const InsMBParValues read = window.EditGetSettings();
    ASSERT_EQ(read.size(), kSettingsCount);
    const InsMBPars settable = JustSet(pars);
    // Stars and indeterminate boxes hold no value to read, so EditGetSettings takes the
    // instrument's latest value for them.
    for (size_t k = 0; k < read.size(); ++k) EXPECT_EQ(Text(*settable[k], read[k]), Text(*settable[k], latest[k]));
}

TEST_F(IXFrmTest, AValueReceivedAloneShowsInAnIncompleteSet) {
    const InsMBPars pars = Pars();
    InsMBParValues one{Instrument().Latest()[kSetPoint]};
    // Marks a single position as received; its neighbour at 11 must keep its stars, and the form
    // stays incomplete.
    Instrument().LatestByPos(one, {kSetPoint});
    IXFrm& window = Open();
    EXPECT_EQ(Shown(window, kSetPoint), Text(*pars[kSetPoint], one[0]));
    EXPECT_EQ(Shown(window, kSetPoint + 1), L"***");
    EXPECT_FALSE(window.IsValidSetForm());
}

TEST_F(IXFrmTest, AnEditedValueAndAnIndeterminateBoxReadBackAsEditedAndLatest) {
    ReceiveSettings();
    IXFrm& window = Open();
    const InsMBPars pars = Pars();
    Host().texts.at(window.Controls()[kSetPoint].id) = L"-3";
    // An indeterminate box must not be read as on or off: it falls back to the latest value,
    // unlike the edited set point above.
    Host().checks.at(window.Controls()[kFansAlwaysOn].id) = 2;
    const InsMBParValues read = window.EditGetSettings();
    EXPECT_EQ(Text(*pars[kSetPoint], read[0]), L"-3");
    EXPECT_EQ(Text(*pars[kFansAlwaysOn], read[kFansAlwaysOn - kSetPoint]),
              Text(*pars[kFansAlwaysOn], Instrument().Latest()[kFansAlwaysOn]));
}

TEST_F(IXFrmTest, LoadedSettingsKeepTheWindowsOwnNetworkAddress) {
    IXFrm& window = Open();
    const InsMBPars pars = Pars();
    InsMBParValues loaded = JustSet(pars, Instrument().Latest());
    // The loaded set claims address 42, but the window belongs to 7/1, so the form must go on
    // showing 1.
    SetNetAdd(JustSet(pars), loaded, 42);
    window.ApplySettings(loaded, true);
    EXPECT_EQ(Shown(window, kModbusAddress), L"1");
    EXPECT_TRUE(window.IsValidSetForm());
    EXPECT_EQ(Host().repaints, 1);
}

// --- commands ---------------------------------------------------------------

TEST_F(IXFrmTest, SendWithNothingChangedAsksTwiceAndSendsAllOnlyAfterTwoYes) {
    ReceiveSettings();
    // What the operator answers to each question, and how many questions and sends must follow. A
    // no or a cancel ends at the first question, so the second is reached only with yes.
    struct Case {
        Answer answer;
        size_t questions, sends;
    };
    for (const Case c : {Case{Answer::yes, 2, 1}, Case{Answer::no, 1, 0}, Case{Answer::cancel, 1, 0}}) {
        IXFrm& window = Open();
        prompts_.answer = c.answer;
        prompts_.questions.clear();
        // The recordings belong to the fixture and would otherwise carry over from the previous
        // case.
        sends_.clear();
        EXPECT_TRUE(window.Msg(9003, 0, nullptr));
        ASSERT_EQ(prompts_.questions.size(), c.questions);
        EXPECT_EQ(prompts_.questions[0], Translate(L"CTW_No_new_param_to_send_send_them_all"));
        if (c.questions == 2) EXPECT_EQ(prompts_.questions[1], Translate(L"CTW_Confirm_to_send_them_all"));
        ASSERT_EQ(sends_.size(), c.sends);
        if (c.sends) EXPECT_EQ(sends_[0].poss, PossSettings(Pars(), false));
    }
}

TEST_F(IXFrmTest, SendOfOneChangedValueSendsThatOneUnasked) {
    ReceiveSettings();
    IXFrm& window = Open();
    Host().texts.at(window.Controls()[kSetPoint + 1].id) = L"4.5";
    window.Msg(9003, 0, nullptr);
    EXPECT_TRUE(prompts_.questions.empty());
    ASSERT_EQ(sends_.size(), 1u);
    // Positions, parameters and values of a request run in parallel, so index 0 in each of them is
    // position 11 here.
    EXPECT_EQ(sends_[0].poss, (InsMBPoss{kSetPoint + 1}));
    EXPECT_EQ(Text(*sends_[0].pars[0], sends_[0].values[0]), L"4.5");
}

// What the operator typed goes out only when it reads whole: a comma is the
// decimal point; anything else is refused with the parameter's name, the
// text stays as typed and marked, and nothing is sent or asked.
TEST_F(IXFrmTest, ACommaIsTheDecimalPointAndATextThatDoesNotReadRefusesSend) {
    ReceiveSettings();
    const MbpPure& difference = *Pars()[kSetPoint + 1];  // 0.1 to 10, in tenths
    // Named as the form labels it.
    std::vector<MbpOptFrm> labels = Instrument().FrmOpt();
    labels.at(kSetPoint + 1).frmTextOpt_ = L"Differential, \u00B0C";
    Instrument().FrmOpt(labels);
    struct Case {
        const wchar_t* typed;
        // The text the sent value must give, or null when the entry must be refused for the reason
        // in why.
        const wchar_t* sent;  // none: refused
        EntryRead why;
    } cases[] = {
        {L"1,5", L"1.5", EntryRead::value},         {L" 2,5 ", L"2.5", EntryRead::value},
        {L"1,5x", nullptr, EntryRead::notAValue},   {L"abc", nullptr, EntryRead::notAValue},
        {L"1,55", nullptr, EntryRead::notAValue},   {L"10,5", nullptr, EntryRead::outOfRange},
    };
    // With a range of 0.1 to 10 in tenths, 1,55 has one decimal too many and is no value, while
    // 10,5 reads well but exceeds 10. Blanks around 2,5 are ignored.
    for (const Case& c : cases) {
        IXFrm& window = Open();
        const int id = window.Controls()[kSetPoint + 1].id;
        sends_.clear();
        prompts_.boxes.clear();
        Host().texts.at(id) = c.typed;
        window.Msg(9003, 0, nullptr);
        EXPECT_TRUE(prompts_.questions.empty()) << WStrToStr(c.typed);
        if (c.sent) {
            ASSERT_EQ(sends_.size(), 1u) << WStrToStr(c.typed);
            EXPECT_EQ(Text(difference, sends_[0].values[0]), c.sent);
            EXPECT_TRUE(prompts_.boxes.empty());
            continue;
        }
        EXPECT_TRUE(sends_.empty()) << WStrToStr(c.typed);
        ASSERT_EQ(prompts_.boxes.size(), 1u) << WStrToStr(c.typed);
        // The refusal quotes the typed text without its outer blanks and gives the limits as text,
        // followed by a line saying that nothing was sent.
        EXPECT_EQ(prompts_.boxes[0].text,
                  EntryRefusal(c.why, L"Differential, \u00B0C", TrimBlanks(c.typed), L"0.1", L"10") + L"\n" +
                      Translate(L"CTW_Entry_nothing_sent"));
        EXPECT_EQ(prompts_.boxes[0].icon, BoxIcon::stop);
        EXPECT_EQ(Host().texts.at(id), c.typed);
        // The window and its host are new for each case, so exactly one mark is expected.
        EXPECT_EQ(Host().marked, std::vector<int>{id});
    }
}

// A value the instrument holds outside the catalogue's range is shown, and
// neither refused nor changed while the operator leaves it alone.
TEST_F(IXFrmTest, AShownValueOutsideTheRangeIsNeverRefused) {
    ReceiveSettings();
    const MbpPure& difference = *Pars()[kSetPoint + 1];
    InsMBParValues held{Instrument().Latest()[kSetPoint + 1]};
    // Starts as a copy of the held value and is then overwritten with 20, which lies above the
    // upper limit of 10. The assertion makes sure that the read accepted it.
    boost::any twenty = held[0];
    ASSERT_EQ(ReadValueEntry(difference.MRTPure(), L"20", twenty, false, false), EntryRead::value);
    Instrument().LatestByPos({twenty}, {kSetPoint + 1});
    IXFrm& window = Open();
    EXPECT_EQ(Shown(window, kSetPoint + 1), L"20");
    // Another setting is edited so that Send has something to do; the untouched 20 must be neither
    // checked against the range nor included.
    Host().texts.at(window.Controls()[kSetPoint].id) = L"-3";
    window.Msg(9003, 0, nullptr);
    EXPECT_TRUE(prompts_.boxes.empty());
    ASSERT_EQ(sends_.size(), 1u);
    EXPECT_EQ(sends_[0].poss, (InsMBPoss{kSetPoint}));
}

TEST_F(IXFrmTest, SendWithTheInstrumentsSettingsLostButTheFormCompleteSendsAllUnasked) {
    ReceiveSettings();
    IXFrm& window = Open();
    ASSERT_TRUE(window.IsValidSetForm());
    // Replaces the instrument by a new one of the same model, which has received nothing. The form
    // has no complete set to compare with, so it sends its 9 settings without a question.
    EraseSubIfPresent(Net(), 7, 1);
    InsertNew(Net(), 7, 1, L"XC1");
    window.Msg(9003, 0, nullptr);
    EXPECT_TRUE(prompts_.questions.empty());
    ASSERT_EQ(sends_.size(), 1u);
    EXPECT_EQ(sends_[0].poss.size(), kSettingsCount);
}

TEST_F(IXFrmTest, SendWithNeitherFormNorInstrumentCompleteDoesNothing) {
    IXFrm& window = Open();
    // With yes prepared, a question asked by mistake would also lead to a send and be noticed.
    prompts_.answer = Answer::yes;
    window.Msg(9003, 0, nullptr);
    EXPECT_TRUE(prompts_.questions.empty());
    EXPECT_TRUE(sends_.empty());
}

TEST_F(IXFrmTest, ReceiveButtonsQueueTheReadingsAndTheSettingsOfTheModel) {
    IXFrm& window = Open();
    EXPECT_TRUE(window.Msg(9001, 0, nullptr));
    EXPECT_TRUE(window.Msg(9002, 0, nullptr));
    ASSERT_EQ(readings_.size(), 1u);
    ASSERT_EQ(settings_.size(), 1u);
    EXPECT_EQ(readings_[0].poss, PossReadings(Pars(), false));
    EXPECT_EQ(settings_[0].poss, PossSettings(Pars(), false));
    EXPECT_EQ(std::make_pair(settings_[0].add, settings_[0].sad), std::make_pair(7, 1));
}

TEST_F(IXFrmTest, CommandsOutsideTheButtonsGoOnToTheView) {
    IXFrm& window = Open();
    // The ids lie on both sides of the handled ones: 9013 is the last button, and 9014 is the
    // first id after it. False tells the caller that the window did not take the command.
    for (unsigned id : {0u, 8998u, 9014u, 9015u, 32777u}) EXPECT_FALSE(window.Msg(id, 0, nullptr)) << id;
}

TEST_F(IXFrmTest, NavigationStopsAtBothEndsAndReopensAfterTheCommand) {
    Testing::WindowLoop loop;
    struct Case {
        int sad;
        unsigned id;
        int target;
    };
    // Instruments 1 and 5 are the two ends at node 7. Back from 1 and forward from 5 reopen the
    // same instrument; the other cases cross over, such as first from 5 to 1.
    for (const Case c : {Case{1, 9010, 1}, Case{5, 9011, 5}, Case{1, 9011, 5}, Case{5, 9009, 1}, Case{1, 9012, 5}}) {
        opened_.clear();
        IXFrm& window = Open(7, c.sad);
        EXPECT_TRUE(window.Msg(c.id, 0, nullptr));
        EXPECT_EQ(Host().closes, 1);
        EXPECT_TRUE(opened_.empty());  // not before the command has returned
        // Runs the posted reopening by hand. Until then the old window has been told to close, but
        // no new one has been asked for.
        IStd().NotifyThereIsAPostFromThread();
        EXPECT_EQ(opened_, (std::vector<std::tuple<int, int, bool>>{{7, c.target, false}})) << c.id;
    }
}

TEST_F(IXFrmTest, PlusReopensExpandedWithAMinus) {
    Testing::WindowLoop loop;
    // Replaces the recorder from SetUp, because here the second window must really open to show
    // its changed button.
    SetInsMBProgramHook([](DviDocIStd& doc, int32_t add, int32_t sad, bool expanded) {
        OpenIXFrm(doc, add, sad, expanded);
    });
    IXFrm& window = Open();
    EXPECT_EQ(Host().texts.at(9013), L"+");
    window.Msg(9013, 0, nullptr);
    IStd().NotifyThereIsAPostFromThread();
    ASSERT_EQ(windows_.size(), 2u);
    EXPECT_TRUE(dynamic_cast<IXFrm&>(*windows_.back()).Expanded());
    // The id is the same as before, but Host() now means the host of the second window.
    EXPECT_EQ(Host().texts.at(9013), L"-");
}

// Stands in for the context menu of an edit: it keeps the items offered and names the edit
// clicked. Without an edit it throws, which imitates a popup whose edit cannot be obtained.
class FakePopup final : public CEditPopup {
public:
    explicit FakePopup(CEdit* edit) : edit_(edit) {}
    void SetPopupItems(const PopupItems& items) override { items_ = items; }
    CEdit* GetPopupEdit() override {
        if (!edit_) throw std::bad_cast();
        return edit_;
    }
    PopupItems items_;

private:
    CEdit* edit_;
};

TEST_F(IXFrmTest, ARightClickOffersOneItemAndReceivesThatParameterAlone) {
    IXFrm& window = Open();
    for (const unsigned p : {kRoomTemperature, kSetPoint}) {
        FakePopup popup(Host().edits.at(window.Controls()[p].id));
        // Code 0 asks for the menu items, code 1 carries out the item with id 1, and code 2
        // matches no item and is not handled.
        EXPECT_TRUE(window.Msg(8999, 0, &popup));
        ASSERT_EQ(popup.items_.size(), 1u);
        EXPECT_EQ(popup.items_[0].id, 1);
        EXPECT_EQ(popup.items_[0].text, Translate(L"CTW_Receive_this_parameter"));
        EXPECT_TRUE(window.Msg(8999, 1, &popup));
        EXPECT_FALSE(window.Msg(8999, 2, &popup));
    }
    // Each parameter goes to one service according to its kind: position 0 to the readings,
    // position 10 to the settings.
    ASSERT_EQ(readings_.size(), 1u);
    ASSERT_EQ(settings_.size(), 1u);
    EXPECT_EQ(readings_[0].poss, (InsMBPoss{kRoomTemperature}));
    EXPECT_EQ(readings_[0].pars, (InsMBPars{Pars()[kRoomTemperature]}));
    EXPECT_EQ(settings_[0].poss, (InsMBPoss{kSetPoint}));
    FakePopup broken(nullptr);
    // The exception from GetPopupEdit must end as an unhandled command and not leave Msg.
    EXPECT_FALSE(window.Msg(8999, 0, &broken));
}

TEST_F(IXFrmTest, FreePduAndExportAndImportGoThroughTheirServices) {
    std::vector<std::vector<unsigned char>> pdus;
    int exports = 0;
    IXFrmServices& s = InstalledIXFrmServices();
    s.postTxPDU = [&](DviDocIStd*, int, int, std::vector<unsigned char> pdu) { pdus.push_back(pdu); };
    s.askPDU = [] { return PDUPick{true, {0x03, 0x00, 0x65, 0x00, 0x01}}; };
    s.exportSettings = [&](const DviDocIStd&, MBNd&, int, int, const InsMBPars&, const InsMBParValues&) {
        ++exports;
    };
    // Fills in a complete set and reports success only if it was offered the 9 settable
    // parameters.
    s.importSettings = [&](const DviDocIStd&, MBNd&, int, int, const InsMBPars& settable, InsMBParValues& values) {
        values = JustSet(Pars(), Instrument().Latest());
        return settable.size() == kSettingsCount;
    };
    IXFrm& window = Open();
    window.Msg(9006, 0, nullptr);
    EXPECT_EQ(pdus, (std::vector<std::vector<unsigned char>>{{0x03, 0x00, 0x65, 0x00, 0x01}}));
    window.Msg(9007, 0, nullptr);
    EXPECT_EQ(exports, 0);  // the form never held complete settings
    // The import completes the form, which is why the same export command that did nothing before
    // now reaches its service.
    window.Msg(9008, 0, nullptr);
    EXPECT_TRUE(window.IsValidSetForm());
    window.Msg(9007, 0, nullptr);
    EXPECT_EQ(exports, 1);
}

// --- signals ---------------------------------------------------------------

TEST_F(IXFrmTest, SignalAddressesOutsideTheNetworkAreRefused) {
    IXFrm& window = Open();
    // The nearest values outside 0 to 65535, one on each side.
    for (int adS : {65536, -1}) {
        try {
            window.OnSignal(adS, dsMbRxOk);
            ADD_FAILURE() << adS;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Assertion failed: Address out of range"), std::string::npos);
        }
    }
}

TEST_F(IXFrmTest, RemovingTheInstrumentOrItsNodeClosesTheWindow) {
    struct Case {
        int adS;
        DocSignal signal;
        int closes;
    };
    // The instrument itself and its whole node close the window; a sibling at the same node and
    // another node do not.
    for (const Case c : {Case{AdSFromAddSad(7, 1), dsMbRemoved, 1}, Case{AdSFromAddSad(7, 0), dsRemoved, 1},
                         Case{AdSFromAddSad(7, 5), dsMbRemoved, 0}, Case{AdSFromAddSad(3, 0), dsRemoved, 0}}) {
        IXFrm& window = Open();
        window.OnSignal(c.adS, c.signal);
        EXPECT_EQ(Host().closes, c.closes) << c.adS << " " << c.signal;
    }
}

TEST_F(IXFrmTest, ASiblingsSignalIsIgnoredUnlessTheWindowCopiesItsForm) {
    IXFrm& window = Open();
    window.OnSignal(AdSFromAddSad(7, 5), dsMbRxOk);
    EXPECT_TRUE(Host().status.size() == 1);  // the empty text of Show only
    MBNdOpt options = Instrument().NOpt();
    // The option changes after the window was opened, so the window must look it up when a signal
    // arrives and not keep a copy from its opening.
    options.cpySubFrm_ = 5;
    Instrument().NOpt(options);
    ASSERT_TRUE(Relative(Net(), 7, 1, 7, 5));
    window.OnSignal(AdSFromAddSad(7, 5), dsMbRxOk);
    EXPECT_EQ(Host().status.back(), Translate(L"CTW_RX_OK"));
}

TEST_F(IXFrmTest, ReadingsAndSettingsSignalsRefreshTheFormAndShowTheirText) {
    IXFrm& window = Open();
    const InsMBPars pars = Pars();
    const InsMBPoss rp = PossReadings(pars, false);
    // Only the readings count as received now, so the first signal fills the room temperature and
    // leaves the set point with stars.
    Instrument().LatestByPos(ByPoss(Instrument().Latest(), rp), rp);
    window.OnSignal(AdSFromAddSad(7, 1), dsMbRxOk);
    EXPECT_EQ(Shown(window, kRoomTemperature), Text(*pars[kRoomTemperature], Instrument().Latest()[0]));
    EXPECT_EQ(Shown(window, kSetPoint), L"***");
    EXPECT_EQ(Host().status.back(), Translate(L"CTW_RX_OK"));
    ReceiveSettings();
    window.OnSignal(AdSFromAddSad(7, 1), dsMbTyOk);
    EXPECT_NE(Shown(window, kSetPoint), L"***");
    EXPECT_TRUE(window.IsValidSetForm());
    EXPECT_EQ(Host().status.back(), Translate(L"CTW_TY_OK"));
    window.OnSignal(AdSFromAddSad(7, 1), dsMbTuKo);
    EXPECT_EQ(Host().status.back(), Translate(L"CTW_TU_KO"));
}

TEST_F(IXFrmTest, CompletionTextsFollowTheirTokensAndOthersAreQuestionMarks) {
    IXFrm& window = Open();
    // The codes without Mb in their names, dsRxKo and dsRxOk, get no text here, although dsMbRxOk
    // has one.
    EXPECT_EQ(SetCompletionText(window, 7, 1, dsRxKo), L"???");
    EXPECT_EQ(SetCompletionText(window, 7, 1, dsRxOk), L"???");
    EXPECT_EQ(SetCompletionText(window, 7, 1, dsMbTmKo), Translate(L"CTW_TM_KO"));
    EXPECT_EQ(SetCompletionText(window, 7, 1, dsUserLogin), Translate(L"CTW_ID_EDIT_LOGIN"));
    EXPECT_EQ(SetCompletionText(window, 7, 1, dsSupLogin), L"???");
}

TEST_F(IXFrmTest, LayoutSignalsReplaceTheWindow) {
    Testing::WindowLoop loop;
    for (const DocSignal signal : {dsLanguage, dsMbEdited, dsSupLogin, dsPrgRows}) {
        opened_.clear();
        IXFrm& window = Open();
        // Only dsMbEdited is addressed to an instrument; the other three are passed with address
        // 0.
        window.OnSignal(signal == dsMbEdited ? AdSFromAddSad(7, 1) : 0, signal);
        EXPECT_EQ(Host().closes, 1) << signal;
        IStd().NotifyThereIsAPostFromThread();
        EXPECT_EQ(opened_.size(), 1u) << signal;
    }
}

TEST_F(IXFrmTest, AWindowWithoutAFrameIsFreedAndShowFails) {
    // The opener owns the window through its parameter, so returning null without storing it frees
    // the window, and Show finds no frame.
    SetPrgFrameOpener([](DviDocIStd&, std::unique_ptr<InstrWBase>) { return nullptr; });
    try {
        OpenIXFrm(IStd(), 7, 1, false);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Failure in void DV::IXFrm::Show(), !ppv_."), std::string::npos);
    }
}

}  // namespace
}  // namespace Dravenco
