/*
 * Checks the network's timed jobs: pressure broadcasts, periodic prints and the opening of graph
 * windows. The fixture polls the demo plant under a manual clock; tests set options or states,
 * call the job and look at what left the network. Broadcasts are seen as texts on a fake serial
 * line, prints and windows as calls to the installed graph actions. Both timed jobs keep their
 * next due time in the state, and the tests step to that second and one beyond it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "network/Broadcasts.h"
#include "network/InsMBNet.h"
#include "network/InstrNetOpt.h"
#include "network/PeriodicPrints.h"
#include "tests/network/AlarmTesting.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/network/NetworkTesting.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/ManualClock.h"

using namespace Dravenco;
using Testing::Edit;

namespace {

class NetworkJobs : public testing::Test {
protected:
    NetworkJobs() {
        Testing::PollDemoPlant(Net());
    }
    // The graph actions are global and the tests install lambdas that refer to their own locals,
    // so they are removed before the next test.
    ~NetworkJobs() override { InstalledGraphActions() = {}; }

    InstrNetOpt& Net() { return *doc_.PINO(); }
    Node& NodeAt(int add) { return Net().NCPIN().GetPresent(add); }
    MBNd& SubAt(int add, int sad) { return NodeAt(add).SubMBNet().GetPresent(sad); }

    // A KC10 at add that reports `origin` as the instrument it listens to.
    Node& Listener(int add, int origin, bool liquid) {
        Node n(L"KC10");
        // An empty text leaves a parameter at its present value, while Give still marks readings
        // and settings valid. The node returned is the one found in the network, not the local n.
        Testing::Give(n, [&](const InstrParPure& par) -> std::wstring {
            if (par.IsOriginatingAddress()) return std::to_wstring(origin);
            if (par.IsLiquidRequired()) return liquid ? L"1" : L"0";
            return L"";
        });
        Net().NCPIN().InsertNew(add, n);
        return NodeAt(add);
    }

    Testing::ManualClock clock_;
    Testing::FakeNetDoc doc_;
};

TEST_F(NetworkJobs, ThePayloadCountsTheListenersThatAnswerWithValidValues) {
    Listener(11, 3, true);
    Listener(12, 3, true);
    NodeAt(12).NStRef().link_ = Node::lost_link;
    Node readingsOnly(L"KC10");  // its settings never arrived
    const InstrPars pars = readingsOnly.NodeInstr().GetIP();
    InstrParValues values = readingsOnly.Latest();
    for (size_t i = 0; i < pars.size(); ++i)
        if (pars[i]->IsOriginatingAddress()) FromWString(pars[i]->RTTPure(), L"3", values[i]);
    // LatestSettings is deliberately not called, so this node has a valid origin among its
    // readings but no valid settings, and must not count.
    readingsOnly.LatestReadings(JustRead(pars, values));
    Net().NCPIN().InsertNew(13, readingsOnly);
    Listener(14, 9, true);  // listens to another instrument
    Listener(15, 3, false);
    Edit(Listener(16, 3, true), [](NodeOpt& o) { o.act_ = false; });

    // Of the nodes listening to 3, numbers 11 and 15 count, which gives the 2; 12 has lost its
    // link, 13 lacks settings and 16 is inactive. The 1 after it comes from 11, which requires
    // liquid while 15 does not.
    EXPECT_EQ(BroadcastPayload(Net(), 3), (VUC{146, 2, 1, 0, 0, 0}));
    EXPECT_EQ(BroadcastPayload(Net(), 9), (VUC{146, 1, 1, 0, 0, 0}));
    EXPECT_EQ(BroadcastPayload(Net(), 7), (VUC{146, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Testing::InvalidArgument([&] { BroadcastPayload(Net(), 40); }), "Not present address in MAP::GetPresent");
}

// The interval of a pressure broadcast is counted in seconds from the ask:
// not asked again while it runs, nor at its last second, and asked as soon as
// it has passed.
TEST_F(NetworkJobs, APressureBroadcastIsAskedAgainOnceItsIntervalHasPassed) {
    Testing::FakeSerialLine line(clock_);
    static constexpr int interval = 90;
    NetOpt o = Net().NetO();
    // The three options belong together by index: slot 1 is enabled, aimed at node 3 and given its
    // interval, and nextBroadcast_[1] holds its due time.
    o.periodicBroadcastEn_[1] = true, o.periodicBroadcastAddr_[1] = 3, o.periodicBroadcastInt_[1] = interval;
    Net().NetO(o);
    const auto asks = [&] { return line.WrittenTexts().size(); };
    const auto next = [&] { return Net().NetS().nextBroadcast_[1].Ref(); };

    const time_t askedAt = Now();
    Broadcast(Net(), nullptr);
    ASSERT_EQ(asks(), 1u);
    EXPECT_EQ(next(), askedAt + interval);

    // Asked at T, the next time is T + 90. At T + 90 the line stays silent, at T + 91 the second
    // ask goes out, and the next time becomes T + 181, counted from the actual ask.
    clock_.Advance(1000L * (next() - Now()));
    Broadcast(Net(), nullptr);
    EXPECT_EQ(asks(), 1u) << "asked again before its interval had passed";
    clock_.Advance(1000);
    const time_t askedAgainAt = Now();
    Broadcast(Net(), nullptr);
    EXPECT_EQ(asks(), 2u);
    EXPECT_EQ(next(), askedAgainAt + interval);
}

TEST_F(NetworkJobs, APrintCoversThePeriodBeforeTheOneJustBegun) {
    std::vector<GraphRequest> printed;
    InstalledGraphActions().printGraphic_ = [&](NetDoc& doc, const GraphRequest& r) {
        EXPECT_EQ(&doc, &doc_);
        printed.push_back(r);
        return true;
    };
    static constexpr int week = 604800;
    // The two periods differ so that one pass shows both a node and a Modbus instrument, each with
    // its own bounds.
    Edit(NodeAt(3), [](NodeOpt& o) { o.pr_ = true, o.ps_ = week; });
    Edit(SubAt(7, 5), [](MBNdOpt& o) { o.pr_ = true, o.ps_ = 3600; });

    RxEn(Net(), false);
    EXPECT_FALSE(RpAll(Net()));
    EXPECT_TRUE(printed.empty() && doc_.posted_.empty() && !doc_.modified_);

    RxEn(Net(), true);
    EXPECT_TRUE(RpAll(Net()));
    // After a print, pn_ holds the end of the period now running. Ends are whole multiples of the
    // period in epoch seconds, hence the remainder of 0.
    const time_t weekEnd = NodeAt(3).NSt().pn_.Ref();
    EXPECT_EQ(weekEnd % week, 0);
    const time_t hourEnd = SubAt(7, 5).NSt().pn_.Ref();
    ASSERT_EQ(printed.size(), 2u);
    // The running week is [weekEnd - week, weekEnd], so the finished one before it is printed. For
    // the hour this gives hourEnd - 7200 to hourEnd - 3600.
    EXPECT_EQ((std::vector<time_t>{printed[0].from_, printed[0].to_}),
              (std::vector<time_t>{weekEnd - 2 * week, weekEnd - week}));
    EXPECT_EQ(printed[0].add_, 3);
    EXPECT_FALSE(printed[0].sub_);
    EXPECT_EQ((std::vector<time_t>{printed[1].from_, printed[1].to_}),
              (std::vector<time_t>{hourEnd - 7200, hourEnd - 3600}));
    EXPECT_TRUE(printed[1].sub_ && printed[1].add_ == 7 && printed[1].sad_ == 5);
    // The signal carries the packed address, 7 + 256 * 5 = 1287 for the Modbus instrument.
    EXPECT_EQ(doc_.posted_, (std::vector<std::pair<int, DocSignal>>{{3, dsPrinted}, {7 + 256 * 5, dsMbPrinted}}));
    EXPECT_TRUE(doc_.modified_);

    // Not again until the next period has begun.
    EXPECT_FALSE(RpAll(Net()));
    // At exactly weekEnd the week is not yet printed, though the hourly print may be due. One
    // second later the week is printed first.
    clock_.Advance(1000L * (weekEnd - Now()));
    printed.clear();
    RpAll(Net());
    for (const GraphRequest& r : printed) EXPECT_TRUE(r.sub_) << "the week is not over yet";
    clock_.Advance(1000);
    printed.clear();
    EXPECT_TRUE(RpAll(Net()));
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ((std::vector<time_t>{printed[0].from_, printed[0].to_}), (std::vector<time_t>{weekEnd - week, weekEnd}));
}

TEST_F(NetworkJobs, GraphWindowsOpenForActiveInstrumentsThatShowGraphs) {
    std::vector<std::string> opened;
    InstalledGraphActions().newGraphic_ = [&](NetDoc&, const GraphRequest& r, bool refresh, bool second) {
        EXPECT_TRUE(refresh);
        EXPECT_FALSE(second);
        EXPECT_EQ(r.to_ - r.from_, 86400);
        EXPECT_EQ(r.to_, Now());
        opened.push_back(std::to_string(r.add_) + (r.sub_ ? "/" + std::to_string(r.sad_) : ""));
    };
    for (int add : {3, 7, 9}) Edit(NodeAt(add), [](NodeOpt& o) { o.vr_ = true; });
    Edit(NodeAt(9), [](NodeOpt& o) { o.act_ = false; });
    Edit(SubAt(7, 5), [](MBNdOpt& o) { o.vr_ = true; });
    EXPECT_FALSE(InitRv(Net()));
    // Node 9 wants a graph but is inactive. A node comes before the Modbus instruments below it.
    EXPECT_EQ(opened, (std::vector<std::string>{"3", "7", "7/5"}));

    opened.clear();
    Edit(NodeAt(7), [](NodeOpt& o) { o.vr_ = false; });
    RxEn(Net(), true);
    InitRv(Net());
    // Instrument 7/5 still has vr_ set, but its window stays shut because node 7 no longer shows
    // graphs.
    EXPECT_EQ(opened, (std::vector<std::string>{"3"}));
    RxEn(Net(), false);
    opened.clear();
    InitRv(Net());
    EXPECT_TRUE(opened.empty());
}

}  // namespace
