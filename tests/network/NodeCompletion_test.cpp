/*
 * Queues a completion for an instrument, edits the network before it runs, and checks which
 * instrument, if any, it reaches. Each row of the table names an address, the edit made meanwhile
 * and whether the completion should still run. The order is the point of the test: hand over,
 * edit, then RunHandedOver, so a reference kept from the hand-over would show up as a wrong or
 * dead instrument.
 */
#include "network/NodeCompletion.h"

#include <gtest/gtest.h>

#include <future>

#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco {
namespace {

// Node 7 of the demo plant has Modbus instruments 1 and 5.
// The instrument is found again under the network lock and stored there; what
// follows (history line, signal) runs with the lock let go.
TEST(NodeCompletionTest, ACompletionRunsOnTheInstrumentStillPresentAndIsDroppedForOneRemoved) {
    struct Case {
        const char* what;
        int add, sad;  // sad 0: the node itself
        std::function<void(InstrNet&)> editMeanwhile;
        bool runs;
    };
    const Case cases[] = {
        {"node kept", 7, 0, [](InstrNet&) {}, true},
        {"node removed", 7, 0, [](InstrNet& n) { n.ErasePresent(7); }, false},
        {"node replaced at its address", 3, 0,
         [](InstrNet& n) {
             // The copy comes before the erase, since the node it is taken from is gone
             // afterwards.
             const Node copy = n.GetPresent(3);
             n.ErasePresent(3);
             n.InsertNew(3, copy);
         },
         true},
        {"sub-node kept", 7, 5, [](InstrNet& n) { n.ErasePresent(3); }, true},
        {"sub-node removed", 7, 5, [](InstrNet& n) { n.GetPresent(7).SubMBNet().ErasePresent(5); }, false},
        {"its node removed", 7, 1, [](InstrNet& n) { n.ErasePresent(7); }, false},
    };
    for (const auto& c : cases) {
        Testing::FakeNetDoc doc;
        InstrNetOpt& p = *doc.PINO();
        const auto plant = Testing::DemoPlant();
        for (const auto& [address, node] : plant->Map().Elements()) p.NCPIN().InsertNew(address, node);

        // Whether another thread could take the network's lock at that moment.
        const auto lockIsFree = [&p] {
            // Asked from a second thread because the owner cannot test its own lock: a recursive
            // mutex would let it in again, and on a plain one the call is undefined.
            return std::async(std::launch::async, [&p] {
                       if (!p.NetLock().try_lock()) return false;
                       p.NetLock().unlock();
                       return true;
                   }).get();
        };
        const void* ranOn = nullptr;
        bool storedUnderLock = false, afterRan = false, afterWithoutLock = false;
        const auto after = [&] { afterRan = true, afterWithoutLock = lockIsFree(); };
        const auto stored = [&](const void* instrument) { ranOn = instrument, storedUnderLock = !lockIsFree(); };
        if (c.sad == 0) HandOverNodeCompletion(doc.D2T(), p, c.add, [&](Node& n) { stored(&n); }, after);
        else HandOverMBNdCompletion(doc.D2T(), p, c.add, c.sad, [&](MBNd& m) { stored(&m); }, after);
        c.editMeanwhile(p.NCPIN());
        doc.RunHandedOver();

        const void* expected = nullptr;
        // Looked up after the edit, so the row that replaces node 3 expects the new object at that
        // address.
        if (c.runs && c.sad == 0) expected = &p.NCPIN().GetPresent(c.add);
        if (c.runs && c.sad != 0) expected = &p.NCPIN().GetPresent(c.add).SubMBNet().GetPresent(c.sad);
        EXPECT_EQ(ranOn, expected) << c.what;
        EXPECT_EQ(afterRan, c.runs) << c.what;
        // In a dropped row neither callback runs, so both flags keep their initial false.
        EXPECT_EQ(storedUnderLock, c.runs) << c.what;
        EXPECT_EQ(afterWithoutLock, c.runs) << c.what;
    }
}

}  // namespace
}  // namespace Dravenco
