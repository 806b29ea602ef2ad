/*
 * Sets link states and alarm codes on the demo plant and checks which alarms reach the hook:
 * instrument codes, broken links and the blackout of the whole network. The fixture polls the
 * plant, records alarms in place of the script and moves time by a manual clock. A test sets
 * states, then runs one check directly or a whole Tick, and compares what was recorded. Taking the
 * records empties them, so a comparison covers what came since the last take. Tests that use Tick
 * must install SecondTickChecks first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/Alarms.h"
#include "network/InsMBNet.h"
#include "network/InstrNetOpt.h"
#include "network/PeriodicPrints.h"
#include "core/Utf8WStreamBuf.h"
#include "core/Clock.h"
#include "tests/network/AlarmTesting.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/network/NetworkTesting.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ManualClock.h"

using namespace Dravenco;
using Testing::Edit;
using Testing::GiveAlarm;

namespace {

// The fields a script would see, in its order, as one text.
std::string Line(const SendAlarmArgs& a) {
    // Single spaces join the fields even when one is empty. A blackout with address 0, no room and
    // no name therefore reads "1 2 0  0 ", with two spaces in the middle and one at the end.
    return std::to_string(a.on_) + " " + std::to_string(a.aT_) + " " + std::to_string(a.add_) + " " +
           WideToUtf8(a.roomName_) + " " + std::to_string(a.alarm_) + " " + WideToUtf8(a.alName_);
}

std::vector<std::string> Lines(const std::vector<SendAlarmArgs>& alarms) {
    std::vector<std::string> lines;
    for (const auto& a : alarms) lines.push_back(Line(a));
    return lines;
}

class AlarmChecks : public testing::Test {
public:  // the cases' set-up steps reach the plant through the fixture
    AlarmChecks() {
        Testing::PollDemoPlant(Net());
    }

    InstrNetOpt& Net() { return *doc_.PINO(); }
    Node& NodeAt(int add) { return Net().NCPIN().GetPresent(add); }
    MBNd& SubAt(int add, int sad) { return NodeAt(add).SubMBNet().GetPresent(sad); }
    template <typename Instrument>
    void Link(Instrument& n, int state) {
        // The state is copied, changed and written back whole, so its other fields survive. The
        // cast lets one number serve both Node and MBNd, whose link enums are separate types.
        auto s = n.NSt();
        s.link_ = static_cast<decltype(s.link_)>(state);
        n.NSt(s);
    }
    // Every instrument of the plant in the link state.
    void LinkAll(int state) {
        // The addresses are fixed: three nodes and two Modbus instruments below node 7. An
        // instrument that a test inserts itself is not reached from here.
        for (int add : {3, 7, 9}) Link(NodeAt(add), state);
        for (int sad : {1, 5}) Link(SubAt(7, sad), state);
    }
    NetOpt Options() { return Net().NetO(); }
    void Options(const std::function<void(NetOpt&)>& change) {
        NetOpt o = Net().NetO();
        change(o);
        Net().NetO(o);
    }
    // One second of the window thread.
    std::vector<std::string> Tick() {
        Net().OnDocSignal(0, dsRedraw);
        return Lines(alarms_.Take());
    }

    // Members are built in this order and destroyed in reverse, so the alarm hook is cleared while
    // the document and the clock still exist.
    Testing::ManualClock clock_;
    Testing::FakeNetDoc doc_;
    Testing::RecordedAlarms alarms_;
};

TEST_F(AlarmChecks, InstrumentCodesAreReportedAsTheyChangeAndOnlyWhileTheLinkStands) {
    Net().SecondTickSet(SecondTickChecks);
    LinkAll(Node::yes_link);
    const std::string room = "Cold room 2";
    const std::string text5 = WideToUtf8(NodeAt(7).NodeInstr().AlarmText(5));
    const std::string text7 = WideToUtf8(NodeAt(7).NodeInstr().AlarmText(7));
    struct Step {
        int code;
        int link;
        std::vector<std::string> reported;
    };
    // A change from 5 to 7 reports 7 without first ending 5. When the code falls to 0 while the
    // link is interrupted, nothing goes out; the end is reported once the link is back, with on_ 0
    // and the remembered code 7.
    const Step steps[] = {
        {0, Node::yes_link, {}},
        {5, Node::yes_link, {"1 0 7 " + room + " 5 " + text5}},
        {7, Node::yes_link, {"1 0 7 " + room + " 7 " + text7}},
        {0, Node::int_link, {}},
        {0, Node::int_link, {}},
        {0, Node::yes_link, {"0 0 7 " + room + " 7 " + text7}},
        {0, Node::yes_link, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        GiveAlarm(NodeAt(7), step.code);
        Link(NodeAt(7), step.link);
        EXPECT_EQ(Tick(), step.reported);
    }
}

TEST_F(AlarmChecks, AModbusInstrumentReportsByItsPackedAddressAndItsOwnName) {
    LinkAll(Node::yes_link);
    // A copy of instrument 1 becomes instrument 3. It is taken after LinkAll, which does not know
    // address 3, so that the copy is already linked.
    MBNd sub = SubAt(7, 1);
    Net().NCPIN().GetPresent(7).SubMBNet().InsertNew(3, sub);
    GiveAlarm(SubAt(7, 3), 12);
    ASSERT_TRUE(AlarmsInstr(Net(), L"/plant"));
    const auto alarms = alarms_.Take();
    ASSERT_EQ(alarms.size(), 1u);
    // The node address plus 256 times the Modbus address: 7 + 256 * 3 = 775.
    EXPECT_EQ(alarms[0].add_, 775);
    EXPECT_EQ(alarms[0].alarm_, 12);
    EXPECT_EQ(alarms[0].aT_, atInstr);
    EXPECT_EQ(alarms[0].alName_, L"A_7_3");
    EXPECT_EQ(alarms[0].path_, L"/plant");
    EXPECT_EQ(alarms[0].pD_, &doc_);
}

TEST_F(AlarmChecks, LinkAlarmsOnePerPassLowestAddressFirst) {
    LinkAll(Node::yes_link);
    Link(NodeAt(3), Node::lost_link);
    Link(NodeAt(9), Node::no_link);
    // This instrument loses its link too but does not act on link alarms. It must neither be
    // reported nor be marked as having had an alarm.
    Edit(SubAt(7, 5), [](MBNdOpt& o) { o.actOnLinkAlarm_ = false; });
    Link(SubAt(7, 5), MBNd::m_lost_link);
    std::vector<std::string> passes;
    for (int pass = 0; pass < 4; ++pass) {
        AlarmsLink(Net(), L"/plant");
        for (const auto& a : alarms_.Take()) passes.push_back(std::to_string(a.on_) + " " + std::to_string(a.add_));
        passes.push_back("|");
    }
    // Nodes 3 and 9 are both broken from the start, yet the first pass reports 3 and the second 9.
    // The last two passes find nothing new.
    EXPECT_EQ(passes, (std::vector<std::string>{"1 3", "|", "1 9", "|", "|", "|"}));
    EXPECT_FALSE(SubAt(7, 5).NSt().wasLinkAlarm_.Ref());

    Link(NodeAt(3), Node::yes_link);
    AlarmsLink(Net(), L"/plant");
    const auto ended = alarms_.Take();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(Line(ended[0]).substr(0, 6), "0 1 3 ");
}

TEST_F(AlarmChecks, AFailingHookReportsTheSameAlarmAgain) {
    LinkAll(Node::yes_link);
    GiveAlarm(NodeAt(3), 4);
    int calls = 0;
    // This replaces the recording hook and captures a local by reference. The fixture's recorder
    // clears the hook when the test object is destroyed.
    SetAlarmHook([&calls](const SendAlarmArgs&) {
        if (++calls == 1) throw std::runtime_error("script trouble");
    });
    EXPECT_THROW(AlarmsInstr(Net(), L"/plant"), std::runtime_error);
    // The code is remembered after the hook has returned, not before. Had 4 been stored here, the
    // second pass would see no change and the alarm would be lost.
    EXPECT_EQ(NodeAt(3).NSt().previousAlarm_.Ref(), 0);
    EXPECT_TRUE(AlarmsInstr(Net(), L"/plant"));
    EXPECT_EQ(NodeAt(3).NSt().previousAlarm_.Ref(), 4);
    EXPECT_EQ(calls, 2);
}

TEST_F(AlarmChecks, TheBlackoutIsReportedOnceAfterItsIntervalAndHoldsBackLinkAlarms) {
    Net().SecondTickSet(SecondTickChecks);
    LinkAll(Node::yes_link);
    Options([](NetOpt& o) { o.intNetAlarm_ = 300; });
    LinkAll(Node::lost_link);
    std::vector<std::string> reported;
    auto tickAt = [&](int second) {
        // Moves the clock to an absolute second counted from its start, whatever time has already
        // passed.
        clock_.Advance(1000L * second - clock_.ElapsedMilliseconds());
        for (const auto& line : Tick()) reported.push_back(std::to_string(second) + ": " + line);
    };
    // Link alarms go out one a second until the blackout has lasted its interval.
    tickAt(0);
    tickAt(299);
    tickAt(300);
    tickAt(301);
    tickAt(302);
    auto text0 = [this](int add) { return WideToUtf8(NodeAt(add).NodeInstr().AlarmText(0)); };
    // The tick at 0 starts the interval, so the blackout is due at 300, that second included. The
    // ticks at 0 and 299 each release one link alarm, for nodes 3 and 7; from 300 on the remaining
    // ones are held back.
    EXPECT_EQ(reported, (std::vector<std::string>{"0: 1 1 3 Cold room 1 0 " + text0(3),
                                                  "299: 1 1 7 Cold room 2 0 " + text0(7), "300: 1 2 0  0 "}));
    EXPECT_TRUE(Net().NetS().wasNetAlarm_.Ref());

    // One answer ends it; the link alarms held back follow, one per second.
    reported.clear();
    Link(NodeAt(9), Node::yes_link);
    tickAt(303);
    tickAt(304);
    tickAt(305);
    // The end of the blackout and the next link alarm share one tick. Node 9 answers now and node
    // 7 was reported earlier, which leaves 263 = 7 + 256 * 1 and 1287 = 7 + 256 * 5.
    EXPECT_EQ(reported, (std::vector<std::string>{"303: 0 2 0  0 ", "303: 1 1 263 Evaporator 0 A_7_1",
                                                  "304: 1 1 1287 Meter 0 A_7_5"}));
}

TEST_F(AlarmChecks, WithPollingOffOnlyTheBlackoutTimerRuns) {
    LinkAll(Node::lost_link);
    GiveAlarm(NodeAt(3), 9);
    RxEn(Net(), false);
    Options([](NetOpt& o) { o.intNetAlarm_ = 10; });
    EXPECT_FALSE(AlarmsInstr(Net(), L"/plant"));
    EXPECT_FALSE(AlarmsLink(Net(), L"/plant"));
    EXPECT_FALSE(Blackout(&doc_, Net(), L"/plant"));
    // The first call finds the network silent and sets the deadline without reporting. Ten seconds
    // later the deadline is reached exactly, and that is enough.
    EXPECT_EQ(Net().NetS().nextNetAlarm_.Ref(), Now() + 10);
    clock_.Advance(10000);
    EXPECT_TRUE(Blackout(&doc_, Net(), L"/plant"));
    EXPECT_EQ(Lines(alarms_.Take()), (std::vector<std::string>{"1 2 0  0 "}));
}

TEST_F(AlarmChecks, BlackedOutOnlyWhenEveryPolledInstrumentIsSilent) {
    struct Case {
        const char* name;
        std::function<void(AlarmChecks&)> setUp;
        bool blackout;
    };
    // Builds a set-up step that first silences the plant and then applies the change. The change
    // is captured by value because the returned function outlives this call.
    auto silentExcept = [](std::function<void(AlarmChecks&)> change) {
        return [change](AlarmChecks& t) {
            t.LinkAll(Node::not_yet);
            change(t);
        };
    };
    // An instrument counts when it is active and polls readings, and a Modbus instrument also
    // needs an active node above it. An answering or still untested one among them prevents the
    // blackout, and so does having none to count.
    const Case cases[] = {
        {"every instrument not yet answering", silentExcept([](AlarmChecks&) {}), true},
        {"one node untested", silentExcept([](AlarmChecks& t) { t.Link(t.NodeAt(9), Node::to_check); }), false},
        {"one Modbus instrument answering",
         silentExcept([](AlarmChecks& t) { t.Link(t.SubAt(7, 5), MBNd::m_yes_link); }), false},
        {"the answering one does not poll readings", silentExcept([](AlarmChecks& t) {
             t.Link(t.NodeAt(9), Node::yes_link);
             Edit(t.NodeAt(9), [](NodeOpt& o) { o.xr_ = false; });
         }),
         true},
        {"an answering Modbus instrument below an inactive node", silentExcept([](AlarmChecks& t) {
             t.Link(t.SubAt(7, 5), MBNd::m_yes_link);
             Edit(t.NodeAt(7), [](NodeOpt& o) { o.act_ = false; });
         }),
         true},
        {"nobody polls readings", [](AlarmChecks& t) {
             t.LinkAll(Node::lost_link);
             for (int add : {3, 7, 9}) Edit(t.NodeAt(add), [](NodeOpt& o) { o.xr_ = false; });
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one plant, so the options an earlier case switched off are restored
        // here. Links need no reset, since each setUp sets them all.
        for (int add : {3, 7, 9}) Edit(NodeAt(add), [](NodeOpt& o) { o.act_ = true, o.xr_ = true; });
        for (int sad : {1, 5}) Edit(SubAt(7, sad), [](MBNdOpt& o) { o.act_ = true, o.xr_ = true; });
        c.setUp(*this);
        EXPECT_EQ(BlackoutImmediate(Net()), c.blackout);
    }
}

TEST(AlarmNames, PackedAddressAndName) {
    // The Modbus address takes the higher byte: 255 + 256 * 255 = 65535 is the largest code for
    // two one-byte addresses.
    EXPECT_EQ(AddSadCode(7, 3), 775);
    EXPECT_EQ(AddSadCode(255, 255), 65535);
    EXPECT_EQ(AlarmName(7, 3), L"A_7_3");
    EXPECT_EQ(AlarmName(12, 0), L"A_12_0");
}

}  // namespace
