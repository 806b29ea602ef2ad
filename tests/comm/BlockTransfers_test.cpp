/*
 * Checks how byte vectors are cut into numbered blocks, sent to or asked from a node as hex
 * records, and put together again. Replies are queued on a scripted line before the call;
 * afterwards the tests compare the records written, the port openings and closings, and the texts
 * sent to the sink and the log. The functions under test are given no line: they work through the
 * shared port, and the scripted line records what passes. The number of tries differs by record
 * type, and the silent cases pin each number down.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "comm/BlockTransfers.h"
#include "comm/CommSet.h"
#include "comm/HexRec.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "tests/comm/NodeRecordText.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingSink.h"

using namespace Dravenco;
using IntelHex::HexRec;
using Testing::FakeSerialLine;
using Testing::LogCapture;
using Testing::ManualClock;
using Testing::NodeRecordText;
using Testing::RecordingSink;
using Texts = std::vector<std::string>;

namespace {

// Distinct neighbouring values make a lost or swapped byte visible: Counting(20, 0x40) runs from
// 0x40 to 0x53.
VUC Counting(std::size_t size, unsigned char first) {
    VUC bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// The vector is first filled with head, then the tail overwrites all but the first place:
// Joined(1, {9, 9}) gives {1, 9, 9}. The tests use it to put the block index before the data.
VUC Joined(unsigned char head, const VUC& tail) {
    VUC bytes(tail.size() + 1, head);
    std::copy(tail.begin(), tail.end(), bytes.begin() + 1);
    return bytes;
}

class Transfers : public ::testing::Test {
protected:
    LogCapture logs_;
    // Declared before line_, which is built from it; members are initialised in the order they are
    // declared.
    ManualClock clock_;
    FakeSerialLine line_{clock_};
    RecordingSink sink_;
};

}  // namespace

TEST_F(Transfers, TwentyReadingBytesComeAsBlocksOfFifteenAndFive) {
    // With a block size of 15, twenty bytes make block 0 of 15 bytes and block 1 of the 5 left
    // over.
    const VUC readings = Counting(20, 0x40);
    line_.QueueReply(NodeRecordText(1, 0x84, Joined(0, VUC(readings.begin(), readings.begin() + 15))), 30);
    line_.QueueReply(NodeRecordText(1, 0x84, Joined(1, VUC(readings.begin() + 15, readings.end()))), 30);
    VUC bytes(20);
    EXPECT_TRUE(MicroRxReadings(1, bytes, 15, sink_.get()));
    EXPECT_EQ(bytes, readings);
    // A request carries the block index and the byte count. In the first, 02+18+01+84+00+0F is AE,
    // so the checksum is 52; the second asks for 5 bytes only.
    EXPECT_EQ(line_.WrittenTexts(), (Texts{":02180184000F52", NodeRecordText(1, 0x84, {1, 5})}));
    // Both blocks travel in one session of the port.
    EXPECT_EQ(line_.Openings(), 1);
    EXPECT_EQ(line_.Closings(), 1);
    EXPECT_FALSE(SerComm::TheCommSetSimple().IsOpen());
}

TEST_F(Transfers, SettingsAreReadWithTheirOwnType) {
    line_.QueueReply(NodeRecordText(7, 0x83, {0, 0xAA, 0xBB, 0xCC}));
    VUC bytes(3);
    EXPECT_TRUE(MicroRxSettings(7, bytes, 15, nullptr));
    EXPECT_EQ(bytes, (VUC{0xAA, 0xBB, 0xCC}));
    // Three bytes are fewer than one block, so the request asks for 3, not 15, and uses type 0x83
    // where readings use 0x84.
    EXPECT_EQ(line_.WrittenTexts(), Texts{NodeRecordText(7, 0x83, {0, 3})});
}

TEST_F(Transfers, EmptyVectorIsReadWithoutARecord) {
    VUC bytes;
    EXPECT_TRUE(MicroRxReadings(1, bytes, 15, nullptr));
    // With nothing to fetch the result is success, not failure.
    EXPECT_TRUE(line_.RawWrites().empty());
}

// The second block's answer is refused: reception ends at once, keeping the first block.
TEST_F(Transfers, ARefusedBlockEndsTheReception) {
    const VUC first = Counting(15, 1);
    const std::pair<const char*, std::string> cases[] = {
        {"wrong block index", NodeRecordText(1, 0x84, Joined(2, VUC(5, 9)))},
        {"wrong type", NodeRecordText(1, 0x83, Joined(1, VUC(5, 9)))},
        {"too short", NodeRecordText(1, 0x84, Joined(1, VUC(4, 9)))},
        {"too long", NodeRecordText(1, 0x84, Joined(1, VUC(6, 9)))},
        {"bad checksum", NodeRecordText(1, 0x84, Joined(1, VUC(5, 9))).substr(0, 17) + "00"},
    };
    for (const auto& [name, second] : cases) {
        // Each case gets its own line, as the third reply stays unread and must not answer the
        // next case.
        ManualClock clock;
        FakeSerialLine line(clock);
        line.QueueReply(NodeRecordText(1, 0x84, Joined(0, first)));
        line.QueueReply(second);
        line.QueueReply(NodeRecordText(1, 0x84, Joined(1, VUC(5, 9))));  // a good answer that must not be asked for
        // The 0xEE filling shows which bytes were never stored: after a refusal the last five must
        // still hold it.
        VUC bytes(20, 0xEE);
        EXPECT_FALSE(MicroRxReadings(1, bytes, 15, nullptr)) << name;
        // One request per block; unlike silence, a refused answer isn't asked for again.
        EXPECT_EQ(line.RawWrites().size(), 2u) << name;
        EXPECT_EQ(VUC(bytes.begin(), bytes.begin() + 15), first) << name;
        EXPECT_EQ(VUC(bytes.begin() + 15, bytes.end()), VUC(5, 0xEE)) << name;
    }
}

TEST_F(Transfers, SilentNodeIsAskedThreeTimesPerBlock) {
    VUC bytes(20);
    EXPECT_FALSE(MicroRxReadings(4, bytes, 15, sink_.get()));
    // Block 1 is never asked for once block 0 has failed.
    EXPECT_EQ(line_.WrittenTexts(), Texts(3, NodeRecordText(4, 0x84, {0, 15})));
    EXPECT_EQ(sink_.TextsOf(SerComm::atWarn), std::vector<std::wstring>(3, L" not received\n"));
}

TEST_F(Transfers, TwentySettingBytesGoAsTwoBlocksAndTheEnd) {
    const VUC settings = Counting(20, 0x10);
    const Texts expected = {
        NodeRecordText(2, 0x81, Joined(0, VUC(settings.begin(), settings.begin() + 15))),
        NodeRecordText(2, 0x81, Joined(1, VUC(settings.begin() + 15, settings.end()))),
        NodeRecordText(2, 0x82, {}),
    };
    // The node confirms a record by sending the same text back, so the expected writes serve as
    // the replies too.
    for (const auto& text : expected) line_.QueueReply(text);
    EXPECT_TRUE(MicroTxSettings(2, settings, 15, sink_.get()));
    EXPECT_EQ(line_.WrittenTexts(), expected);
    // This is why 15 is the largest block size: the index takes the sixteenth data byte.
    EXPECT_EQ(HexRec(16, 0, 0x81, VUC(16)).Length(), 16);  // index and 15 bytes fill one record
}

TEST_F(Transfers, SettingsWriteStopsAtAFailedBlock) {
    EXPECT_FALSE(MicroTxSettings(2, Counting(20, 0x10), 15, nullptr));
    // Six tries of the first block, no end record.
    ASSERT_EQ(line_.WrittenTexts().size(), 6u);
    // Length 0x10, address 0x1802, type 0x81 and block index 00: the sixth write is still the
    // first block.
    EXPECT_EQ(line_.WrittenTexts()[5].substr(0, 11), ":1018028100");
}

TEST_F(Transfers, EndOfSettingsIsTriedNineTimes) {
    // An empty vector has no blocks, so the end record is the first and only one sent.
    EXPECT_FALSE(MicroTxSettings(2, {}, 15, nullptr));
    EXPECT_EQ(line_.WrittenTexts(), Texts(9, NodeRecordText(2, 0x82, {})));
}

TEST_F(Transfers, CommandAndPressureRecords) {
    line_.QueueReply(NodeRecordText(5, 0x91, {0x21}));
    EXPECT_TRUE(MicroTxCommand(5, 0x21, nullptr));
    EXPECT_FALSE(MicroTxCommand(5, 0x22, nullptr));  // twice unanswered

    line_.QueueReply(":00000001FF");  // any valid record will do
    EXPECT_TRUE(AskPressBroadcast(5, nullptr));
    EXPECT_FALSE(AskPressBroadcast(5, nullptr));  // one try only

    line_.QueueReply(":00000001FF");
    // The vector's first byte becomes the record type and the rest its data, so {0x92} alone below
    // gives a record without data.
    EXPECT_TRUE(Micro_Bc_Press_Info(5, {0x92, 1, 2, 3, 4, 5}, nullptr));
    EXPECT_FALSE(Micro_Bc_Press_Info(5, {0x92}, nullptr));

    EXPECT_EQ(line_.WrittenTexts(), (Texts{
                                        NodeRecordText(5, 0x91, {0x21}),
                                        NodeRecordText(5, 0x91, {0x22}),
                                        NodeRecordText(5, 0x91, {0x22}),
                                        ":0018058B58",
                                        ":0018058B58",
                                        NodeRecordText(5, 0x92, {1, 2, 3, 4, 5}),
                                        NodeRecordText(5, 0x92, {}),
                                    }));
}

TEST_F(Transfers, PressureInformationOutsideOneRecordIsRefusedBeforeOpening) {
    // Valid lengths are 1 to 17, a type byte and up to 16 data bytes. An empty vector has no type
    // byte and is refused with the same text as one too long.
    for (const VUC& v : {VUC{}, VUC(18, 1)}) {
        try {
            Micro_Bc_Press_Info(5, v, nullptr);
            ADD_FAILURE() << v.size();
        } catch (const std::range_error& e) {
            // The message is compared as well as the exception type, hence the try block instead
            // of EXPECT_THROW.
            EXPECT_STREQ(e.what(), "Too long vector in bool DV::Micro_Bc_Press_Info");
        }
    }
    line_.QueueReply(":00000001FF");
    EXPECT_TRUE(Micro_Bc_Press_Info(5, VUC(17, 0x92), nullptr));
    // Counts the accepted call alone, which shows that the two refused ones never reached the
    // port.
    EXPECT_EQ(line_.Openings(), 1);
}

TEST_F(Transfers, BlockSizeOutsideOneRecordIsRefusedBeforeOpening) {
    VUC bytes(20);
    // The limits are 1 and 15; a block of 16 plus its index would need 17 data bytes.
    for (int size : {0, -1, 16}) {
        EXPECT_THROW(MicroRxReadings(1, bytes, size, nullptr), std::runtime_error) << size;
        EXPECT_THROW(MicroTxSettings(1, bytes, size, nullptr), std::runtime_error) << size;
    }
    EXPECT_EQ(line_.Openings(), 0);
}

TEST_F(Transfers, EveryStepReportsAPortThatWouldNotOpen) {
    line_.failOpen = true;
    VUC bytes(4);
    // The arguments are valid, so that each step gets past its own checks and fails at the port.
    const std::function<bool()> steps[] = {
        [&] { return MicroRxReadings(1, bytes, 15, sink_.get()); },
        [&] { return MicroRxSettings(1, bytes, 15, sink_.get()); },
        [&] { return MicroTxSettings(1, bytes, 15, sink_.get()); },
        [&] { return MicroTxCommand(1, 3, sink_.get()); },
        [&] { return AskPressBroadcast(1, sink_.get()); },
        [&] { return Micro_Bc_Press_Info(1, {0x92, 1}, sink_.get()); },
    };
    for (const auto& step : steps) EXPECT_FALSE(step());
    // The stamp is taken after the steps ran, so it matches theirs only if it hasn't changed in
    // between.
    const std::wstring report = LogTimeStamp() + L" Impossible to open serial port.\n";
    // The closing text belongs here too: the session closes the port even when opening failed.
    const std::vector<std::wstring> oneStep = {
        L" Impossible to get a valid communication handle during channell opening! Trasmission aborted!\n",
        report,
        L" Handle closure run with an invalid handle: no action performed.\n",
    };
    std::vector<std::wstring> expected;
    for (std::size_t i = 0; i < std::size(steps); ++i) expected.insert(expected.end(), oneStep.begin(), oneStep.end());
    // The sink gets all eighteen texts; only the log folds the repeats together.
    EXPECT_EQ(sink_.TextsOf(SerComm::atErr), expected);
    // The same failure six times: written once, its repeats counted.
    EXPECT_EQ(logs_.Activity(), WStrToStr(report));
    EXPECT_TRUE(line_.RawWrites().empty());
}
