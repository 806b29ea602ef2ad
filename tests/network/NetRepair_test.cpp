/*
 * Checks the repair of copy links in a network, the node-by-node copy of a network and the
 * takeover of one network's contents by another. A link holds the address to copy from, or 0 for
 * none: the repair sets a bad link to 0 and copies afresh over a valid one. The fixture's nodes
 * supply both kinds, since 1 and 2 can share display options while 3 has another model and a
 * Modbus instrument at 4.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/InstrParCodec.h"
#include "network/InstrNet.h"
#include "network/NetNodeByNode.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/network/NetworkTesting.h"
#include "tests/support/DemoPlant.h"

using namespace Dravenco;
using Testing::Edit;

namespace {

// Uses the network's own iteration, so the result shows its order as well as its contents.
std::vector<int> Addresses(const InstrNet& net) {
    std::vector<int> addresses;
    for (const auto* p = net.begin(); p != net.end(); p = net.next(p)) addresses.push_back(p->first);
    return addresses;
}

class NetRepair : public testing::Test {
protected:
    void SetUp() override {
        // The nodes below are built from catalogue codes, so the catalogue is loaded first.
        Testing::LoadDemoCatalogue();
        // 1 and 2 share a model, 3 does not; 2 and 3 carry options worth copying.
        net_.InsertNew(1, Node(L"KC10"));
        net_.InsertNew(2, Node(L"KC10"));
        net_.InsertNew(3, Node(L"KC20"));
        Edit(net_.GetPresent(2), [](NodeOpt& o) { o.xs_ = 45, o.nm_ = L"two"; });
        std::vector<InstrParOptSt> labels = net_.GetPresent(2).StOpt();
        labels[0].stTextOpt_ = L"from two";
        net_.GetPresent(2).StOpt(labels);
        net_.GetPresent(3).SubMBNet().InsertNew(4, MBNd(L"XM1"));
    }

    InstrNet net_;
};

// The links differ in what they bring: the basic one xs_, the advanced one the labels, the sub one
// the Modbus instruments. Labels need a source of the same model. Modbus instruments don't, as the
// valid link from node 1 (KC10) to node 3 (KC20) shows.
TEST_F(NetRepair, BadLinksAreClearedAndValidOnesRefreshWhatTheyCopy) {
    struct Links {
        int bas, adv, sub;
    };
    struct Case {
        const char* what;
        Links given, kept;
    };
    const Case cases[] = {
        {"links to itself", {1, 1, 1}, {0, 0, 0}},
        {"links to an absent node", {8, 8, 8}, {0, 0, 0}},
        {"display options of another model", {0, 3, 0}, {0, 0, 0}},
        {"valid links", {2, 2, 3}, {2, 2, 3}},
        // Clearing a bad link keeps what the valid basic copy put there.
        {"a valid basic copy beside bad links", {2, 3, 1}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh node assigned into the same slot removes what the previous case copied, and the
        // reference then names the node that FixNode repairs.
        Node& node = net_.GetPresent(1) = Node(L"KC10");
        Edit(node, [&](NodeOpt& o) {
            o.cpyBasFrm_ = c.given.bas, o.cpyAdvFrm_ = c.given.adv, o.cpySubFrm_ = c.given.sub;
            o.nm_ = L"one";
        });
        FixNode(net_, 1);
        const NodeOpt& o = node.NOpt();
        EXPECT_EQ((std::vector<int>{o.cpyBasFrm_.Ref(), o.cpyAdvFrm_.Ref(), o.cpySubFrm_.Ref()}),
                  (std::vector<int>{c.kept.bas, c.kept.adv, c.kept.sub}));
        // The name isn't part of the basic copy: node 2 is called "two", yet node 1 stays "one".
        EXPECT_EQ(o.nm_.Ref(), L"one");
        // In the last case the basic link holds, so xs_ becomes 45 instead of the default 30
        // although the other two links are cleared.
        EXPECT_EQ(o.xs_.Ref(), c.kept.bas == 2 ? 45 : 30);
        EXPECT_EQ(node.StOpt()[0].stTextOpt_ == L"from two", c.kept.adv == 2);
        EXPECT_EQ(node.CSubMBNet().IsPresent(4), c.kept.sub == 3);
    }
}

TEST_F(NetRepair, RepairingAnAbsentNodeThrows) {
    EXPECT_EQ(Testing::InvalidArgument([&] { FixNode(net_, 9); }), "Not present address in MAP::GetPresent");
}

// At once, or node by node under the lock of a document's network as the
// editors and the save repair it while the workers poll: the same repair.
TEST_F(NetRepair, TheWholeNetworkIsRepairedDownToTheModbusInstruments) {
    InsMBNet& sub = net_.GetPresent(3).SubMBNet();
    sub.InsertNew(6, MBNd(L"XM1"));
    Edit(sub.GetPresent(4), [](MBNdOpt& o) { o.ys_ = 120; });
    // One valid link, one to the instrument itself and one to an absent address, looked up within
    // node 3's sub-network.
    Edit(sub.GetPresent(6), [](MBNdOpt& o) { o.cpyBasFrm_ = 4, o.cpyAdvFrm_ = 6, o.cpySubFrm_ = 9; });
    // Node 1 takes node 3's sub-network, repaired first.
    Edit(net_.GetPresent(1), [](NodeOpt& o) { o.cpySubFrm_ = 3, o.cpyBasFrm_ = 1; });

    for (const bool nodeByNode : {false, true}) {
        SCOPED_TRACE(nodeByNode ? "node by node" : "at once");
        Testing::FakeNetDoc doc;
        InstrNet& net = doc.PINO()->NCPIN();
        // Both passes start from the same unrepaired links, as the repair works on this copy and
        // not on net_.
        net.Map() = net_.Map();
        if (nodeByNode) FixNetNodeByNode(*doc.PINO());
        else FixNet(net);
        const MBNdOpt& repaired = net.GetPresent(3).CSubMBNet().GetPresent(6).NOpt();
        EXPECT_EQ(repaired.cpyBasFrm_.Ref(), 4);
        EXPECT_EQ(repaired.ys_.Ref(), 120);
        EXPECT_EQ(repaired.cpyAdvFrm_.Ref(), 0);
        EXPECT_EQ(repaired.cpySubFrm_.Ref(), 0);
        const InsMBNet& taken = net.GetPresent(1).CSubMBNet();
        ASSERT_TRUE(taken.IsPresent(6));
        // Node 1 comes before node 3 by address, so a repair strictly in address order could hand
        // it instrument 6 with the bad links still set.
        EXPECT_EQ(taken.GetPresent(6).NOpt(), repaired);
        EXPECT_EQ(net.GetPresent(1).NOpt().cpyBasFrm_.Ref(), 0);
    }
}

// The save's copy: every node with its options, state and Modbus instruments.
TEST_F(NetRepair, ACopyNodeByNodeHoldsTheWholeNetwork) {
    Testing::FakeNetDoc doc;
    doc.PINO()->NCPIN().Map() = net_.Map();
    // A state unlike that of a new node, so a copy that dropped it would fail the comparison
    // below.
    doc.PINO()->NCPIN().GetPresent(2).NStRef().xn_ = 1700000040;
    const std::unique_ptr<InstrNet> copy = CopyNetNodeByNode(*doc.PINOC());
    ASSERT_EQ(Addresses(*copy), (std::vector<int>{1, 2, 3}));
    for (int address : {1, 2, 3}) {
        const Node& node = doc.PINOC()->PIN().GetPresent(address);
        EXPECT_EQ(copy->GetPresent(address).NOpt(), node.NOpt()) << address;
        EXPECT_EQ(copy->GetPresent(address).NSt(), node.NSt()) << address;
        EXPECT_EQ(copy->GetPresent(address).StOpt(), node.StOpt()) << address;
    }
    EXPECT_TRUE(copy->GetPresent(3).CSubMBNet().IsPresent(4));
}

TEST_F(NetRepair, TakingOverANetworkKeepsWhatStaysAndBuildsWhatIsNew) {
    // Destination 1 (KC10), 2 (KC20), 3 (KC10); source 2 (KC10), 3 (KC10).
    InstrNet dst;
    dst.InsertNew(1, Node(L"KC10"));
    dst.InsertNew(2, Node(L"KC20"));
    dst.InsertNew(3, Node(L"KC10"));
    Node& stays = dst.GetPresent(3);
    Edit(stays, [](NodeOpt& o) { o.act_ = false; });
    // The readings and the link state belong to the destination and must outlast the takeover.
    stays.LatestReadings(NewValue(JustRead(stays.NodeInstr().GetIP())));
    stays.NStRef().link_ = Node::yes_link;

    InstrNet src;
    src.InsertNew(2, Node(L"KC10"));
    src.InsertNew(3, Node(L"KC10"));
    Edit(src.GetPresent(2), [](NodeOpt& o) { o.act_ = false, o.nm_ = L"new two", o.cpyBasFrm_ = 3; });
    Edit(src.GetPresent(3), [](NodeOpt& o) { o.nm_ = L"three", o.gs_ = 600; });
    src.GetPresent(3).SubMBNet().InsertNew(1, MBNd(L"XC1"));

    // Node 1 is missing from the source and goes. Node 2 changes model and is built anew. Node 3
    // keeps its model and is updated in place.
    PickOptFul(dst, src);
    EXPECT_EQ(Addresses(dst), (std::vector<int>{2, 3}));
    const Node& created = dst.GetPresent(2);
    EXPECT_EQ(created.NodeInstr().Code(), L"KC10");
    EXPECT_EQ(created.NOpt(), src.GetPresent(2).NOpt());  // the active flag too
    const Node& kept = dst.GetPresent(3);
    // The very same object, so a reference taken before the takeover still holds.
    EXPECT_EQ(&kept, &stays);
    EXPECT_EQ(kept.NOpt().nm_.Ref(), L"three");
    EXPECT_EQ(kept.NOpt().gs_.Ref(), 600);
    // A kept node holds on to its own active flag, whereas the new node 2 took the source's.
    EXPECT_FALSE(kept.NOpt().act_.Ref());
    EXPECT_TRUE(kept.IsValidRead());
    EXPECT_EQ(kept.NSt().link_, Node::yes_link);
    EXPECT_TRUE(kept.CSubMBNet().IsPresent(1));
}

}  // namespace
