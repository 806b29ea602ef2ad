/*
 * Checks the network as a map of nodes kept in address order: stepping to the neighbours of an
 * address, walking the whole map, inserting, erasing and linking nodes. Every case fills the
 * fixture's own network through Hold, except the empty one, and then compares addresses, sizes or
 * the text of the exception. Nodes are made by catalogue code, so the demo catalogue is loaded
 * before each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "network/InstrNet.h"
#include "tests/network/NetworkTesting.h"
#include "tests/support/DemoPlant.h"

using namespace Dravenco;
using Testing::Edit;
using Testing::InvalidArgument;

namespace {

class AddressWalk : public testing::Test {
protected:
    void SetUp() override { Testing::LoadDemoCatalogue(); }

    // A network of KC10 nodes at the given addresses.
    template <typename... A>
    void Hold(A... addresses) {
        (net_.InsertNew(addresses, Node(L"KC10")), ...);
    }

    InstrNet net_;
};

TEST_F(AddressWalk, StepsBetweenTheAddressesInOrder) {
    Hold(9, 3, 7);
    EXPECT_EQ(first(net_), 3);
    EXPECT_EQ(last(net_), 9);
    struct Step {
        int from, prev, next;
    };
    // At the ends a step stays where it is: 3 is its own previous address and 9 its own next.
    for (const Step s : {Step{3, 3, 7}, Step{7, 3, 9}, Step{9, 7, 9}}) {
        EXPECT_EQ(prev(net_, s.from), s.prev) << s.from;
        EXPECT_EQ(next(net_, s.from), s.next) << s.from;
    }
    // An absent address steps back to the last, and cannot step forward.
    EXPECT_EQ(prev(net_, 5), 9);
    EXPECT_EQ(InvalidArgument([&] { next(net_, 5); }), "Not present address in DV::GetPresent");
    EXPECT_EQ(InvalidArgument([&] { GetPresent(net_, 5); }), "Not present address in DV::GetPresent");
    EXPECT_EQ(GetPresent(net_, 7)->first, 7);
    // The free function gives the map's entry, the member the node itself; both must lead to the
    // same object.
    EXPECT_EQ(&GetPresent(net_, 7)->second, &net_.GetPresent(7));
}

TEST_F(AddressWalk, AnEmptyNetworkHasNoStepsToTake) {
    EXPECT_EQ(net_.begin(), net_.end());
    EXPECT_EQ(net_.next(net_.end()), net_.end());
    // The plus turns each lambda into a plain function pointer, so that the list has one element
    // type.
    for (auto step : {+[](const InstrNet& n) { return first(n); }, +[](const InstrNet& n) { return last(n); },
                      +[](const InstrNet& n) { return prev(n, 4); }}) {
        EXPECT_EQ(InvalidArgument([&] { step(net_); }), "Not present address in DV::GetPresent");
    }
}

TEST_F(AddressWalk, TheWalkWrapsRoundAndSurvivesErasingBehindIt) {
    Hold(3, 7, 9);
    EXPECT_EQ(net_.next(net_.end()), net_.begin());
    std::vector<int> seen;
    for (auto* p = net_.begin(); p != net_.end();) {
        const int address = p->first;
        seen.push_back(address);
        // The step is taken before the erasure, so when 7 goes p already stands at 9 and must stay
        // usable.
        p = net_.next(p);
        if (address == 7) net_.ErasePresent(address);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 7, 9}));
    EXPECT_EQ(net_.size(), 2u);
    EXPECT_EQ(net_.next(GetPresent(net_, 9)), net_.end());
}

TEST_F(AddressWalk, InsertionAndErasureRefuseBadAddressesAndChangeNothing) {
    Hold(3);
    // The name marks this node: a refused insertion that had replaced it all the same would lose
    // the name and the code KC10.
    Edit(net_.GetPresent(3), [](NodeOpt& o) { o.nm_ = L"first"; });

    EXPECT_EQ(InvalidArgument([&] { net_.InsertNew(0, Node(L"KC10")); }), "Null address in MAP::InsertNew");
    EXPECT_EQ(InvalidArgument([&] { net_.InsertNew(3, Node(L"KC20")); }), "Already present address in MAP::InsertNew");
    EXPECT_EQ(InvalidArgument([&] { net_.ErasePresent(4); }), "Not present address in MAP::ErasePresent");
    EXPECT_EQ(InvalidArgument([&] { net_.GetPresent(4); }), "Not present address in MAP::GetPresent");
    EXPECT_EQ(net_.size(), 1u);
    EXPECT_EQ(net_.GetPresent(3).NOpt().nm_.Ref(), L"first");
    EXPECT_EQ(net_.GetPresent(3).NodeInstr().Code(), L"KC10");

    EXPECT_FALSE(net_.EraseIfPresent(4));
    EXPECT_TRUE(net_.EraseIfPresent(3));
    EXPECT_FALSE(net_.IsPresent(3));
    // The empty map still refuses 0 first.
    EXPECT_EQ(InvalidArgument([&] { net_.InsertNew(0, Node(L"KC10")); }), "Null address in MAP::InsertNew");
}

TEST_F(AddressWalk, ActiveSizeCountsTheActiveNodes) {
    Hold(1, 2, 3);
    Edit(net_.GetPresent(2), [](NodeOpt& o) { o.act_ = false; });
    EXPECT_EQ(net_.ActiveSize(), 2);
    EXPECT_EQ(net_.size(), 3u);
}

TEST_F(AddressWalk, RelativeFollowsTheDisplayOptionLink) {
    Hold(5, 6);
    EXPECT_TRUE(Relative(net_, 4, 4));  // absent, but the same node
    EXPECT_FALSE(Relative(net_, 4, 6));
    EXPECT_FALSE(Relative(net_, 5, 6));
    // The link works one way: set on 5 it relates 5 to 6, not 6 to 5.
    Edit(net_.GetPresent(5), [](NodeOpt& o) { o.cpyAdvFrm_ = 6; });
    EXPECT_TRUE(Relative(net_, 5, 6));
    EXPECT_FALSE(Relative(net_, 6, 5));
}

}  // namespace
