#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "catalogue/MbpCodec.h"
#include "comm/HexRec.h"
#include "comm/HistoryFiles.h"
#include "core/Clock.h"
#include "core/HexBytes.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InsMBNet.h"
#include "network/InstrNetOpt.h"
#include "network/NodeHistory.h"
#include "tests/document/WindowLoop.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/RepeaterSim.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

// The plant polled here, all built from the demo catalogue:
//    3  KC10, answers
//    9  KM30, answers, then, once linked, falls silent for a readings transfer
//   12  KC20, answers, with the Modbus instruments
//         4  XC1, answers
//         9  XC1, whose slave refuses every address with an exception
//   20  KM30, never answers
//
// The simulated node memories are the model's own encoding of values made
// from a byte pattern; the Modbus slaves hold the registers listed below.

// A Modbus instrument's expected register (or bit) for each model position.
using Raw = std::vector<int>;

const char* const evaporatorTables = R"({"input_registers": {"0": [215, 65516, 873, 12, 1400, 35, 2200, 0, 258, 4500]},
    "holding_registers": {"100": [65531, 20, 85, 480, 1800, 30, 4]},
    "coils": {"0": [1, 0]}, "discrete_inputs": {"0": [0, 1]}})";
// Model order: ten input registers, seven holding registers, two coils, two discrete inputs.
const Raw evaporatorRaw{215, 65516, 873, 12, 1400, 35, 2200, 0, 258, 4500, 65531, 20, 85, 480, 1800, 30, 4, 1, 0, 0, 1};

// The register or bit that a Modbus value stands for.
int RawOf(const MbpPure& par, const boost::any& value) {
    if (par.IsBit()) return static_cast<int>(par.MRTPure().ToDouble(value));
    const VUC bytes = ToVUC(InsMBPars{&par}, InsMBParValues{value});
    return bytes.size() == 2 ? bytes[0] * 256 + bytes[1] : -1;
}

class Polling : public Testing::TempFolderTest {
protected:
    Polling() : doc_(Utf8ToWide((folder_ / "plant.dvid").string())) { Testing::LoadDemoCatalogue(); }
    ~Polling() override { doc_.Close(); }

    // The nodes' memories and slaves as the simulator's configuration.
    std::string SimConfig() {
        auto memory = [this](const std::wstring& code, int seed) {
            const InstrPars pars = GetInstr(code).GetIP();
            readings_[seed] = Testing::NodeBytes(JustRead(pars), seed);
            settings_[seed] = Testing::NodeBytes(JustSet(pars), seed + 1);
            return R"({"readings": ")" + BytesToHex(readings_[seed]) + R"(", "settings": ")" + BytesToHex(settings_[seed]) + "\"";
        };
        return R"({"answer_delay_ms": 5, "nodes": {)"
               R"("3": )" + memory(L"KC10", 3) + "}, " +
               R"("9": )" + memory(L"KM30", 9) + "}, " +
               R"("12": )" + memory(L"KC20", 12) + R"(, "modbus_slaves": {"4": )" + evaporatorTables +
               R"(, "9": {}}}}})";
    }

    void BuildPlant(InstrNet& net) {
        auto node = [&](int add, const std::wstring& code, int32_t lostLinkDelay, int readings, int history) {
            Node n(code);
            NodeOpt o = n.NOpt();
            Testing::PollEvery(o, readings, history);
            o.lostLinkDelay_ = lostLinkDelay;
            n.NOpt(o);
            net.InsertNew(add, n);
            return &net.GetPresent(add);
        };
        // A Modbus visit costs seconds: these are read until they deliver, then left alone.
        auto sub = [&](Node* n, int sad, const std::wstring& code) {
            MBNd m(code);
            MBNdOpt o = m.NOpt();
            Testing::PollEvery(o, 3600, 3600);
            // The repeater's wait for a slave's answer, and so ours: one try of 256 ms.
            o.ntwOpt_.retries_ = 0;
            o.ntwOpt_.mbTmout_ = 1;
            m.NOpt(o);
            n->SubMBNet().InsertNew(sad, m);
        };
        node(3, L"KC10", 3600, 1, 5);
        node(9, L"KM30", 0, 1, 3600);
        Node* room = node(12, L"KC20", 3600, 1, 3600);
        sub(room, 4, L"XC1");
        sub(room, 9, L"XC1");
        MBNdOpt refused = room->SubMBNet().GetPresent(9).NOpt();
        refused.xr_ = false;  // one visit is enough to see it refused
        refused.gr_ = false;
        refused.yt_ = false;
        refused.ht_ = false;
        room->SubMBNet().GetPresent(9).NOpt(refused);
        // One try per period, so that the silent node leaves the line to the others.
        Node* silent = node(20, L"KM30", 2, 6, 3600);
        NodeOpt o = silent->NOpt();
        o.yr_ = false;
        o.gr_ = false;
        o.hr_ = false;
        o.xt_ = false;
        silent->NOpt(o);
    }

    DviDocIStd& IStd() { return doc_.IStd(); }
    InstrNetOpt& Net() { return *IStd().PINO(); }
    Node& NodeAt(int add) { return Net().NCPIN().GetPresent(add); }
    MBNd& SubAt(int add, int sad) { return NodeAt(add).SubMBNet().GetPresent(sad); }
    int Link(int add, int sad = 0) {
        std::lock_guard lock(Net().NetLock());
        return sad ? static_cast<int>(SubAt(add, sad).NSt().link_) : static_cast<int>(NodeAt(add).NSt().link_);
    }
    int Count(int adS, DocSignal signal) {
        std::lock_guard lock(signalsLock_);
        return signals_[{adS, signal}];
    }

    std::map<int, VUC> readings_, settings_;
    std::mutex signalsLock_;
    std::map<std::pair<int, DocSignal>, int> signals_;
    std::atomic<bool> offThread_{false};
    std::vector<int> node9Links_;
    Testing::WindowLoop window_;
    HeadlessDoc doc_;
};

