/*
 * Checks the functions that turn an instrument network into address lists, counts and ranges, and
 * those that reach a Modbus instrument by node address and sub address. The fixture gives each
 * test a fresh demo plant with nodes 3, 7 and 9, where node 7 carries the instruments 1 and 5. The
 * drawing order therefore has five entries: 3, 7, 7/1, 7/5, 9. Tests change flags or links through
 * Edit and ask again on the same network, so later steps build on earlier edits. Two tests build a
 * small network of their own instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/InsMBTables.h"
#include "network/NetAddressLists.h"
#include "tests/network/NetworkTesting.h"
#include "tests/support/DemoPlant.h"

using namespace Dravenco;
using Testing::Edit;
using Testing::FailedAssertion;
using Testing::InvalidArgument;

namespace {

// The keys in map order, which is text order: without padding, 10 and 100 come before 2.
std::vector<std::wstring> ListTexts(const NetMapType& list) {
    std::vector<std::wstring> texts;
    for (const auto& [text, address] : list) texts.push_back(text);
    return texts;
}

class NetAddressLists : public testing::Test {
protected:
    void SetUp() override { plant_ = Testing::DemoPlant(); }

    InstrNet& Plant() { return *plant_; }

    std::unique_ptr<InstrNet> plant_;
};

TEST_F(NetAddressLists, TheNetworkListOfOneNode) {
    InstrNet net;
    Node node(L"KC10");
    Edit(node, [](NodeOpt& o) { o.nm_ = L"N"; });
    net.InsertNew(7, node);

    // The flag pads the number to three digits, which makes text order agree with numeric order.
    EXPECT_EQ(NetMapList(net, nmlExisting, true), (NetMapType{{L"007 - N", 7}}));
    EXPECT_EQ(NetMapList(net, nmlExisting, false), (NetMapType{{L"7 - N", 7}}));
    EXPECT_EQ(NetMapList(net, nmlExOfIndSub, true), (NetMapType{{L"007 - N", 7}}));

    const NetMapType free = NetMapList(net, nmlFree, true);
    // 254 addresses less the one in use.
    ASSERT_EQ(free.size(), 253u);
    const std::vector<std::wstring> texts = ListTexts(free);
    // Free addresses stay unpadded even with the flag set, so 1 is followed by 10 and 100, and the
    // list ends with 99, not 254.
    EXPECT_EQ(std::vector<std::wstring>(texts.begin(), texts.begin() + 6),
              (std::vector<std::wstring>{L"1", L"10", L"100", L"101", L"102", L"103"}));
    EXPECT_EQ(texts.back(), L"99");
    EXPECT_FALSE(free.contains(L"7"));
    EXPECT_EQ(free.at(L"254"), 254);
    EXPECT_EQ(NetMapList(net, nmlFreeOfIndSub, false), free);

    const NetMapType all = NetMapList(net, nmlAll, false);
    EXPECT_EQ(all.size(), 254u);
    EXPECT_EQ(all.at(L"7 - N"), 7);
    EXPECT_EQ(all.at(L"8"), 8);
    // The full list does pad its free addresses, unlike the free list above.
    EXPECT_EQ(NetMapList(net, nmlAll, true).at(L"008"), 8);
    EXPECT_TRUE(NetMapList(net, nmlNeverUsed, true).empty());
    EXPECT_TRUE(NetMapList(net, static_cast<NMLOpt>(7), true).empty());
}

TEST_F(NetAddressLists, IndependentSubNetworksDecideTheSubLists) {
    InsMBNet& sub = Plant().GetPresent(7).SubMBNet();
    // Instrument 5 now copies from 1. It still exists, but no longer counts as independent, so the
    // second list below keeps 1 alone.
    Edit(sub.GetPresent(5), [](MBNdOpt& o) { o.cpySubFrm_ = 1; });
    EXPECT_EQ(NetMapListSub(Plant(), nmlExisting, 7, true),
              (NetMapType{{L"001 - Evaporator", 1}, {L"005 - Meter", 5}}));
    EXPECT_EQ(NetMapListSub(Plant(), nmlExWithIndSub, 7, false), (NetMapType{{L"1 - Evaporator", 1}}));
    // 254 sub addresses less 1 and 5.
    EXPECT_EQ(NetMapListSub(Plant(), nmlFreeOfIndSub, 7, true).size(), 252u);
    // Only node 7 has Modbus instruments of its own... until 9 takes them over.
    EXPECT_EQ(NetMapList(Plant(), nmlExWithIndSub, false).size(), 3u);
    // Once node 9 is linked to node 7 it drops out of the list, and 3 and 7 remain.
    Edit(Plant().GetPresent(9), [](NodeOpt& o) { o.cpySubFrm_ = 7; });
    EXPECT_EQ(ListTexts(NetMapList(Plant(), nmlExWithIndSub, false)),
              (std::vector<std::wstring>{L"3 - Cold room 1", L"7 - Cold room 2"}));


    // Node 7 made to take its sub-network from node 3; node 4 is absent.
    Edit(Plant().GetPresent(7), [](NodeOpt& o) { o.cpySubFrm_ = 3; });
    struct Case {
        // A plain int, so that 7 can stand in the table beside the named selections and a failure
        // prints the number.
        int selection;
        size_t dependent;
    };
    // The link leaves node 7's own instruments 1 and 5 in place, so existing stays at 2 and free
    // at 254 - 2 = 252. The three selections that ask for an independent sub-network give nothing,
    // as node 7 is dependent now.
    for (const Case c : {Case{nmlAll, 254}, Case{nmlFree, 252}, Case{nmlFreeOfIndSub, 0}, Case{nmlExisting, 2},
                         Case{nmlExOfIndSub, 0}, Case{nmlExWithIndSub, 0}, Case{nmlNeverUsed, 0}, Case{7, 0}}) {
        const auto selection = static_cast<NMLOpt>(c.selection);
        EXPECT_EQ(NetMapListSub(Plant(), selection, 7, true).size(), c.dependent) << c.selection;
        // An absent node has no sub addresses to offer, so even the full list is empty.
        EXPECT_TRUE(NetMapListSub(Plant(), selection, 4, true).empty()) << c.selection;
    }
}

// Nodes go in as 9, 2 and instruments as 5, 1. The lists must come out ascending, with a node
// ahead of its own instruments.
TEST_F(NetAddressLists, ListsAndCountsInDrawingOrder) {
    InstrNet net;
    Node two(L"KC20");
    two.SubMBNet().InsertNew(5, MBNd(L"XM1"));
    two.SubMBNet().InsertNew(1, MBNd(L"XC1"));
    net.InsertNew(9, Node(L"KM30"));
    net.InsertNew(2, two);

    // Sub address 0 with a false flag marks the entry of the node itself.
    EXPECT_EQ(NetAddSadList(net), (std::vector<NetAddSad>{{2, 0, false}, {2, 1, true}, {2, 5, true}, {9, 0, false}}));
    EXPECT_EQ(NetAndSubSize(net), 4u);
    EXPECT_EQ(SubNodesSize(net), 2);
    EXPECT_EQ(NetAddList(net), (std::vector<int>{2, 9}));
    // The size comes from the instrument's model. An absent instrument or node gives 0 instead of
    // an exception.
    EXPECT_EQ(NetSubSize(net, 2, 1), GetInsMB(L"XC1")->GetIP().size());
    EXPECT_EQ(NetSubSize(net, 2, 3), 0u);
    EXPECT_EQ(NetSubSize(net, 4, 1), 0u);

    EXPECT_EQ(ActiveNetAndSubSize(net), 4u);
    Edit(GetPresent(net, 2, 5), [](MBNdOpt& o) { o.act_ = false; });
    EXPECT_EQ(ActiveNetAndSubSize(net), 3u);
    // Switching node 2 off also takes out 2/1, whose own flag is still on: the count falls from 3
    // to 1, the entry of node 9.
    Edit(net.GetPresent(2), [](NodeOpt& o) { o.act_ = false; });
    EXPECT_EQ(ActiveNetAndSubSize(net), 1u);
}

TEST_F(NetAddressLists, AnInstrumentIsActiveOnlyBelowAnActiveNode) {
    Edit(GetPresent(Plant(), 7, 5), [](MBNdOpt& o) { o.act_ = false; });
    struct Case {
        NetAddSad entry;
        bool active;
    };
    const auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(IsActive(Plant(), c.entry), c.active) << c.entry.add_ << "," << c.entry.sad_ << "," << c.entry.sub_;
        }
    };
    check({{{7, 0, false}, true},
           {{7, 1, true}, true},
           {{7, 5, true}, false},
           {{7, 2, true}, false},   // no such instrument
           {{4, 0, false}, false},  // no such node
           {{7, 5, false}, true}}); // not a sub entry: the node alone counts
    Edit(Plant().GetPresent(7), [](NodeOpt& o) { o.act_ = false; });
    // 7/1 keeps its own active flag, yet the inactive node above it decides.
    check({{{7, 0, false}, false}, {{7, 1, true}, false}});
}

TEST_F(NetAddressLists, RelativesAcrossBothLevels) {
    Edit(Plant().GetPresent(9), [](NodeOpt& o) { o.cpySubFrm_ = 7; });
    Edit(GetPresent(Plant(), 7, 1), [](MBNdOpt& o) { o.cpySubFrm_ = 5; });
    struct Case {
        int add, sad, add2, sad2;
        bool relative;
    };
    // The relation has a direction: 7/1 takes from 7/5, not the reverse. A node link relates equal
    // sub addresses, as 9/1 and 7/1, and isn't chained with an instrument link: 9/1 to 7/1 to 7/5
    // is false in the last case.
    for (const Case c : {Case{4, 0, 4, 0, true},   // the same, absent or not
                         Case{9, 1, 7, 1, true},   // node 9 takes node 7's sub-network
                         Case{9, 1, 3, 1, false},
                         Case{4, 1, 7, 1, false},  // no node 4
                         Case{7, 1, 7, 5, true},   // instrument (7,1) takes from sub address 5
                         Case{7, 5, 7, 1, false},
                         Case{7, 2, 7, 5, false},  // no instrument (7,2)
                         Case{9, 1, 7, 5, false}}) {
        EXPECT_EQ(Relative(Plant(), c.add, c.sad, c.add2, c.sad2), c.relative)
            << c.add << "," << c.sad << " / " << c.add2 << "," << c.sad2;
    }
}

// Either half of the pair may be missing. IsPresent and the erasure then answer false, while
// GetPresent and InsertNew throw.
TEST_F(NetAddressLists, ModbusInstrumentsByAddressPair) {
    InsertNew(Plant(), 3, 2, L"XC1L");
    EXPECT_TRUE(IsPresent(Plant(), 3, 2));
    EXPECT_EQ(GetPresent(std::as_const(Plant()), 3, 2).NodeInsMB().Code(), L"XC1L");
    EXPECT_FALSE(IsPresent(Plant(), 3, 5));
    EXPECT_FALSE(IsPresent(Plant(), 4, 2));

    // The missing node stops this insert before the sub address matters, hence the message from
    // GetPresent and not from InsertNew.
    EXPECT_EQ(InvalidArgument([&] { InsertNew(Plant(), 4, 2, L"XC1"); }), "Not present address in MAP::GetPresent");
    EXPECT_EQ(InvalidArgument([&] { InsertNew(Plant(), 3, 0, L"XC1"); }), "Null address in MAP::InsertNew");
    EXPECT_EQ(InvalidArgument([&] { InsertNew(Plant(), 3, 255, L"XC1"); }), "Address out of range 1..254 in MAP::InsertNew");
    EXPECT_EQ(InvalidArgument([&] { InsertNew(Plant(), 3, 2, L"XM1"); }), "Already present address in MAP::InsertNew");
    EXPECT_EQ(InvalidArgument([&] { GetPresent(Plant(), 3, 9); }), "Not present address in MAP::GetPresent");
    EXPECT_EQ(InvalidArgument([&] { GetPresent(Plant(), 4, 1); }), "Not present address in MAP::GetPresent");
    // The refused insert of XM1 left the instrument at 3/2 as it was.
    EXPECT_EQ(GetPresent(Plant(), 3, 2).NodeInsMB().Code(), L"XC1L");

    EXPECT_FALSE(EraseSubIfPresent(Plant(), 4, 2));
    EXPECT_FALSE(EraseSubIfPresent(Plant(), 3, 9));
    // The plant's two instruments and 3/2: the failed erasures removed nothing.
    EXPECT_EQ(SubNodesSize(Plant()), 3);
    EXPECT_TRUE(EraseSubIfPresent(Plant(), 3, 2));
    EXPECT_EQ(SubNodesSize(Plant()), 2);
}

TEST_F(NetAddressLists, RangesOutsideTheListAreRefused) {
    // With five entries a range must satisfy 0 <= first <= second <= 5. The four refused ranges
    // each break one part of this.
    const std::string refused = "Incorrect range in DV::ActiveNetRange(const InstrNet& iN,DV::nmlr_t range)";
    EXPECT_EQ(FailedAssertion([&] { ActiveNetRange(Plant(), {-1, 2}); }), refused);
    EXPECT_EQ(FailedAssertion([&] { ActiveNetRange(Plant(), {3, 2}); }), refused);
    EXPECT_EQ(FailedAssertion([&] { ActiveNetRange(Plant(), {0, 6}); }), refused);  // the end passes the 5 entries
    EXPECT_EQ(FailedAssertion([&] { ActiveNetRange(Plant(), {5, 1000}); }), refused);
    // An empty range is accepted, even at the very end of the list.
    EXPECT_EQ(ActiveNetRange(Plant(), {5, 5}), (nmlr_t{5, 5}));
    EXPECT_EQ(ActiveNetRange(Plant(), {0, 5}), (nmlr_t{0, 5}));  // everything active: unchanged
    EXPECT_EQ(ActiveNetRange(Plant(), {2, 2}), (nmlr_t{2, 2}));
}

// The status view's printing: page p of m lines asks for the active entries
// ((p-1)m, pm) and draws the active entries of the range it gets back.
TEST_F(NetAddressLists, EveryActiveEntryIsPrintedOnExactlyOnePage) {
    // Entries: 3, 7, 7/1, 7/5, 9; inactive: 3 and 7/5.
    Edit(Plant().GetPresent(3), [](NodeOpt& o) { o.act_ = false; });
    Edit(GetPresent(Plant(), 7, 5), [](MBNdOpt& o) { o.act_ = false; });
    // With 12 and 14 added the list has seven entries, four of them active: 7, 7/1, 9 and 14.
    Plant().InsertNew(12, Node(L"KC10"));
    Edit(Plant().GetPresent(12), [](NodeOpt& o) { o.act_ = false; });
    Plant().InsertNew(14, Node(L"KC10"));

    const std::vector<NetAddSad> list = NetAddSadList(Plant());
    std::vector<NetAddSad> active;
    for (const auto& e : list) {
        if (IsActive(Plant(), e)) active.push_back(e);
    }
    // IsActive and the count must agree, or the page arithmetic below would rest on a wrong total.
    ASSERT_EQ(active.size(), ActiveNetAndSubSize(Plant()));
    const int activeCount = static_cast<int>(active.size());
    for (int lines = 1; lines <= 8; ++lines) {  // 8 puts every entry on one page
        SCOPED_TRACE(lines);
        // Rounded up: with 3 lines, (4 + 2) / 3 gives 2 pages, the first asking for (0, 3) and the
        // second for (3, 4).
        const int pages = (activeCount + lines - 1) / lines;
        std::vector<NetAddSad> printed;
        for (int page = 1; page <= pages; ++page) {
            // The last page ends at the last active entry, as the view asks for it.
            const nmlr_t range = ActiveNetRange(Plant(), {(page - 1) * lines, std::min(page * lines, activeCount)});
            // Stops the test before list[i] could be read past its end.
            ASSERT_LE(range.second, static_cast<int>(list.size()));
            int onPage = 0;
            for (int i = range.first; i < range.second; ++i) {
                if (IsActive(Plant(), list[i])) printed.push_back(list[i]), ++onPage;
            }
            // Pages are full except perhaps the last, which takes the remainder: 4 - 3 = 1 with
            // three lines.
            EXPECT_EQ(onPage, page < pages ? lines : static_cast<int>(active.size()) - (pages - 1) * lines);
        }
        // Equality with the active list rules out an entry lost, repeated or out of order across
        // the pages.
        EXPECT_EQ(printed, active);
    }
}

}  // namespace
