/*
 * Drives RxNext call by call over small networks and compares what each call transferred with a
 * script. Build turns a list of instruments into nodes and Modbus instruments whose tasks are due,
 * retried or quiet. The loop is then invalidated, and each step calls RxNext or changes the
 * network between two calls. Every transfer fails on the dead line, and its completion posts a
 * signal that TaskOf turns back into text such as "x 3/1". The last two tests cover the report of
 * the first complete loop and the longest walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "network/InsMBNet.h"
#include "network/RxNext.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/network/PollingTesting.h"
#include "tests/support/DemoPlant.h"

using namespace Dravenco;
using Testing::SetTasks;

namespace {

// An instrument of the case's network: node address, sub address (0 for the
// node itself), whether it is active, the tasks due now and those retried.
struct Instrument {
    // Within a network, a node must be listed before the instruments below it, because those are
    // inserted into a node that is already there.
    int add;
    int sad;
    bool active;
    std::string due;
    // A letter given here need not appear in `due` as well: it is enabled all the same, but its
    // next time lies ahead, so it runs as a retry.
    std::string retried = "";
};

// Each step is either a call of the scheduler, expected to run the named task
// ("x 3/1": readings of Modbus instrument 1 below node 3) or nothing ("-"),
// or an action between two calls: "invalidate" the loop, "erase 3/2" or
// "erase 3" (an instrument erased while the loop stands on it or before it).
struct Case {
    const char* name;
    std::vector<Instrument> network;
    std::vector<std::string> steps;
};

// A "-" is a call that reached the end of the network without a transfer, and the call after it
// starts a new pass. With x and y due on node 3, the first call runs y; the second finds no
// further instrument and gives "-"; the third begins again and runs x. With all four due, h also
// settles y and g also settles x, so two transfers are enough. Retries never settle because each
// transfer fails, so they return on every pass.
const Case cases[] = {
    {"Modbus instruments first, then the following node",
     {{3, 0, true, ""}, {3, 1, true, "x"}, {3, 2, true, "x"}, {5, 0, true, "x"}},
     {"x 3/1", "x 3/2", "x 5", "-", "-"}},
    {"one transfer per instrument and pass, settings first",
     {{3, 0, true, "xy"}},
     {"y 3", "-", "x 3", "-"}},
    {"a due history reading stands for the readings",
     {{3, 0, true, "xg"}},
     {"g 3", "-", "-"}},
    {"settings with a history line before everything",
     {{3, 0, true, "xygh"}},
     {"h 3", "-", "g 3", "-", "-"}},
    {"an inactive node hides its active Modbus instruments",
     {{3, 0, false, "x"}, {3, 1, true, "x"}, {3, 2, true, "xy"}},
     {"-", "-"}},
    {"an inactive Modbus instrument is passed over",
     {{3, 0, true, ""}, {3, 1, false, "x"}, {3, 2, true, "x"}},
     {"x 3/2", "-"}},
    {"a sub-node before its node, both due",
     {{4, 0, true, "x"}, {4, 9, true, "x"}},
     {"x 4/9", "x 4", "-"}},
    {"retries run on every pass, h first",
     {{3, 0, true, "", "xygh"}, {6, 0, true, "", "x"}},
     {"h 3", "x 6", "-", "h 3", "x 6", "-"}},
    {"after the loop was invalidated the walk starts at the first node",
     {{3, 0, true, "", "x"}, {5, 0, true, "", "x"}, {7, 0, true, "", "x"}},
     {"x 3", "x 5", "invalidate", "x 3", "x 5", "x 7", "-"}},
    {"in the middle of a sub-network",
     {{3, 0, true, ""}, {3, 1, true, "", "x"}, {3, 2, true, "", "x"}, {3, 3, true, "", "x"}},
     {"x 3/1", "invalidate", "x 3/1", "x 3/2", "x 3/3", "-", "x 3/1"}},
    {"the Modbus instrument the walk goes on from was erased",
     {{3, 0, true, ""}, {3, 1, true, "", "x"}, {3, 2, true, "", "x"}, {3, 3, true, "", "x"}},
     {"x 3/1", "erase 3/2", "x 3/3", "-", "x 3/1"}},
    {"the node under the cursor was erased: its follower from its first instrument",
     {{3, 0, true, ""}, {3, 1, true, "", "x"}, {3, 2, true, "", "x"}, {5, 0, true, ""}, {5, 1, true, "", "x"},
      {5, 2, true, "", "x"}},
     {"x 3/1", "erase 3", "x 5/1", "x 5/2", "-"}},
    {"the last node erased under the cursor ends the pass",
     {{3, 0, true, "", "x"}, {5, 0, true, ""}, {5, 1, true, "", "x"}},
     {"x 3", "x 5/1", "erase 5", "-", "x 3"}},
    {"nothing due anywhere", {{3, 0, true, ""}, {3, 1, true, ""}, {5, 0, true, ""}}, {"-", "-"}},
    {"an empty network", {}, {"-"}},
};

// The task a completion reports, from its failed-transfer signal.
std::string TaskOf(int adS, DocSignal signal) {
    const std::pair<DocSignal, char> letters[] = {{dsRxKo, 'x'}, {dsRyKo, 'y'}, {dsRgKo, 'g'}, {dsRhKo, 'h'}};
    // The Modbus signal of a task is the node's signal plus one, and the node signals are odd. An
    // even number therefore means a Modbus instrument, whose address has a second part.
    const bool modbus = signal % 2 == 0;
    for (auto [failed, letter] : letters) {
        if (signal != failed + (modbus ? 1 : 0)) continue;
        std::string where = std::to_string(AddFromAdS(adS));
        // For example, 259 is 3 + 256 * 1 and gives "3/1".
        if (modbus) where += "/" + std::to_string(SadFromAdS(adS));
        return std::string(1, letter) + " " + where;
    }
    // An unexpected signal becomes text of its own, so it shows up in the failed comparison and is
    // not lost.
    return "signal " + std::to_string(signal);
}

template <typename Opt, typename St>
void Prepare(Opt& o, St& s, const Instrument& instrument) {
    o.act_ = instrument.active;
    // Due tasks are enabled and overdue; retried ones are enabled and far in the future.
    SetTasks(o, instrument.due + instrument.retried, instrument.retried, 600);
    // All four times are first put an hour ahead, then the due letters are set back to 0, which is
    // before any time the clock shows. A due task that runs moves to the next multiple of 600
    // seconds, and as the clock stands still it does not come up twice in a case.
    s.xn_ = s.yn_ = s.gn_ = s.hn_ = Now() + 3600;
    for (char letter : instrument.due) (letter == 'x' ? s.xn_ : letter == 'y' ? s.yn_ : letter == 'g' ? s.gn_ : s.hn_) = 0;
}

void Build(InstrNet& net, const std::vector<Instrument>& instruments) {
    for (const Instrument& instrument : instruments) {
        if (instrument.sad == 0) {
            Node node(L"KC10");
            // Options are taken out, changed and stored back, whereas the next times are written
            // straight into the state. Both happen before the node is inserted.
            NodeOpt o = node.NOpt();
            Prepare(o, node.NStRef(), instrument);
            node.NOpt(o);
            net.InsertNew(instrument.add, node);
        } else {
            MBNd sub(L"XC1");
            MBNdOpt o = sub.NOpt();
            Prepare(o, sub.NStRef(), instrument);
            sub.NOpt(o);
            net.GetPresent(instrument.add).SubMBNet().InsertNew(instrument.sad, sub);
        }
    }
}

TEST(RxNext, WalksTheNetworkOneTransferAtATime) {
    Testing::LoadDemoCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own line, clock and document, so no signal or moved time reaches the
        // next case.
        Testing::DeadLine line;
        Testing::FakeNetDoc doc;
        InstrNetOpt& p = *doc.PINO();
        Build(p.NCPIN(), c.network);
        // The walk keeps its place inside the network object, so it is reset once the instruments
        // are in and the first call starts at the first node.
        p.InvalidateLoop();
        std::vector<std::string> steps;
        for (const std::string& expected : c.steps) {
            if (expected == "invalidate") {
                p.InvalidateLoop();
                steps.push_back(expected);
                continue;
            }
            if (expected.starts_with("erase ")) {
                // The conversion stops at the slash, so "3/2" gives node 3 here and the number
                // behind the slash is read separately. Without a slash the whole node goes, with
                // everything below it.
                const int add = std::stoi(expected.substr(6));
                const size_t slash = expected.find('/');
                if (slash == std::string::npos) p.NCPIN().ErasePresent(add);
                else p.NCPIN().GetPresent(add).SubMBNet().ErasePresent(std::stoi(expected.substr(slash + 1)));
                steps.push_back(expected);
                continue;
            }
            const bool ran = RxNext(p, doc.Folder(), doc.D2T(), nullptr);
            // The signal is posted by the completion, not by the transfer, so the queue must run
            // before the posted list is read.
            doc.RunHandedOver();
            // A call that ran adds its task to an empty text. Two transfers in one call would run
            // together as "x 3x 5", a transfer without a signal would stay empty, and a signal
            // without a transfer would follow the "-", so each of these fails the comparison.
            std::string step = ran ? "" : "-";
            for (auto [adS, signal] : std::exchange(doc.posted_, {})) step += TaskOf(adS, signal);
            steps.push_back(step);
        }
        // Comparing the whole list at the end shows the complete walk when a step goes wrong.
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(RxNext, TheFirstCompleteLoopIsReportedUntilTheLoopIsInvalidated) {
    Testing::LoadDemoCatalogue();
    Testing::DeadLine line;
    Testing::FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    Build(p.NCPIN(), {{3, 0, true, "", "x"}, {5, 0, true, "", "x"}});
    p.InvalidateLoop();
    const auto call = [&] { return RxNext(p, doc.Folder(), doc.D2T(), nullptr); };
    ASSERT_TRUE(call());
    // The retry of node 3 has run but node 5 is still ahead, so the loop is not complete.
    EXPECT_FALSE(p.FirstLoopComplete());
    ASSERT_TRUE(call());  // node 5, after which the cursor reached the end
    EXPECT_TRUE(p.FirstLoopComplete());
    // This call finds the cursor at the end, transfers nothing and puts it back to the start.
    EXPECT_FALSE(call());
    EXPECT_TRUE(p.FirstLoopComplete()) << "restarting keeps it";
    p.InvalidateLoop();
    EXPECT_FALSE(p.FirstLoopComplete());
}

// Addresses end at 254, below the walk's limit: one call reaches the last
// node of the largest network, past every inactive one before it.
TEST(RxNext, OneCallWalksTheLargestNetworkToItsLastNode) {
    Testing::LoadDemoCatalogue();
    Testing::DeadLine line;
    Testing::FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    std::vector<Instrument> inactive;
    // Just the node at the highest address is active and has a due task, so the single call has to
    // pass over all the others.
    for (int add = 1; add <= kHighestAddress; ++add)
        inactive.push_back({add, 0, add == kHighestAddress, add == kHighestAddress ? "x" : ""});
    Build(p.NCPIN(), inactive);
    p.InvalidateLoop();
    EXPECT_TRUE(RxNext(p, doc.Folder(), doc.D2T(), nullptr));
    doc.RunHandedOver();
    ASSERT_EQ(doc.posted_.size(), 1u);
    // A node's posted number is its plain address, because the part for a Modbus instrument is 0.
    EXPECT_EQ(doc.posted_[0].first, kHighestAddress);
}

}  // namespace
