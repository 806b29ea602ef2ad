/*
 * Runs the periodic broadcast step against a simulated repeater and checks the exact records that
 * reach the line, the messages given to the sink and the slots' next times. The fixture's
 * constructor builds the catalogue, the simulated nodes, the network and two broadcast slots, and
 * enables polling, so the test starts with nothing read yet. The test broadcasts once, walks the
 * network with RxNext until it returns false, makes the slots due again and broadcasts a second
 * time, because the record sent differs once the first loop is complete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "comm/HexRec.h"
#include "core/HexBytes.h"
#include "network/Broadcasts.h"
#include "network/InstrNetOpt.h"
#include "network/RxNext.h"
#include "tests/network/AlarmTesting.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/RepeaterSim.h"
#include "tests/support/LogCapture.h"

namespace Dravenco {
namespace {

// The node number is added to 0x1800 to form the record's address, so node 5 gives 0x1805 and node
// 40 gives 0x1828.
std::string Record(int node, int type, const VUC& data) {
    return IntelHex::HexRec(static_cast<int>(data.size()), 0x1800 + node, type, data).Text();
}

// Node 5 broadcasts; 11 listens to it and answers on the line; 12 listens but
// its link is lost. The broadcast slots name 5 and 40, which is in neither the
// network nor the plant.
class Broadcasts : public testing::Test {
protected:
    Broadcasts() {
        Testing::LoadDemoCatalogue();
        // Capture starts only after the catalogue is loaded, so nothing logged by the loading can
        // satisfy the checks on the error log.
        logs_.emplace();
        const InstrPars pars = GetInstr(L"KC10").GetIP();
        // One zero byte for each byte that the readings take in the catalogue, so the simulated
        // memory keeps the right size if KC10's parameters change.
        const std::string zeros = BytesToHex(VUC(Size(JustRead(pars))));
        sim_ = std::make_unique<Testing::RepeaterSim>(R"({"answer_delay_ms": 5, "nodes": {"5": {"readings": ")" +
                                                      zeros + R"(", "settings": ""}, "11": {"readings": ")" + zeros +
                                                      R"(", "settings": ""}}})");
        sim_->UseAsSerialPort();
        for (int add : {5, 11, 12}) {
            Node n(L"KC10");
            Testing::Give(n, [add](const InstrParPure& par) -> std::wstring {
                // Nodes 11 and 12 name 5 as their originating address, which makes them its
                // listeners; 5 itself names 0.
                if (par.IsOriginatingAddress()) return add == 5 ? L"0" : L"5";
                return par.IsLiquidRequired() ? L"1" : L"";
            });
            NodeOpt o = n.NOpt();
            o.xr_ = add == 11, o.xs_ = 600;
            o.yr_ = false, o.gr_ = false, o.hr_ = false;
            o.xt_ = false, o.yt_ = false, o.gt_ = false, o.ht_ = false;
            n.NOpt(o);
            Net().NCPIN().InsertNew(add, n);
        }
        Net().NCPIN().GetPresent(12).NStRef().link_ = Node::lost_link;
        NetOpt o = Net().NetO();
        o.periodicBroadcastEn_[0] = true, o.periodicBroadcastAddr_[0] = 5;
        o.periodicBroadcastEn_[1] = true, o.periodicBroadcastAddr_[1] = 40;
        Net().NetO(o);
        RxEn(Net(), true);
    }

    InstrNetOpt& Net() { return *doc_.PINO(); }
    // Zeroes the next time of each slot, so that both are due at once without waiting for their
    // interval.
    void AskAgain() {
        NetSt s = Net().NetS();
        for (auto& next : s.nextBroadcast_) next = 0;
        Net().NetS(s);
    }
    std::vector<std::wstring> Messages() {
        std::vector<std::wstring> texts;
        // Keeps the broadcast messages and cuts off what precedes " nr. ". A text with "pressure"
        // but without " nr. " would make substr throw.
        for (const auto& text : sink_.TextsOf(SerComm::atMsg))
            if (text.find(L"pressure") != std::wstring::npos) texts.push_back(text.substr(text.find(L" nr. ")));
        return texts;
    }

    std::optional<Testing::LogCapture> logs_;
    std::unique_ptr<Testing::RepeaterSim> sim_;
    Testing::FakeNetDoc doc_;
    Testing::RecordingSink sink_;
};

TEST_F(Broadcasts, PlainBeforeTheFirstWalkThenWithTheListenersDemands) {
    Broadcast(Net(), sink_.get());
    EXPECT_EQ(sim_->Received(), (std::vector<std::string>{Record(5, 0x8B, {}), Record(40, 0x8B, {})}));
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L" nr. 5 ...\n", L" nr. 5 completed ok.\n", L" nr. 40 ...\n",
                                                     L" nr. 40 completed ko.\n"}));
    // Not again within the slot's interval.
    sim_->ClearLog();
    Broadcast(Net(), sink_.get());
    EXPECT_TRUE(sim_->Received().empty());

    while (RxNext(Net(), doc_.Folder(), doc_.D2T(), nullptr)) {
    }
    ASSERT_TRUE(Net().FirstLoopComplete());
    AskAgain();
    sim_->ClearLog();
    sink_.Clear();
    Broadcast(Net(), sink_.get());
    // Only 5 is sent now, with data. Slot 40 puts no record on the line, yet still reports ko,
    // logs an error and gets a new next time, so it is not due again at once.
    EXPECT_EQ(sim_->Received(), (std::vector<std::string>{Record(5, 0x92, {1, 1, 0, 0, 0})}));
    EXPECT_EQ(Messages().back(), L" nr. 40 completed ko.\n");
    EXPECT_NE(logs_->Error().find("names instrument nr. 40, which is not in the network"), std::string::npos);
    EXPECT_NE(Net().NetS().nextBroadcast_[1].Ref(), 0);

    // The scheduler goes on polling.
    sim_->ClearLog();
    // The walk above ended with RxNext returning false; node 11 and the loop are reset to give it
    // work again.
    Net().NCPIN().GetPresent(11).NStRef().xn_ = 0;
    Net().InvalidateLoop();
    EXPECT_TRUE(RxNext(Net(), doc_.Folder(), doc_.D2T(), nullptr));
    ASSERT_FALSE(sim_->Received().empty());
    // The first nine characters of an Intel HEX record are the colon, length, address and type,
    // here for node 11 at 0x180B. Data and checksum are left out of the comparison.
    EXPECT_EQ(sim_->Received().front().substr(0, 9), Record(11, 0x84, {0, 0}).substr(0, 9));
}

}  // namespace
}  // namespace Dravenco
