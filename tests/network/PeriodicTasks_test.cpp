/*
 * Exercises the periodic tasks of nodes and their Modbus instruments: when a task is due, how its
 * next time moves, and what a failed transfer leaves behind. The first test calls the due and next
 * functions directly on options and state. The others go through the ChkAnd functions on a small
 * network, over a serial line that fails every opening. A ChkAnd call moves the next time at once,
 * while the link state and the posted signal change only when the completion is run from the
 * document's hand-over queue. Tests therefore look at next times right after a call and at signals
 * after Completed().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "comm/HistoryFiles.h"
#include "network/InsMBNet.h"
#include "network/PeriodicTasks.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/network/PollingTesting.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Testing::Edit;
using Testing::SetTasks;

namespace {

constexpr time_t k = 48601208;  // the dead line's clock starts at 30k + 5

// One of the six letters, reached through its due test, next time and fields.
struct Letter {
    char name;
    bool (*due)(const NodeOpt&, const NodeSt&);
    void (*next)(const NodeOpt&, NodeSt&);
    std::function<void(NodeOpt&, bool enabled, int period)> set;
    // A pointer to member lets one loop read the next time of whichever letter is being tested,
    // and the setter does the same for the differently named option fields.
    NoInit<time_t, 0> NodeSt::*nextTime;
};

const Letter letters[] = {
    {'x', IsXDue, NextX, [](NodeOpt& o, bool on, int s) { o.xr_ = on, o.xs_ = s; }, &NodeSt::xn_},
    {'y', IsYDue, NextY, [](NodeOpt& o, bool on, int s) { o.yr_ = on, o.ys_ = s; }, &NodeSt::yn_},
    {'g', IsGDue, NextG, [](NodeOpt& o, bool on, int s) { o.gr_ = on, o.gs_ = s; }, &NodeSt::gn_},
    {'h', IsHDue, NextH, [](NodeOpt& o, bool on, int s) { o.hr_ = on, o.hs_ = s; }, &NodeSt::hn_},
    {'p', IsPDue, NextP, [](NodeOpt& o, bool on, int s) { o.pr_ = on, o.ps_ = s; }, &NodeSt::pn_},
    {'v', IsVDue, NextV, [](NodeOpt& o, bool on, int s) { o.vr_ = on, o.vs_ = s; }, &NodeSt::vn_},
};

TEST(PeriodicTasks, DueTimesStayOnTheGridOfTheirPeriod) {
    for (const Letter& letter : letters) {
        SCOPED_TRACE(letter.name);
        Testing::ManualClock clock(30 * k + 5);
        NodeOpt o;
        letter.set(o, true, 30);
        NodeSt s;
        // A fresh state has 0 as its next time, which lies before the clock, so an enabled task is
        // due on its first check.
        ASSERT_TRUE(letter.due(o, s));
        letter.next(o, s);
        EXPECT_EQ((s.*letter.nextTime).Ref(), 30 * (k + 1));  // the first multiple not earlier than now
        // From 30k + 5, 25 seconds lead to 30k + 30, exactly the next time. That is not yet due
        // because the time must have passed; one second more makes it due.
        clock.Advance(25'000);
        EXPECT_FALSE(letter.due(o, s)) << "due only once its time has passed";
        clock.Advance(1000);
        EXPECT_TRUE(letter.due(o, s));
        // Landing exactly on the grid: the next time is now, due again a second later.
        clock.Advance(29'000);
        letter.next(o, s);
        EXPECT_EQ((s.*letter.nextTime).Ref(), 30 * (k + 2));
        EXPECT_FALSE(letter.due(o, s));

        // A period of 0 or less has no grid: due on every check, next time now.
        for (int period : {0, -30}) {
            // The next time equals now after each round, so the clock must move a second before
            // the task counts as due again.
            letter.set(o, true, period);
            clock.Advance(1000);
            ASSERT_TRUE(letter.due(o, s));
            letter.next(o, s);
            EXPECT_EQ((s.*letter.nextTime).Ref(), Now());
        }

        const NodeSt before = s;
        // The next time was left at the current second. Without this step the task would not be
        // due anyway, and the two refusals below would prove nothing about the enable flag or the
        // active flag.
        clock.Advance(1000);
        letter.set(o, false, 30);
        EXPECT_FALSE(letter.due(o, s)) << "disabled";
        letter.set(o, true, 30);
        o.act_ = false;
        EXPECT_FALSE(letter.due(o, s)) << "inactive node";
        EXPECT_EQ(s, before);
    }
}

class TaskChecks : public testing::Test {
protected:
    // The catalogue has to be loaded before a node or Modbus instrument is built from a model
    // code. The instrument goes into the node before the node goes into the network, giving node
    // 12 with instrument 4 below it.
    TaskChecks() {
        Testing::LoadDemoCatalogue();
        Node node(L"KC20");
        MBNd sub(L"XC1");
        node.SubMBNet().InsertNew(4, sub);
        net().InsertNew(12, node);
    }
    // These accessors look the instrument up on every call, so they still reach the right object
    // after a test has replaced the node.
    InstrNet& net() { return doc_.PINO()->NCPIN(); }
    Node& node() { return net().GetPresent(12); }
    MBNd& sub() { return node().SubMBNet().GetPresent(4); }
    ConnFun Cf() {
        return {[this](int adS, DocSignal signal) { doc_.PostSignal(adS, signal); }};
    }
    // The signals the completions posted once the window thread ran them.
    std::vector<std::pair<int, DocSignal>> Completed() {
        doc_.RunHandedOver();
        // Taking the list and leaving an empty one means each check sees just the signals posted
        // since the one before.
        return std::exchange(doc_.posted_, {});
    }

    // Members are destroyed in reverse order, so the document with its pending completions goes
    // before the clock and the failing line.
    Testing::DeadLine line_;
    Testing::TempFolder folder_;
    Testing::FakeNetDoc doc_;
};

using Posted = std::vector<std::pair<int, DocSignal>>;

TEST_F(TaskChecks, ADueHistoryReadingAlsoMovesTheReadingsAndAFailureWritesNoLine) {
    Edit(node(), [](NodeOpt& o) { SetTasks(o, "xg", "", 30); });
    Edit(sub(), [](MBNdOpt& o) { SetTasks(o, "xg", "", 30); });
    const D2TFun_Fun_wrap d2t = doc_.D2T();

    // The clock reads 30k + 5, so with a period of 30 both times move to 30(k + 1). The history
    // reading carries the plain readings with it, which is why x is no longer due in the next
    // check.
    EXPECT_TRUE(ChkAndGT(*doc_.PINO(), 12, folder_.Wide(), Cf(), d2t, nullptr));
    EXPECT_EQ(node().NSt().gn_.Ref(), 30 * (k + 1));
    EXPECT_EQ(node().NSt().xn_.Ref(), 30 * (k + 1));
    EXPECT_FALSE(ChkAndXT(*doc_.PINO(), 12, Cf(), d2t, nullptr)) << "the readings are not due any more";
    EXPECT_EQ(node().NSt().link_, Node::to_check) << "the live state waits for the completion";
    EXPECT_EQ(Completed(), (Posted{{12, dsRgKo}}));
    EXPECT_EQ(node().NSt().link_, Node::not_yet);
    // The completion of a failed transfer also sets the time at which the link counts as lost: the
    // current time plus the node's own delay.
    EXPECT_EQ(node().NSt().lostLinkTimeOut_.Ref(), Now() + node().NOpt().lostLinkDelay_.Ref());

    EXPECT_TRUE(ChkAndGT(*doc_.PINO(), 12, 4, folder_.Wide(), Cf(), d2t, nullptr));
    EXPECT_EQ(sub().NSt().xn_.Ref(), 30 * (k + 1));
    // A Modbus instrument is posted as node address plus 256 times its own address: 12 + 256 * 4 =
    // 1036. A node is posted with its plain address.
    EXPECT_EQ(Completed(), (Posted{{12 + 256 * 4, dsMbRgKo}}));
    EXPECT_EQ(sub().NSt().link_, MBNd::m_not_yet);
    EXPECT_FALSE(sub().IsValidRead());

    // Both log names are checked after the completions have run, so a history line written late
    // would be noticed too.
    for (const std::wstring& name : {MasterLogName(12), MBMasterLogName(12, 4)})
        EXPECT_FALSE(std::filesystem::exists(HistoryFilePath(folder_.Wide(), name))) << "no history line for a failed transfer";
}

TEST_F(TaskChecks, FailedTransfersOfEachTaskPostTheirSignals) {
    Edit(node(), [](NodeOpt& o) { SetTasks(o, "xygh"); });
    Edit(sub(), [](MBNdOpt& o) { SetTasks(o, "xygh"); });
    InstrNetOpt& p = *doc_.PINO();
    const D2TFun_Fun_wrap d2t = doc_.D2T();
    const std::wstring folder = folder_.Wide();
    // h first: it also moves y, as g moves x.
    EXPECT_TRUE(ChkAndHT(p, 12, folder, Cf(), d2t, nullptr));
    EXPECT_FALSE(ChkAndYT(p, 12, Cf(), d2t, nullptr));
    EXPECT_TRUE(ChkAndXT(p, 12, Cf(), d2t, nullptr));
    EXPECT_TRUE(ChkAndGT(p, 12, folder, Cf(), d2t, nullptr)) << "x does not move g";
    // The instrument below the node keeps next times of its own: h and g of node 12 have run, yet
    // y and x of instrument 4 are still due. Here y and x go before h and g could move them.
    EXPECT_TRUE(ChkAndYT(p, 12, 4, Cf(), d2t, nullptr));
    EXPECT_TRUE(ChkAndHT(p, 12, 4, folder, Cf(), d2t, nullptr)) << "y does not move h";
    EXPECT_TRUE(ChkAndXT(p, 12, 4, Cf(), d2t, nullptr));
    // The signals come in the order of the calls that ran. The refused y of node 12 leaves no
    // entry, so seven calls give six signals.
    EXPECT_EQ(Completed(), (Posted{{12, dsRhKo}, {12, dsRxKo}, {12, dsRgKo}, {1036, dsMbRyKo}, {1036, dsMbRhKo}, {1036, dsMbRxKo}}));
}

TEST_F(TaskChecks, RetriesRepeatWithoutMovingTheNextTime) {
    Edit(node(), [](NodeOpt& o) { SetTasks(o, "x", "x", 600); });
    InstrNetOpt& p = *doc_.PINO();
    const D2TFun_Fun_wrap d2t = doc_.D2T();
    // The first call runs because the task is due and moves the next time up to 600 seconds ahead.
    // Whatever runs after it under the standing clock can only be a retry.
    ASSERT_TRUE(ChkAndXT(p, 12, Cf(), d2t, nullptr));
    const time_t next = node().NSt().xn_.Ref();
    ASSERT_GT(next, Now());
    for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(ChkAndXT(p, 12, Cf(), d2t, nullptr));
    EXPECT_EQ(node().NSt().xn_.Ref(), next);
    // One due transfer and three retries make four signals. Taking them here also empties the list
    // for the check at the end.
    EXPECT_EQ(Completed().size(), 4u);

    // Retry flag off, node inactive, or task disabled: nothing runs, nothing moves.
    const std::function<void(NodeOpt&)> quiet[] = {
        [](NodeOpt& o) { o.xt_ = false; },
        [](NodeOpt& o) { o.act_ = false; },
        [](NodeOpt& o) { o.xr_ = false; },
    };
    for (const auto& change : quiet) {
        // SetTasks switches x and its retry on again before the change is applied, so a flag
        // cleared in the round before does not carry over for these two.
        Edit(node(), [&](NodeOpt& o) { SetTasks(o, "x", "x", 600), change(o); });
        EXPECT_FALSE(ChkAndXT(p, 12, Cf(), d2t, nullptr));
        EXPECT_EQ(node().NSt().xn_.Ref(), next);
    }
    EXPECT_TRUE(Completed().empty());
}

// A retry fetches values of its own kind that never arrived: an instrument
// whose settings came but not its readings retries x and g only, and the other
// way round y and h only.
TEST_F(TaskChecks, RetriesFollowTheValidityOfTheirOwnKind) {
    InstrNetOpt& p = *doc_.PINO();
    const D2TFun_Fun_wrap d2t = doc_.D2T();
    const std::wstring folder = folder_.Wide();
    for (const bool readingsCame : {false, true}) {
        SCOPED_TRACE(readingsCame ? "readings came, settings did not" : "settings came, readings did not");
        Node fresh(L"KC20");
        fresh.SubMBNet().InsertNew(4, MBNd(L"XC1"));
        // Replacing the node drops the values the round before gave it, so both kinds start out
        // invalid. The new node brings its own instrument 4, which sub() needs to find.
        node() = std::move(fresh);
        Edit(node(), [](NodeOpt& o) { SetTasks(o, "xygh", "xygh", 600); });
        Edit(sub(), [](MBNdOpt& o) { SetTasks(o, "xygh", "xygh", 600); });
        // g and h run once, due, and move all four next times: afterwards only retries run.
        ChkAndGT(p, 12, folder, Cf(), d2t, nullptr);
        ChkAndHT(p, 12, folder, Cf(), d2t, nullptr);
        ChkAndGT(p, 12, 4, folder, Cf(), d2t, nullptr);
        ChkAndHT(p, 12, 4, folder, Cf(), d2t, nullptr);
        // Clears away the signals of the four due transfers. Their failure leaves readings and
        // settings invalid, so the values stored below decide alone which kind is valid.
        Completed();

        const InstrPars pars = node().NodeInstr().GetIP();
        const InsMBPars subPars = sub().NodeInsMB().GetIP();
        if (readingsCame) {
            // The node takes its values as one list, while the Modbus instrument also needs the
            // positions they belong to. Both lists are made from the same parameters, so values
            // and positions match in number and order.
            node().LatestReadings(NewValue(JustRead(pars)));
            sub().LatestByPos(NewValue(JustRead(subPars)), PossReadings(subPars, false));
        } else {
            node().LatestSettings(NewValue(JustSet(pars)));
            sub().LatestByPos(NewValue(JustSet(subPars)), PossSettings(subPars, false));
        }
        // These are preconditions: exactly one kind must be valid on both instruments, otherwise
        // the eight results below would not tell the kinds apart.
        ASSERT_EQ(node().IsValidRead(), readingsCame);
        ASSERT_EQ(node().IsValidSet(), !readingsCame);
        ASSERT_EQ(sub().IsValidRead(), readingsCame);
        ASSERT_EQ(sub().IsValidSet(), !readingsCame);
        // Each expectation is the validity of the task's own kind turned round. With readings
        // present, x and g are refused and y and h run; with settings present it is the other way
        // about.
        EXPECT_EQ(ChkAndXT(p, 12, Cf(), d2t, nullptr), !readingsCame);
        EXPECT_EQ(ChkAndGT(p, 12, folder, Cf(), d2t, nullptr), !readingsCame);
        EXPECT_EQ(ChkAndYT(p, 12, Cf(), d2t, nullptr), readingsCame);
        EXPECT_EQ(ChkAndHT(p, 12, folder, Cf(), d2t, nullptr), readingsCame);
        EXPECT_EQ(ChkAndXT(p, 12, 4, Cf(), d2t, nullptr), !readingsCame);
        EXPECT_EQ(ChkAndGT(p, 12, 4, folder, Cf(), d2t, nullptr), !readingsCame);
        EXPECT_EQ(ChkAndYT(p, 12, 4, Cf(), d2t, nullptr), readingsCame);
        EXPECT_EQ(ChkAndHT(p, 12, 4, folder, Cf(), d2t, nullptr), readingsCame);
        Completed();
    }
}

TEST_F(TaskChecks, WindowTasksMoveOnlyWhenDue) {
    InstrNetOpt& p = *doc_.PINO();
    // These two tasks take the instrument itself and need no line, document or completion, so the
    // whole effect shows in the return value and the next time.
    Edit(node(), [](NodeOpt& o) { o.pr_ = false, o.vr_ = true, o.vs_ = 30; });
    EXPECT_FALSE(ChkAndP(p, node()));
    // A disabled task leaves its next time at the initial 0, so it would be due at once when
    // enabled later.
    EXPECT_EQ(node().NSt().pn_.Ref(), 0);
    EXPECT_TRUE(ChkAndV(p, node()));
    EXPECT_EQ(node().NSt().vn_.Ref(), 30 * (k + 1));
    EXPECT_FALSE(ChkAndV(p, node()));

    Edit(sub(), [](MBNdOpt& o) { o.pr_ = true, o.ps_ = 3600; });
    EXPECT_TRUE(ChkAndP(p, sub()));
    // The start time lies 245 seconds past a multiple of 3600, so the next time is 3355 seconds
    // ahead, again on a multiple. Hence the second call has nothing to do.
    EXPECT_EQ(sub().NSt().pn_.Ref() % 3600, 0);
    EXPECT_FALSE(ChkAndP(p, sub()));
}

}  // namespace
