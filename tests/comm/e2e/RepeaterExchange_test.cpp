/*
 * Tests the single exchanges with the micro and the repeater, one step below whole sequences:
 * block transfers, commands, mode changes and Modbus echoes. Start builds a simulated plant,
 * optionally with injected faults, and installs it as the serial port, so it has to come first in
 * a test. Received records show how often something was sent, which tells a retry from an
 * immediate failure. The sink's warnings and errors show which reason was reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "comm/BlockTransfers.h"
#include "comm/HexRec.h"
#include "comm/ModbusEcho.h"
#include "core/HexBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/RepeaterSim.h"

using namespace Dravenco;
using Testing::LogCapture;
using Testing::RecordingSink;
using Testing::RepeaterSim;
using Texts = std::vector<std::string>;

namespace {

// Both lists hold ten words, so 20 bytes, which do not fit into one block of 15.
const VUC readings = HexToBytes("00C8 00D2 0190 0041 0000 0034 0012 0F00 0102 0304");
const VUC settings = HexToBytes("00FA 0032 001E 0005 0258 0078 0064 0100 0302 0000");
// The holding registers 1, 9600, 0, 100, 5, 0 of slave 1 below node 3.
const VUC holding = HexToBytes("0001 2580 0000 0064 0005 0000");

// The echo wait of a Modbus request with the default repeater options: the repeater's
// (5 + 1) tries of 4 x 256 ms, to the nearest second, plus one.
const HexWait modbusWait{7, 32767, false, 3};

// Node 1 of the older network with 20 reading and 20 setting bytes; node 3 with a pymodbus
// slave 1 on its Modbus line; faults as a JSON list.
std::string Plant(const std::string& faults = "[]") {
    // Only nodes 1 and 3 exist, so requests to another node stay unanswered. The faults text is
    // inserted as it is and must be a complete JSON list.
    return R"({"answer_delay_ms": 10,
               "nodes": {
                 "1": {"settings": ")" + BytesToHex(settings) + R"(", "readings": ")" + BytesToHex(readings) + R"("},
                 "3": {"modbus_slaves": {"1": {"holding_registers": {"0": [1, 9600, 0, 100, 5, 0]}}}}},
               "faults": )" + faults + "}";
}

// The record types the simulator received, in order, as two hexadecimal digits.
Texts TypesReceived(const RepeaterSim& sim) {
    Texts types;
    // A record starts with a colon, two digits of length and four of address, so the type begins
    // at index 7. In ":02180184000F52" that gives "84".
    for (const auto& text : sim.Received()) types.push_back(text.substr(7, 2));
    return types;
}

class AgainstSimulator : public ::testing::Test {
protected:
    void Start(const std::string& faults = "[]") {
        // A further call would replace the simulator together with its log and its faults.
        sim_.emplace(Plant(faults));
        sim_->UseAsSerialPort();
    }
    std::wstring Errors() const {
        // Joins the error texts without separators. Tests that compare the whole string therefore
        // also notice an additional error.
        std::wstring all;
        for (const auto& text : sink_.TextsOf(SerComm::atErr)) all += text;
        return all;
    }

    // Declared first and so destroyed last, which means it is still there while the simulator and
    // the sink are taken down.
    LogCapture logs_;
    std::optional<RepeaterSim> sim_;
    RecordingSink sink_;
};

}  // namespace

TEST_F(AgainstSimulator, TwentyReadingBytesComeAsBlocksOfFifteenAndFive) {
    Start();
    // The size of the vector tells the function how many bytes to fetch, and 15 is the largest
    // block.
    VUC bytes(20);
    ASSERT_TRUE(MicroRxReadings(1, bytes, 15, sink_.get()));
    EXPECT_EQ(bytes, readings);
    // The data bytes are block index and length: 0 and 15, then 1 and 5. The final 52 is the
    // checksum: 02+18+01+84+00+0F is AE in hexadecimal, and AE+52 gives 100.
    EXPECT_EQ(sim_->Received(), (Texts{":02180184000F52", IntelHex::HexRec(2, 0x1801, 0x84, {1, 5}).Text()}));
}

TEST_F(AgainstSimulator, WrittenSettingsGoAsTwoBlocksAndTheEndAndReadBack) {
    Start();
    VUC written(20);
    // Counts from 0xA0 to 0xB3, so each byte is different and none equals the plant's initial
    // settings at its place.
    for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<unsigned char>(0xA0 + i);
    ASSERT_TRUE(MicroTxSettings(1, written, 15, sink_.get()));
    // 81 carries a block, here 15 and then 5 bytes, and 82 closes the transfer.
    EXPECT_EQ(TypesReceived(*sim_), (Texts{"81", "81", "82"}));
    VUC back(20);
    ASSERT_TRUE(MicroRxSettings(1, back, 15, nullptr));
    EXPECT_EQ(back, written);
}

TEST_F(AgainstSimulator, CommandAndPressureRecordsAreAnswered) {
    Start();
    EXPECT_TRUE(MicroTxCommand(1, 0x07, sink_.get()));
    EXPECT_TRUE(AskPressBroadcast(1, sink_.get()));
    EXPECT_TRUE(Micro_Bc_Press_Info(1, {0x92, 0x01, 0x02, 0x03, 0x04, 0x05}, sink_.get()));
    // One record per call, so each answer was accepted at the first try.
    EXPECT_EQ(TypesReceived(*sim_), (Texts{"91", "8B", "92"}));
}

TEST_F(AgainstSimulator, AbsentNodeIsSilentAndEveryStepFails) {
    Start();
    VUC bytes(5);
    EXPECT_FALSE(MicroRxReadings(9, bytes, 15, sink_.get()));
    // One warning for each of the three tries a reading block gets when nothing arrives.
    EXPECT_EQ(sink_.TextsOf(SerComm::atWarn), std::vector<std::wstring>(3, L" not received\n"));
    VUC out;
    // A Modbus request to the absent node reports the lack of an answer by its own code, distinct
    // from a damaged or refused echo.
    EXPECT_EQ(MBRxHldR(9, 1, 0, 6, out, nullptr, IntelHex::ShortHexWait), mbeNoAnswer);
    EXPECT_TRUE(sim_->Sent().empty());
}

TEST_F(AgainstSimulator, ModbusModeCarriesRequestsToTheSlave) {
    Start();
    ASSERT_TRUE(RptModeInit(3, sink_.get(), RptInitWait, RptInit()));
    // The retries, timeouts and flags of RptInit are the five data bytes 05 0F 04 00 03. Adding
    // the checksum 31 to the sum CF of the other bytes gives 100 in hexadecimal.
    EXPECT_EQ(sim_->Received(), Texts{":05180394050F04000331"});

    VUC out;
    // The wait must outlast the repeater's own tries towards the slave: 6 times 1024 ms is about 6
    // s, and one more second makes 7.
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out, sink_.get(), modbusWait), mbeOk);
    EXPECT_EQ(out, holding);

    // An address outside the slave's table: the slave's own exception answer.
    EXPECT_EQ(MBRxHldR(3, 1, 100, 1, out, sink_.get(), modbusWait), mbeSlaveException);
    EXPECT_EQ(Errors(), L" PDU error: exception, exception is illegal data address");
    // An exception replaces the register data in the output with the exception code alone, so a
    // caller must look at the result before reading registers from it.
    EXPECT_EQ(out, VUC{2});

    // Overwrites register 3, which held 100, with 42. The next request fetches the same register
    // to prove it.
    EXPECT_EQ(MBTxHldR1(3, 1, 3, {0x00, 0x2A}, out, sink_.get(), modbusWait), mbeOk);
    EXPECT_EQ(MBRxHldR(3, 1, 3, 1, out, sink_.get(), modbusWait), mbeOk);
    EXPECT_EQ(out, (VUC{0x00, 0x2A}));

    EXPECT_TRUE(RptModeExit(3, sink_.get(), RptExitWait));
    // Out of Modbus mode the repeater does not carry requests.
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out, nullptr, IntelHex::ShortHexWait), mbeNoAnswer);
}

TEST_F(AgainstSimulator, SilentSlaveGivesAnEmptyEchoThatIsRefused) {
    Start();
    MBNtwOpt quick;
    // With no retries and a lowered timeout the repeater gives up early, so its echo arrives
    // within the short wait used below.
    quick.retries_ = 0;
    quick.mbTmout_ = 1;
    ASSERT_TRUE(RptModeInit(3, nullptr, RptInitWait, RptInit(MBPrtOpt(), quick)));
    VUC out;
    // Slave 9 does not exist, but the repeater does and answers for it with an empty echo. The
    // result is therefore a bad frame and not a missing answer.
    EXPECT_EQ(MBRxHldR(3, 9, 0, 1, out, sink_.get(), HexWait{2, 32767, false, 3}), mbeBadFrame);
    EXPECT_EQ(Errors(), L" ADU error: too short ADU");
    EXPECT_TRUE(RptModeExit(3, nullptr, RptExitWait));
}

// Each fault the simulator injects, met by the program's documented answer.
TEST_F(AgainstSimulator, SilenceOnceIsOvercomeByTheNextTry) {
    // The count of 1 limits the fault to the first record of this type, so the repeat gets
    // through.
    Start(R"([{"fault": "silence", "node": 1, "type": "84", "times": 1}])");
    VUC bytes(20);
    EXPECT_TRUE(MicroRxReadings(1, bytes, 15, sink_.get()));
    EXPECT_EQ(bytes, readings);
    // Block 0 is asked for twice and block 1 once.
    EXPECT_EQ(TypesReceived(*sim_), (Texts{"84", "84", "84"}));
    EXPECT_EQ(sink_.TextsOf(SerComm::atWarn).front(), L" not received\n");
}

TEST_F(AgainstSimulator, ColonThenSilenceFailsWithoutRetry) {
    // Without a count the fault lasts, yet a single request is expected. A colon counts as a sign
    // of life, and after it an incomplete answer fails at once.
    Start(R"([{"fault": "colon_only", "node": 1, "type": "84"}])");
    VUC bytes(20);
    EXPECT_FALSE(MicroRxReadings(1, bytes, 15, sink_.get()));
    EXPECT_EQ(TypesReceived(*sim_), Texts{"84"});
    const auto details = sink_.TextsOf(SerComm::atDetail);
    EXPECT_NE(std::find(details.begin(), details.end(), L": ack ok!\n"), details.end());
}

TEST_F(AgainstSimulator, LateAnswersCountWithinTheWaitOnly) {
    // The first fault delays one answer by 0.4 s, which is still accepted. The second skips that
    // record and delays the following ones by 2.5 s, beyond the wait.
    Start(R"([{"fault": "late", "node": 1, "type": "91", "times": 1, "seconds": 0.4},
             {"fault": "late", "node": 1, "type": "91", "after": 1, "seconds": 2.5}])");
    EXPECT_TRUE(MicroTxCommand(1, 0x07, nullptr));
    EXPECT_FALSE(MicroTxCommand(1, 0x08, sink_.get()));
    // Both warnings belong to the second command, since the first had no sink. A command gets two
    // tries where a reading block gets three.
    EXPECT_EQ(sink_.TextsOf(SerComm::atWarn), std::vector<std::wstring>(2, L" not received\n"));
}

TEST_F(AgainstSimulator, GarbageBeforeTheColonIsSkipped) {
    Start(R"([{"fault": "garbage", "node": 1, "type": "84", "text": "?*#"}])");
    VUC bytes(20);
    EXPECT_TRUE(MicroRxReadings(1, bytes, 15, sink_.get()));
    EXPECT_EQ(bytes, readings);
    // One request per block: the stray characters before the colon cost no retry.
    EXPECT_EQ(TypesReceived(*sim_).size(), 2u);
}

TEST_F(AgainstSimulator, WrongParityFailsAnAnswerAndRetriesAnEcho) {
    // The same damage has two outcomes. An answer with data fails the reading at once, while a
    // damaged echo of a written block leads to another try.
    Start(R"([{"fault": "wrong_parity", "node": 1, "type": "84", "position": 3},
             {"fault": "wrong_parity", "node": 1, "type": "81", "times": 1}])");
    VUC bytes(20);
    EXPECT_FALSE(MicroRxReadings(1, bytes, 15, nullptr));
    EXPECT_EQ(TypesReceived(*sim_), Texts{"84"});

    sim_->ClearLog();
    EXPECT_TRUE(MicroTxSettings(1, VUC(3, 0x55), 15, sink_.get()));
    // Three bytes fit into one block, so the second 81 is the repeat of the first.
    EXPECT_EQ(TypesReceived(*sim_), (Texts{"81", "81", "82"}));
    EXPECT_NE(Errors().find(L" received by micro. Operation failed: retry nr. 1\n"), std::wstring::npos);
}

TEST_F(AgainstSimulator, WrongChecksumFailsTheAnswer) {
    Start(R"([{"fault": "wrong_checksum", "node": 1, "type": "83"}])");
    VUC bytes(5);
    EXPECT_FALSE(MicroRxSettings(1, bytes, 15, nullptr));
    // As with wrong parity, a received but damaged answer is not asked for again.
    EXPECT_EQ(TypesReceived(*sim_), Texts{"83"});
}

TEST_F(AgainstSimulator, WrongEchoIsRetried) {
    Start(R"([{"fault": "wrong_echo", "node": 1, "type": "91", "times": 1}])");
    EXPECT_TRUE(MicroTxCommand(1, 0x07, sink_.get()));
    const std::string sent = IntelHex::HexRec(1, 0x1801, 0x91, {0x07}).Text();
    // The simulator falsifies the echo by inverting the data byte, 0x07 to 0xF8, while the record
    // stays well formed. Only comparing it with what was sent reveals the difference.
    const std::string echoed = IntelHex::HexRec(1, 0x1801, 0x91, {0xF8}).Text();
    EXPECT_EQ(Errors(), L" " + std::wstring(sent.begin(), sent.end()) + L" wanted by PC " +
                            std::wstring(echoed.begin(), echoed.end()) +
                            L" received by micro. Operation failed: retry nr. 1\n");
    EXPECT_EQ(TypesReceived(*sim_), (Texts{"91", "91"}));
}

TEST_F(AgainstSimulator, WrongTypeFailsTheRepeaterModeAndTheEcho) {
    // Each fault strikes once, so the same call made again succeeds. The repetition comes from the
    // test, because neither function retries on a wrong type.
    Start(R"([{"fault": "wrong_type", "node": 3, "type": "94", "times": 1},
             {"fault": "wrong_type", "node": 3, "type": "96", "times": 1}])");
    EXPECT_FALSE(RptModeInit(3, sink_.get(), RptInitWait, RptInit()));
    EXPECT_EQ(Errors(), L" wrong hex type, not a modbus repeater init\n");
    ASSERT_TRUE(RptModeInit(3, nullptr, RptInitWait, RptInit()));
    VUC out;
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out, nullptr, modbusWait), mbeWrongType);
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out, nullptr, modbusWait), mbeOk);
    EXPECT_TRUE(RptModeExit(3, nullptr, RptExitWait));
}

TEST_F(AgainstSimulator, WrongBlockIndexFailsTheBlockAndWrongSlaveTheEcho) {
    // The first fault spares block 0 and hits block 1, so the transfer fails halfway.
    Start(R"([{"fault": "wrong_block_index", "node": 1, "type": "84", "after": 1, "times": 1},
             {"fault": "wrong_block_index", "node": 3, "type": "96", "times": 1}])");
    VUC bytes(20, 0xEE);
    EXPECT_FALSE(MicroRxReadings(1, bytes, 15, nullptr));
    // The first block is already stored when the second fails. A caller cannot assume its buffer
    // is unchanged after a false result.
    EXPECT_EQ(VUC(bytes.begin(), bytes.begin() + 15), VUC(readings.begin(), readings.begin() + 15));
    EXPECT_EQ(TypesReceived(*sim_), (Texts{"84", "84"}));

    ASSERT_TRUE(RptModeInit(3, nullptr, RptInitWait, RptInit()));
    VUC out;
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out, sink_.get(), modbusWait), mbeBadFrame);
    // In a type 96 record the slave address comes first in the data, where the other records carry
    // the block index, so the same fault appears as a wrong slave.
    EXPECT_EQ(Errors(), L" ADU error: ADU from wrong slave address");
    EXPECT_TRUE(RptModeExit(3, nullptr, RptExitWait));
}

TEST_F(AgainstSimulator, ExtraCharactersAfterTheAnswerAreLeftAlone) {
    Start(R"([{"fault": "extra_chars", "node": 1, "type": "84", "text": "0000"},
             {"fault": "extra_chars", "node": 1, "type": "91", "text": "7"}])");
    VUC bytes(20);
    EXPECT_TRUE(MicroRxReadings(1, bytes, 15, nullptr));
    EXPECT_EQ(bytes, readings);
    EXPECT_TRUE(MicroTxCommand(1, 0x07, nullptr));
    // The second command matters: the character left over from the first answer must not spoil the
    // reading of the next.
    EXPECT_TRUE(MicroTxCommand(1, 0x08, nullptr));
}

TEST_F(AgainstSimulator, AnswerAddressIsNotLookedAt) {
    Start(R"([{"fault": "wrong_address", "node": 1}, {"fault": "wrong_address", "node": 3}])");
    VUC bytes(20);
    EXPECT_TRUE(MicroRxReadings(1, bytes, 15, nullptr));
    EXPECT_EQ(bytes, readings);
    ASSERT_TRUE(RptModeInit(3, nullptr, RptInitWait, RptInit()));
    VUC out;
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out, nullptr, modbusWait), mbeOk);
    EXPECT_EQ(out, holding);
    EXPECT_TRUE(RptModeExit(3, nullptr, RptExitWait));
    // Proves that the fault was active: the address field behind colon and length says 1802 where
    // node 1 would give 1801.
    EXPECT_EQ(sim_->Sent().front().substr(3, 4), "1802");  // the answer to node 1
}
