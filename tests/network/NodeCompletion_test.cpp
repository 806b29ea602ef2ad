#include "network/NodeCompletion.h"

#include <gtest/gtest.h>

#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco {
namespace {

// Node 7 of the demo plant has Modbus instruments 1 and 5.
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

        const void* ranOn = nullptr;
        if (c.sad == 0) HandOverNodeCompletion(doc.D2T(), p, c.add, [&](Node& n) { ranOn = &n; });
        else HandOverMBNdCompletion(doc.D2T(), p, c.add, c.sad, [&](MBNd& m) { ranOn = &m; });
        c.editMeanwhile(p.NCPIN());
        doc.RunHandedOver();

        const void* expected = nullptr;
        if (c.runs && c.sad == 0) expected = &p.NCPIN().GetPresent(c.add);
        if (c.runs && c.sad != 0) expected = &p.NCPIN().GetPresent(c.add).SubMBNet().GetPresent(c.sad);
        EXPECT_EQ(ranOn, expected) << c.what;
    }
}

}  // namespace
}  // namespace Dravenco
