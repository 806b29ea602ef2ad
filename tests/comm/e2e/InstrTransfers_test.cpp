/*
 * Runs the transfers of readings, settings and commands against a simulated repeater in place of
 * the serial port. A test describes the node in JSON, registers the simulator as the port, which
 * has to happen before the transfer is called, and then judges the return value, the values
 * decoded, the records the node received or the entries in the log sink. Parameters and values are
 * parallel lists matched by index, so their order also decides the layout of the bytes on the
 * line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "catalogue/InstrCommandPure.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HexRec.h"
#include "comm/InstrTransfers.h"
#include "core/TextConvert.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/RepeaterSim.h"

using namespace Dravenco;
using SerComm::atDetail;
using SerComm::atMsg;
using Testing::HandMadeInstrPar;

namespace {

const auto temper = std::make_shared<RTP<Temper>>();
const auto delay = std::make_shared<RTP<Delay3>>();
const auto charOne = std::make_shared<RTP<CharOne>>();
const auto flag = std::make_shared<RTP<bool>>();

// Ten temperatures and three flags: 21 bytes, two blocks of 15 and 6.
struct ReadingsModel {
    // Owns the parameters, while pars holds plain pointers to them, so pars must not outlive the
    // model. The objects stay in place when this vector grows, as only the unique_ptrs move.
    std::vector<std::unique_ptr<HandMadeInstrPar>> owned;
    InstrPars pars;
    ReadingsModel() {
        for (int i = 0; i < 10; ++i) owned.push_back(std::make_unique<HandMadeInstrPar>(temper, Testing::InstrParFlags{.read = true}));
        for (int i = 0; i < 3; ++i) owned.push_back(std::make_unique<HandMadeInstrPar>(flag, Testing::InstrParFlags{.read = true}));
        for (const auto& par : owned) pars.push_back(par.get());
    }
};

// 0.0 to 9.0 degrees, then the flags on, off, on.
constexpr const char* simulatedReadings = "0226 0230 023A 0244 024E 0258 0262 026C 0276 0280 05";

// The extra text is pasted in behind the nodes object and so has to begin with a comma. The
// settings start as 48 hex zeros, that is 24 bytes, just the size of the settings list sent below.
std::string NodeConfig(const std::string& extra = "") {
    return std::string(R"({"nodes": {"1": {"readings": ")") + simulatedReadings + R"(", "settings": ")" +
           std::string(2 * 24, '0') + R"("}})" + extra + "}";
}

// The record address is 0x1800 plus the node number, here fixed to node 1.
std::string Record(int type, const VUC& data) { return IntelHex::HexRec(static_cast<int>(data.size()), 0x1801, type, data).Text(); }

// Turns values of mixed types into doubles, flags into 1 and 0, so that one comparison covers them
// all. values needs at least as many entries as pars.
std::vector<double> Numbers(const InstrPars& pars, const std::vector<boost::any>& values) {
    std::vector<double> numbers;
    for (size_t i = 0; i < pars.size(); ++i) numbers.push_back(pars[i]->RTTPure().ToDouble(values[i]));
    return numbers;
}

// "\n" or nothing, the log time stamp, then the text.
void ExpectStamped(const Testing::RecordingSink::Entry& entry, SerComm::ActionType type, bool lineFirst,
                   const std::wstring& text) {
    EXPECT_EQ(entry.first, type);
    // The time varies and is matched by pattern; the text is escaped first, so that the dots in
    // "nr. 1 ..." match only dots.
    const std::regex stamped(std::string(lineFirst ? "\n" : "") + R"(\d+ \d\d:\d\d:\d\d \d\d/\d\d/\d\d)" +
                             std::regex_replace(WStrToStr(text), std::regex(R"([.^$|()\[\]*+?{}\\])"), R"(\$&)"));
    EXPECT_TRUE(std::regex_match(WStrToStr(entry.second), stamped)) << WStrToStr(entry.second);
}

TEST(OlderNetworkTransfers, ReadingsArriveInTwoBlocksAndDecode) {
    Testing::RepeaterSim sim(NodeConfig());
    sim.UseAsSerialPort();
    ReadingsModel model;
    std::vector<boost::any> values = NewValue(model.pars);
    Testing::RecordingSink sink;

    ASSERT_TRUE(RxInstrReadings(1, model.pars, values, sink.get()));
    // Temperatures travel as tenths of a degree raised by 550: 0x0226 = 550 is 0.0 and 0x0280 =
    // 640 is 9.0. The flags share the last byte from the lowest bit up, so 05 reads on, off, on.
    EXPECT_EQ(Numbers(model.pars, values), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 1}));
    // A request for readings carries the block index and the number of bytes wanted.
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{Record(0x84, {0, 15}), Record(0x84, {1, 6})}));
    ASSERT_GE(sink.Entries().size(), 2u);
    ExpectStamped(sink.Entries().front(), atDetail, true, L" Going to receive readings for instrument nr. 1 ...\n");
    // The closing entry for readings is an atMsg, on failure too, whereas settings and commands
    // close with atDetail.
    ExpectStamped(sink.Entries().back(), atMsg, false, L" Reading reception for instrument nr. 1 completed ok\n");
}

TEST(OlderNetworkTransfers, FailedReceptionLeavesTheValues) {
    // The second block comes back with a wrong index.
    Testing::RepeaterSim sim(NodeConfig(R"(, "faults": [{"fault": "wrong_block_index", "type": "84", "after": 1}])"));
    sim.UseAsSerialPort();
    ReadingsModel model;
    std::vector<boost::any> values = NewValue(model.pars);
    // A temperature the simulator does not send. The first block arrives intact and holds seven
    // whole temperatures, so decoding block by block would show up as changed values.
    for (size_t i = 0; i < 10; ++i) values[i] = Temper(-20.5);
    const std::vector<double> before = Numbers(model.pars, values);
    Testing::RecordingSink sink;

    EXPECT_FALSE(RxInstrReadings(1, model.pars, values, sink.get()));
    EXPECT_EQ(Numbers(model.pars, values), before);
    ExpectStamped(sink.Entries().back(), atMsg, false, L" Reading reception for instrument nr. 1 failed ko\n");
}

TEST(OlderNetworkTransfers, SettingsSentReadBackEqual) {
    Testing::RepeaterSim sim(NodeConfig());
    sim.UseAsSerialPort();
    // 5 temperatures, 2 delays, 6 bytes and 9 flags: 24 bytes.
    std::vector<std::unique_ptr<HandMadeInstrPar>> owned;
    InstrPars pars;
    std::vector<boost::any> values;
    // The comma expression adds a parameter and its value in one step, which keeps the two lists
    // the same length.
    for (int i = 0; i < 5; ++i) owned.push_back(std::make_unique<HandMadeInstrPar>(temper)), values.push_back(Temper(-3.5 + i));
    for (int i = 0; i < 2; ++i) owned.push_back(std::make_unique<HandMadeInstrPar>(delay)), values.push_back(Delay3(3600 * i + 90));
    for (int i = 0; i < 6; ++i) owned.push_back(std::make_unique<HandMadeInstrPar>(charOne)), values.push_back(CharOne(200 + i));
    for (int i = 0; i < 9; ++i) owned.push_back(std::make_unique<HandMadeInstrPar>(flag)), values.push_back(i % 3 == 0);
    for (const auto& par : owned) pars.push_back(par.get());
    // 5 * 2 bytes of temperatures, 2 * 3 of delays, 6 single bytes and 9 flags packed into 2 bytes
    // make 24. The split into 15 and 9 expected below rests on this.
    ASSERT_EQ(Size(pars), 24u);

    Testing::RecordingSink sent;
    ASSERT_TRUE(TxInstrSettings(1, pars, values, sent.get()));
    ExpectStamped(sent.Entries().front(), atDetail, true, L" Going to send settings for instrument nr. 1 ...\n");
    ExpectStamped(sent.Entries().back(), atDetail, false, L" Setting sending for instrument nr. 1 completed ok\n");

    std::vector<boost::any> back = NewValue(pars);
    Testing::RecordingSink received;
    ASSERT_TRUE(RxInstrSettings(1, pars, back, received.get()));
    // boost::any has no equality operator, so the packed bytes are compared instead.
    EXPECT_EQ(ToVUC(pars, back), ToVUC(pars, values));
    ExpectStamped(received.Entries().front(), atDetail, true, L" Going to receive settings for instrument nr. 1 ...\n");
    ExpectStamped(received.Entries().back(), atDetail, false, L" Setting reception for instrument nr. 1 completed ok\n");

    const VUC packed = ToVUC(pars, values);
    // A settings block carries its index in front of up to 15 data bytes. After the last block
    // comes one empty 0x82 record; the 0x83 requests that follow belong to reading back and again
    // hold index and byte count.
    VUC first{0}, second{1};
    first.insert(first.end(), packed.begin(), packed.begin() + 15);
    second.insert(second.end(), packed.begin() + 15, packed.end());
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{Record(0x81, first), Record(0x81, second), Record(0x82, {}),
                                                        Record(0x83, {0, 15}), Record(0x83, {1, 9})}));
}

// Reading an empty list succeeds without sending a record, but sending an empty list still emits
// the closing 0x82. A null sink is accepted in both directions.
TEST(OlderNetworkTransfers, EmptyListsAndNoSink) {
    Testing::RepeaterSim sim(NodeConfig());
    sim.UseAsSerialPort();
    std::vector<boost::any> none;
    EXPECT_TRUE(RxInstrReadings(1, {}, none, nullptr));
    EXPECT_TRUE(sim.Received().empty());
    EXPECT_TRUE(TxInstrSettings(1, {}, {}, nullptr));
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{Record(0x82, {})}));

    ReadingsModel model;
    std::vector<boost::any> values = NewValue(model.pars);
    EXPECT_TRUE(RxInstrReadings(1, model.pars, values, nullptr));
    EXPECT_EQ(Numbers(model.pars, values)[9], 9.0);
}

TEST(OlderNetworkTransfers, CommandReachesTheNode) {
    struct Defrost final : InstrCommandPure {
        std::wstring ShrText() const override { return L"dEF"; }
        std::wstring LngText() const override { return L"defrost"; }
        int Command() const override { return 7; }
    } defrost;
    Testing::RepeaterSim sim(NodeConfig());
    sim.UseAsSerialPort();
    Testing::RecordingSink sink;
    EXPECT_TRUE(TxInstrCommand(1, &defrost, sink.get()));
    // The value of Command() travels as the single data byte of a 0x91 record.
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{Record(0x91, {7})}));
    ExpectStamped(sink.Entries().front(), atDetail, true, L" Going to send command for instrument nr. 1 ...\n");
    ExpectStamped(sink.Entries().back(), atDetail, false, L" Command sending for instrument nr. 1 completed ok\n");

    // Node 2 is not on the line.
    sink.Clear();
    // A node that does not answer is reported by the return value and the log, not by an
    // exception.
    EXPECT_FALSE(TxInstrCommand(2, &defrost, sink.get()));
    ExpectStamped(sink.Entries().back(), atDetail, false, L" Command sending for instrument nr. 2 failed ko\n");
}

}  // namespace