TEST_F(Polling, EveryInstrumentIsPolledAndItsLinkFollowsTheLine) {
    Testing::RepeaterSim sim(SimConfig());
    sim.UseAsSerialPort();
    const time_t start = Now();
    doc_.Open();
    const auto window = std::this_thread::get_id();
    boost::signals2::scoped_connection connection = IStd().Connect({[&](int adS, DocSignal s) {
        if (std::this_thread::get_id() != window) offThread_ = true;
        if (s == dsRedraw) return;
        {
            std::lock_guard lock(signalsLock_);
            ++signals_[{adS, s}];
        }
        if (adS == 9) node9Links_.push_back(Link(9));
    }}).conn_;
    ModifyNet(doc_.GetPIStd(), [&] { BuildPlant(Net().NCPIN()); });

    // Polling off: the action queue is served all the same, and the line stays quiet.
    std::atomic<int> served{0};
    Net().QueuePush({[&] { ++served; }});
    ASSERT_TRUE(window_.RunUntil(IStd(), [&] { return served == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(sim.Received().empty());

    RxEn(Net(), true);
    const auto links = [&] {
        return "links 3: " + std::to_string(Link(3)) + ", 9: " + std::to_string(Link(9)) + ", 12: " +
               std::to_string(Link(12)) + ", 12/4: " + std::to_string(Link(12, 4)) + ", 20: " +
               std::to_string(Link(20)) + "\n" + WideToUtf8(temp_.ErrorLog());
    };
    // The bounds hold for a checked build on a small, busy machine (a fast one
    // meets them in a fraction) and together stay inside the case's time-out.
    // Node 9's silence starts once it is linked, whenever the line gets there: the
    // three tries of a readings record twice over, so that at least one readings
    // transfer fails whole.
    ASSERT_TRUE(window_.RunUntil(IStd(), [&] { return Link(9) == Node::yes_link; }, std::chrono::seconds(60)))
        << links();
    sim.Arm(R"({"fault": "silence", "node": 9, "type": "84", "times": 6})");
    const auto node9LostAndBack = [&] {
        const auto lost = std::find(node9Links_.begin(), node9Links_.end(), Node::lost_link);
        return lost != node9Links_.end() && std::find(lost, node9Links_.end(), Node::yes_link) != node9Links_.end();
    };
    const int evaporator = AdSFromAddSad(12, 4), refused = AdSFromAddSad(12, 9);
    ASSERT_TRUE(window_.RunUntil(IStd(), [&] {
        return Link(3) == Node::yes_link && Link(12) == Node::yes_link && Link(12, 4) == MBNd::m_yes_link && Count(3, dsRgOk) >= 2 && Count(3, dsRhOk) >= 1 &&
               Count(evaporator, dsMbRgOk) >= 1 && Count(evaporator, dsMbRhOk) >= 1 && Link(20) == Node::no_link &&
               node9LostAndBack();
    }, std::chrono::seconds(200))) << links();
    EXPECT_FALSE(offThread_) << "signals are delivered on the window thread only";

    // The latest values are what the instruments hold.
    for (int add : {3, 9, 12}) {
        SCOPED_TRACE(add);
        std::lock_guard lock(Net().NetLock());
        const Node& n = NodeAt(add);
        const InstrPars pars = n.NodeInstr().GetIP();
        ASSERT_TRUE(n.IsValidRead() && n.IsValidSet());
        EXPECT_EQ(ToVUC(JustRead(pars), JustRead(pars, n.Latest())), readings_[add]);
        EXPECT_EQ(ToVUC(JustSet(pars), JustSet(pars, n.Latest())), settings_[add]);
    }
    {
        std::lock_guard lock(Net().NetLock());
        const MBNd& m = SubAt(12, 4);
        const InsMBPars pars = m.NodeInsMB().GetIP();
        ASSERT_TRUE(m.IsValidRead() && m.IsValidSet());
        Raw got;
        for (size_t i = 0; i < pars.size(); ++i) got.push_back(RawOf(*pars[i], m.Latest()[i]));
        EXPECT_EQ(got, evaporatorRaw);
    }

    // Node 9 fell silent once: its link broke (with no grace delay, lost at once) and came back.
    {
        const auto lost = std::find(node9Links_.begin(), node9Links_.end(), Node::lost_link);
        ASSERT_NE(lost, node9Links_.end());
        EXPECT_EQ(node9Links_.front(), Node::yes_link);
        EXPECT_NE(std::find(lost, node9Links_.end(), Node::yes_link), node9Links_.end());
    }
    // The silent node: not yet linked, then given up after its delay of 2 s.
    EXPECT_GE(Count(20, dsRxKo), 2);
    EXPECT_EQ(Count(20, dsRxOk), 0);

    // The refusing slave: its exception ends the visit with the leaving record,
    // and the others are polled all the same.
    EXPECT_EQ(Link(12, 9), MBNd::m_not_yet);
    EXPECT_EQ(Count(refused, dsMbRhKo), 1);
    {
        const std::vector<std::string> received = sim.Received();
        int refusedRequests = 0;
        for (size_t i = 0; i < received.size(); ++i) {
            const IntelHex::HexRec record = IntelHex::ParseHexRecText(received[i]);
            if (record.Type() != 0x96 || record.Data().empty() || record.Data()[0] != 9) continue;
            ++refusedRequests;
            ASSERT_LT(i + 1, received.size());
            const IntelHex::HexRec next = IntelHex::ParseHexRecText(received[i + 1]);
            EXPECT_EQ(next.Type(), 0x95) << received[i + 1];
        }
        EXPECT_GE(refusedRequests, 1);
    }

    // The history files hold whole lines that the readers load back.
    RxEn(Net(), false);
    ModifyNet(doc_.GetPIStd(), [] {});  // waits for the pending completions
    const time_t end = Now() + 1;
    auto expectHistory = [&](const std::wstring& name, const LogSeries& series, const std::vector<double>& latest,
                              size_t lines) {
        SCOPED_TRACE(WideToUtf8(name));
        std::ifstream file(HistoryFilePath(Utf8ToWide(folder_.string()), name), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        ASSERT_GE(series.times.size(), lines);
        ASSERT_EQ(series.values.size(), latest.size());
        for (size_t p = 0; p < latest.size(); ++p)
            for (double v : series.values[p]) EXPECT_EQ(v, latest[p]) << "parameter " << p;
    };
    {
        const Node& n = NodeAt(3);
        const InstrPars readable = JustRead(n.NodeInstr().GetIP());
        std::vector<double> latest;
        const InstrParValues values = JustRead(n.NodeInstr().GetIP(), n.Latest());
        for (size_t i = 0; i < readable.size(); ++i) latest.push_back(readable[i]->RTTPure().ToDouble(values[i]));
        expectHistory(MasterLogName(3), LoadMasterLog(n, 3, start - 1, end, DocFolder(IStd()), true), latest, 2);
    }
    {
        const MBNd& m = SubAt(12, 4);
        const InsMBPars readable = JustRead(m.NodeInsMB().GetIP());
        std::vector<double> latest;
        const InsMBParValues values = JustRead(m.NodeInsMB().GetIP(), m.Latest());
        for (size_t i = 0; i < readable.size(); ++i) latest.push_back(readable[i]->MRTPure().ToDouble(values[i]));
        expectHistory(MBMasterLogName(12, 4), LoadMBMasterLog(m, 12, 4, start - 1, end, DocFolder(IStd()), true),
                      latest, 1);
    }
}

}  // namespace
}  // namespace Dravenco
