/*
 * Drives the Modbus repeater functions against a fake serial line and checks both directions: the
 * record text written and what becomes of the answer. A test queues a reply, calls the function,
 * then compares the result code, the data handed out, the texts given to the sink and the activity
 * log. The reply has to be queued before the call, and a call without one stands for a silent
 * node. Modbus frames travel in records of type 0x96, while 0x94 and 0x95 switch the repeater mode
 * on and off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "comm/ModbusEcho.h"
#include "comm/ModbusRequests.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "tests/comm/NodeRecordText.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingSink.h"

using namespace Dravenco;
using Testing::FakeSerialLine;
using Testing::LogCapture;
using Testing::ManualClock;
using Testing::NodeRecordText;
using Testing::RecordingSink;
using Texts = std::vector<std::string>;

namespace {

VUC Concatenated(std::initializer_list<VUC> parts) {
    VUC all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The line keeps working with the clock it is given, so clock_ must stay declared before line_:
// members are built in the order of their declaration.
class Modbus : public ::testing::Test {
protected:
    LogCapture logs_;
    ManualClock clock_;
    FakeSerialLine line_{clock_};
    RecordingSink sink_;
    VUC out_;
};

}  // namespace

// The record is 05 data bytes, address 1803, type 94, data 05 0F 04 00 03 and checksum 31, which
// brings the sum of all bytes to 0x100. The data are retries 5, timeout 15, Modbus timeout 4,
// parity 0 and flags 0x03, which are diag_ and hang_.
TEST_F(Modbus, RepeaterModeRecordForNodeThreeWithDefaultOptions) {
    line_.QueueReply(":05180394050F04000331");
    EXPECT_TRUE(RptModeInit(3, sink_.get(), RptInitWait, RptInit()));
    EXPECT_EQ(line_.WrittenTexts(), Texts{":05180394050F04000331"});
}

TEST_F(Modbus, RepeaterModeRecordCarriesEveryOption) {
    MBPrtOpt protocol;
    MBNtwOpt network;
    network.sPar_ = mbO;
    // Both flags are on by default, so they are cleared to let the table start from a flag byte of
    // 0x00.
    network.diag_ = network.hang_ = false;
    network.retries_ = 0;
    network.timeout_ = 255;
    network.mbTmout_ = 1;
    // Each row changes the same two option objects, so the changes pile up and the rows must stay
    // in this order. The flag byte gains one bit at a time, from 0x01 for diag_ to 0x20 for
    // noSam_, reaching 0x3F. The three options set together in the last row but one leave the
    // bytes as they were, and the final row changes just the parity byte, from 2 to 1.
    const std::pair<std::function<void()>, VUC> cases[] = {
        {[] {}, {0, 255, 1, 2, 0x00}},
        {[&] { network.diag_ = true; }, {0, 255, 1, 2, 0x01}},
        {[&] { network.hang_ = true; }, {0, 255, 1, 2, 0x03}},
        {[&] { network.noPar_ = true; }, {0, 255, 1, 2, 0x07}},
        {[&] { protocol.noCRC_ = true; }, {0, 255, 1, 2, 0x0F}},
        {[&] { protocol.noLen_ = true; }, {0, 255, 1, 2, 0x1F}},
        {[&] { protocol.noSam_ = true; }, {0, 255, 1, 2, 0x3F}},
        {[&] { protocol.isLEnd_ = protocol.isSkip2_ = protocol.isWrite1_ = true; }, {0, 255, 1, 2, 0x3F}},
        {[&] { network.sPar_ = mbE; }, {0, 255, 1, 1, 0x3F}},
    };
    for (const auto& [change, bytes] : cases) {
        change();
        const std::string expected = NodeRecordText(9, 0x94, bytes);
        // The accepted answer is the request's own text, so one string serves as reply and as
        // expectation.
        line_.QueueReply(expected);
        EXPECT_TRUE(RptModeInit(9, nullptr, RptInitWait, RptInit(protocol, network))) << expected;
        EXPECT_EQ(line_.WrittenTexts().back(), expected);
    }
}

// Neither call takes the other's type: an init answered with 0x96 fails, and so does an exit
// answered with 0x94. An exit answered with 0x95 succeeds, and its request carries no data.
TEST_F(Modbus, RepeaterModeAnswersOfAnotherTypeAreRefused) {
    line_.QueueReply(NodeRecordText(3, 0x96, {}));
    EXPECT_FALSE(RptModeInit(3, sink_.get(), RptInitWait, RptInit()));
    line_.QueueReply(NodeRecordText(3, 0x94, {}));
    EXPECT_FALSE(RptModeExit(3, sink_.get(), RptExitWait));
    line_.QueueReply(NodeRecordText(3, 0x95, {}));
    EXPECT_TRUE(RptModeExit(3, sink_.get(), RptExitWait));
    EXPECT_EQ(line_.WrittenTexts().back(), ":0018039550");
    EXPECT_EQ(sink_.TextsOf(SerComm::atErr), (std::vector<std::wstring>{
                                                 L" wrong hex type, not a modbus repeater init\n",
                                                 L" wrong hex type, not a modbus repeater exit\n",
                                             }));
    EXPECT_EQ(logs_.Activity(),
              " wrong hex type, not a modbus repeater init\n wrong hex type, not a modbus repeater exit\n");
}

TEST_F(Modbus, SilentRepeaterIsAskedAsTheWaitSays) {
    EXPECT_FALSE(RptModeInit(3, sink_.get(), RptInitWait, RptInit()));
    EXPECT_EQ(line_.WrittenTexts().size(), 3u);
    EXPECT_FALSE(RptModeExit(3, sink_.get(), RptExitWait));
    // The count runs on from the init: three requests there, then nine more for the exit, since
    // RptExitWait allows more attempts.
    EXPECT_EQ(line_.WrittenTexts().size(), 3u + 9u);
    EXPECT_TRUE(sink_.TextsOf(SerComm::atErr).empty());  // the exchange has said why
}

TEST_F(Modbus, SixHoldingRegistersComeBackAsTheirData) {
    const VUC registers = {0x00, 0x01, 0x25, 0x80, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06};
    // The answer is slave 1, function 3 and byte count 0x0C, twelve bytes for six registers. These
    // three bytes are stripped, and the caller gets the registers alone.
    line_.QueueReply(NodeRecordText(3, 0x96, Concatenated({{0x01, 0x03, 0x0C}, registers})));
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out_, sink_.get(), RptInitWait), mbeOk);
    EXPECT_EQ(out_, registers);
    EXPECT_EQ(line_.WrittenTexts(), Texts{NodeRecordText(3, 0x96, {0x01, 0x03, 0x00, 0x00, 0x00, 0x06})});
    EXPECT_TRUE(sink_.TextsOf(SerComm::atErr).empty());
}

TEST_F(Modbus, EachRefusedAnswerHasItsResultAndText) {
    // Two registers are asked for, so a good answer has a byte count of 4. The byte count case
    // sends 6 with three registers, and the exception case sends 0x83, which is function 3 with
    // the top bit set, followed by code 2.
    const VUC request = MB::ReqRxHldR(0, 2);
    struct Case {
        const char* name;
        // Takes the line as an argument because each case builds a line of its own inside the
        // loop.
        std::function<void(FakeSerialLine&)> answer;
        int result;
        const wchar_t* text;  // null: no text of its own
    } cases[] = {
        {"silence", [](FakeSerialLine&) {}, mbeNoAnswer, nullptr},
        {"other type", [](FakeSerialLine& line) { line.QueueReply(NodeRecordText(3, 0x94, {1, 3, 4, 0, 1, 0, 2})); },
         mbeWrongType, L" wrong hex type, not a modbus echo"},
        {"no frame", [](FakeSerialLine& line) { line.QueueReply(NodeRecordText(3, 0x96, {})); }, mbeBadFrame,
         L" ADU error: too short ADU"},
        {"other slave", [](FakeSerialLine& line) { line.QueueReply(NodeRecordText(3, 0x96, {2, 3, 4, 0, 1, 0, 2})); },
         mbeBadFrame, L" ADU error: ADU from wrong slave address"},
        {"byte count",
         [](FakeSerialLine& line) { line.QueueReply(NodeRecordText(3, 0x96, {1, 3, 6, 0, 1, 0, 2, 0, 3})); },
         mbeBadPdu, L" PDU error: wrong number of bytes returned"},
        {"exception", [](FakeSerialLine& line) { line.QueueReply(NodeRecordText(3, 0x96, {1, 0x83, 0x02})); },
         mbeSlaveException, L" PDU error: exception, exception is illegal data address"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case keep the texts of one case out of the comparisons of the
        // next.
        LogCapture logs;
        ManualClock clock;
        FakeSerialLine line(clock);
        c.answer(line);
        RecordingSink sink;
        VUC out;
        EXPECT_EQ(MBEcho(3, 1, request, MB::PDURxHldR2Data, out, sink.get(), IntelHex::ShortHexWait), c.result)
            << c.name;
        const auto errors = sink.TextsOf(SerComm::atErr);
        if (c.text) {
            EXPECT_EQ(errors, std::vector<std::wstring>{c.text}) << c.name;
            EXPECT_EQ(logs.Activity(), WStrToStr(c.text)) << c.name;
        } else {
            EXPECT_TRUE(errors.empty()) << c.name;
        }
    }
}

TEST_F(Modbus, PortThatWouldNotOpen) {
    line_.failOpen = true;
    EXPECT_EQ(MBRxHldR(3, 1, 0, 6, out_, sink_.get(), RptInitWait), mbeNoPort);
    // The message is the second error text, and at() throws if there is none. The stamp is taken
    // after the call, so the match needs a time stamp that has not moved on meanwhile.
    EXPECT_EQ(sink_.TextsOf(SerComm::atErr).at(1), LogTimeStamp() + L" Impossible to open serial port.\n");
    EXPECT_FALSE(RptModeInit(3, nullptr, RptInitWait, RptInit()));
    EXPECT_FALSE(RptModeExit(3, nullptr, RptExitWait));
    EXPECT_TRUE(line_.RawWrites().empty());
}

// Provokes four exceptions at different stages: in the check of an answer, while the frame is
// built, while the record is filled, and on calling an empty check. Each must end as mbeException
// with one report in the sink instead of reaching the caller.
TEST_F(Modbus, ExceptionsBecomeResultOneWithTheirText) {
    // A check handed a request of the wrong size throws a standard error.
    line_.QueueReply(NodeRecordText(3, 0x96, {1, 3, 4, 0, 1, 0, 2}));
    // The queued answer is good, but the request has two bytes where function 3 needs five, so the
    // exception comes after the record has gone out.
    EXPECT_EQ(MBEchoCatch(3, 1, {0x03, 0x00}, MB::PDURxHldR2Data, out_, sink_.get(), IntelHex::ShortHexWait),
              mbeException);
    // The slave address is checked when the frame is built.
    EXPECT_EQ(MBRxCoil(3, 256, 0, 1, out_, sink_.get(), RptInitWait), mbeException);
    // Eight registers do not fit into one record.
    EXPECT_EQ(MBTxHldR(3, 1, 0, 8, VUC(16), out_, sink_.get(), IntelHex::ShortHexWait), mbeException);
    const std::wstring stamp = LogTimeStamp();
    // A function without a check of its own has no check to run on the answer.
    line_.QueueReply(NodeRecordText(3, 0x96, {1, 5, 0, 1, 0xFF, 0}));
    EXPECT_EQ(MBEchoCatch(3, 1, {5, 0, 1, 0xFF, 0}, MB::PDUDecoderByCode(5), out_, sink_.get(),
                          IntelHex::ShortHexWait),
              mbeException);
    std::vector<std::wstring> reports;
    // The sink holds other error texts too, so the reports are picked out by their wording. They
    // are then compared in the order of the calls above.
    for (const auto& text : sink_.TextsOf(SerComm::atErr))
        if (text.find(L" Exception during modbus echo: ") != std::wstring::npos) reports.push_back(text);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].substr(reports[0].find(L" Exception")),
              L" Exception during modbus echo: Wrong req.size() in "
              L"DV::MB::PDURxHldR2Data(const vuc_t& req,const vuc_t& ans,vuc_t* p)");
    EXPECT_EQ(reports[1].substr(reports[1].find(L" Exception")),
              L" Exception during modbus echo: Wrong address in DV::MB::SlaveAdd(int sad)");
    // This report ends after the colon: the record that is too long brings no description with its
    // exception.
    EXPECT_EQ(reports[2], stamp + L" Exception during modbus echo: ");
    EXPECT_EQ(reports[3].substr(reports[3].find(L" Exception")), L" Exception during modbus echo: bad_function_call");
    EXPECT_NE(logs_.Activity().find(" Exception during modbus echo: Wrong req.size()"), std::string::npos);
    // Two writes for four calls: the bad slave address and the oversized record fail before the
    // line is used.
    EXPECT_EQ(line_.RawWrites().size(), 2u);
}

// A bad count or register address throws while the request is built, outside the part that turns
// exceptions into mbeException. 126 registers are one more than Modbus allows in a read, and
// 0x10000 is one past the highest 16-bit address. The port is not opened.
TEST_F(Modbus, RequestsOutsideTheirLimitsReachTheCaller) {
    EXPECT_THROW(MBRxInpR(3, 1, 0, 126, out_, nullptr, RptInitWait), std::range_error);
    EXPECT_THROW(MBTxHldR1(3, 1, 0x10000, {0, 1}, out_, nullptr, RptInitWait), std::range_error);
    EXPECT_EQ(line_.Openings(), 0);
}

// What reaches the caller depends on the function. Reads give the bytes after the byte count, so
// nine coils give two bytes. Functions 15 and 16 give the echoed start and count, and function 6
// gives the register's value without its address.
TEST_F(Modbus, EachRequestSendsItsFunctionAndChecksItsAnswer) {
    struct Case {
        std::function<int(VUC&)> request;
        VUC frameSent;
        VUC answerFrame;
        VUC data;
    } cases[] = {
        {[](VUC& out) { return MBRxDInp(3, 7, 5, 2, out, nullptr, RptInitWait); },
         {7, 2, 0, 5, 0, 2}, {7, 2, 1, 0x02}, {0x02}},
        {[](VUC& out) { return MBRxCoil(3, 7, 0, 9, out, nullptr, RptInitWait); },
         {7, 1, 0, 0, 0, 9}, {7, 1, 2, 0xFF, 0x01}, {0xFF, 0x01}},
        {[](VUC& out) { return MBRxInpR(3, 7, 10, 1, out, nullptr, RptInitWait); },
         {7, 4, 0, 10, 0, 1}, {7, 4, 2, 0x12, 0x34}, {0x12, 0x34}},
        {[](VUC& out) { return MBRxHldR(3, 7, 0x100, 1, out, nullptr, RptInitWait); },
         {7, 3, 1, 0, 0, 1}, {7, 3, 2, 0xAB, 0xCD}, {0xAB, 0xCD}},
        {[](VUC& out) { return MBTxCoil(3, 7, 16, 10, {0xFF, 0x03}, out, nullptr, RptInitWait); },
         {7, 15, 0, 16, 0, 10, 2, 0xFF, 0x03}, {7, 15, 0, 16, 0, 10}, {0, 16, 0, 10}},
        {[](VUC& out) { return MBTxHldR(3, 7, 4, 1, {0x00, 0x2A}, out, nullptr, RptInitWait); },
         {7, 16, 0, 4, 0, 1, 2, 0x00, 0x2A}, {7, 16, 0, 4, 0, 1}, {0, 4, 0, 1}},
        {[](VUC& out) { return MBTxHldR1(3, 7, 5, {0x12, 0x34}, out, nullptr, RptInitWait); },
         {7, 6, 0, 5, 0x12, 0x34}, {7, 6, 0, 5, 0x12, 0x34}, {0x12, 0x34}},
    };
    for (const auto& c : cases) {
        line_.QueueReply(NodeRecordText(3, 0x96, c.answerFrame));
        VUC out;
        // The cast prints the function code as a number; an unsigned char would come out as a
        // character.
        EXPECT_EQ(c.request(out), mbeOk) << int(c.frameSent[1]);
        EXPECT_EQ(out, c.data) << int(c.frameSent[1]);
        EXPECT_EQ(line_.WrittenTexts().back(), NodeRecordText(3, 0x96, c.frameSent));
    }
}

// MBEchoRec takes a frame without its checksum. MBEchoRecFromFrame drops the last two bytes, here
// the CRC C5 C8, and a frame shorter than those two bytes gives an empty record.
TEST(ModbusEchoRecord, FramesGoIntoRecordsOfType96) {
    EXPECT_EQ(MBEchoRec(3, {1, 3, 0, 0, 0, 6}).Text(), NodeRecordText(3, 0x96, {1, 3, 0, 0, 0, 6}));
    EXPECT_EQ(MBEchoRecFromFrame(3, {1, 3, 0, 0, 0, 6, 0xC5, 0xC8}).Text(),
              NodeRecordText(3, 0x96, {1, 3, 0, 0, 0, 6}));
    EXPECT_EQ(MBEchoRecFromFrame(3, {1}).Text(), NodeRecordText(3, 0x96, {}));
}
