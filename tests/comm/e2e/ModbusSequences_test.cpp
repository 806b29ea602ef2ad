/*
 * Drives the Modbus read, write and free PDU sequences against a simulated repeater that stands in
 * as the serial port. A test first builds the simulator through Start or StartFaulty, then fills a
 * Model and hands its parameters and values to a sequence. Results are judged from three sides:
 * the values that come back, the records the simulator received, and the texts the sink collected.
 * The records matter most, because they show how parameters were grouped and that entering Modbus
 * mode is paired with leaving it. ClearLog and Clear separate several visits within one test.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "catalogue/MbpCodec.h"
#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HexRec.h"
#include "comm/ModbusSequences.h"
#include "core/TextConvert.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/RepeaterSim.h"

using namespace Dravenco;
using SerComm::atDetail;
using SerComm::atMsg;
using Testing::HandMadeMbp;
using Testing::MbpFlags;

namespace {

// These type objects hold no value of a parameter, so the models in all tests share them. oneByte
// serves the test that needs a value too small for a register.
const auto reg = std::make_shared<RTP<Msr_U16D0>>();
const auto bit = std::make_shared<RTP<bool>>();
const auto oneByte = std::make_shared<RTP<CharOne>>();

// The two flags together pick one of the four Modbus tables. In the expected requests, ro with bit
// is read by function 2, ro alone by function 4 and no flag by function 3, while a coil is written
// by function 15.
constexpr MbpFlags inputRegister{.ro = true};
constexpr MbpFlags discreteInput{.ro = true, .bit = true};
constexpr MbpFlags holdingRegister{};
constexpr MbpFlags coil{.bit = true};

// A Modbus model built in a test: its parameters and their values.
struct Model {
    // Owns the parameters that pars points to. Holding them through unique_ptr keeps their
    // addresses fixed when this vector grows, so the raw pointers in pars stay valid as long as
    // the Model lives.
    std::vector<std::unique_ptr<HandMadeMbp>> owned;
    // Position i here belongs to position i of the value list given to a sequence, whatever the
    // addresses are.
    InsMBPars pars;

    // Parameters stay in the order of the calls, which lets a test choose an order different from
    // that of the addresses. Leaving out the type gives bool for bit tables and the 16-bit
    // register type otherwise.
    void Add(uint16_t address, MbpFlags flags, std::shared_ptr<const RTTypePure> type = nullptr) {
        // The cast gives both branches a common type. The pointers bit and reg are of unrelated
        // types, and the conditional would not compile without it.
        if (!type) type = flags.bit ? std::shared_ptr<const RTTypePure>(bit) : reg;
        owned.push_back(std::make_unique<HandMadeMbp>(type, address, flags));
        pars.push_back(owned.back().get());
    }
    // Converts each value through the type of its own parameter, so bits and registers can be
    // compared in one list of doubles. The value list must have at least as many entries as pars.
    std::vector<double> Numbers(const InsMBParValues& values) const {
        std::vector<double> numbers;
        for (size_t i = 0; i < pars.size(); ++i) numbers.push_back(pars[i]->MRTPure().ToDouble(values[i]));
        return numbers;
    }
};

// Node 3 with slave 1 behind it; the tables are the slave's.
class ModbusSequence : public ::testing::Test {
protected:
    void Start(const std::string& tables) {
        // The tables text must be a complete JSON object, because the four closing braces added
        // here end only the levels opened in front of it.
        sim_ = std::make_unique<Testing::RepeaterSim>(R"({"nodes": {"3": {"modbus_slaves": {"1": )" + tables + "}}}}");
        sim_->UseAsSerialPort();
    }
    // Node 3 with slave 1 and empty tables, and one fault of the repeater.
    void StartFaulty(const std::string& fault) {
        // The fault is one JSON object without the list brackets. With empty tables the slave
        // exists but has no address to offer, which is enough where no value should arrive.
        sim_ = std::make_unique<Testing::RepeaterSim>(R"({"nodes": {"3": {"modbus_slaves": {"1": {}}}}, "faults": [)" +
                                                      fault + "]}");
        sim_->UseAsSerialPort();
    }

    // What went to the repeater, as record type and data: 94, then per request 96 with the slave
    // address and the request PDU, then 95.
    std::vector<VUC> Requests() const {
        std::vector<VUC> requests;
        for (const std::string& text : sim_->Received()) {
            // Parsing drops the record's address and checksum from the comparison. A record of
            // type 96 with data 01 04 00 0A 00 03 becomes {0x96, 1, 4, 0, 10, 0, 3}.
            const IntelHex::HexRec record = IntelHex::ParseHexRecText(text);
            VUC entry{static_cast<unsigned char>(record.Type())};
            entry.insert(entry.end(), record.Data().begin(), record.Data().end());
            requests.push_back(entry);
        }
        return requests;
    }

    // Empty until Start or StartFaulty has run, so Requests and ClearLog may be called only after
    // one of them.
    std::unique_ptr<Testing::RepeaterSim> sim_;
    Testing::RecordingSink sink_;
    RptInit rptInit_;  // the default options: 5 retries, 15 s, 4 x 256 ms, diagnostics and hang-up on
};

// How the request announced by `text` ended: "ok\n" or "ko\n", the next such detail after it
// (the exchange reports its own steps in between); empty when it was not announced.
std::wstring Outcome(const Testing::RecordingSink& sink, const std::wstring& text) {
    const auto& entries = sink.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The whole text has to match, including the trailing dots and blank. If no result follows
        // one announcement, the search goes on with the next equal one.
        if (entries[i].second != text) continue;
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].first == atDetail && (entries[j].second == L"ok\n" || entries[j].second == L"ko\n"))
                return entries[j].second;
    }
    return L"";
}

// The type byte and the five data bytes that the default options in rptInit_ produce. A change of
// those defaults shows up in each test that compares with this record.
const VUC enter{0x94, 5, 15, 4, 0, 0x03};
const VUC leave{0x95};

// Grouping must not disturb the caller's order. Sorted by address the model gives discrete inputs
// 5 and 6, registers 10 to 12 and register 20, hence three requests. The answers then go back to
// the model's positions: 250 for address 20 comes first, the 0 of address 6 second.
TEST_F(ModbusSequence, ReadsRunsOfOneKindAtConsecutiveAddresses) {
    Start(R"({"input_registers": {"10": [230, 231, 232], "20": [250]}, "discrete_inputs": {"5": [1, 0]}})");
    Model model;  // in an order of its own: the runs follow the addresses
    model.Add(20, inputRegister);
    model.Add(6, discreteInput);
    model.Add(11, inputRegister);
    model.Add(10, inputRegister);
    model.Add(5, discreteInput);
    model.Add(12, inputRegister);
    // Creates a value list that fits the parameters. The sequence fills it in place, so it has to
    // exist with the right length beforehand.
    InsMBParValues values = NewValue(model.pars);

    ASSERT_TRUE(RxMBReadings(3, 1, model.pars, values, sink_.get(), rptInit_, MBPrtOpt{}));
    EXPECT_EQ(model.Numbers(values), (std::vector<double>{250, 0, 231, 230, 1, 232}));
    // Each request holds the slave, the function, a two-byte start address and a two-byte count.
    // {1, 4, 0, 10, 0, 3} asks slave 1 for three input registers from address 10.
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter,
                                            {0x96, 1, 2, 0, 5, 0, 2},
                                            {0x96, 1, 4, 0, 10, 0, 3},
                                            {0x96, 1, 4, 0, 20, 0, 1},
                                            leave}));
    const std::wstring all = sink_.Joined();
    // The texts count addresses from 1 while the requests count from 0, so the run requested at
    // address 5 is announced as address 6.
    for (const wchar_t* run : {L" rx nr.2 of Modbus discrete input starting at address 6 ... ",
                               L" rx nr.3 of Modbus input register starting at address 11 ... ",
                               L" rx nr.1 of Modbus input register starting at address 21 ... "})
        EXPECT_EQ(Outcome(sink_, run), L"ok\n") << WStrToStr(run);
    const auto messages = sink_.TextsOf(atMsg);
    // Must be an ASSERT, since the lines below index into the list.
    ASSERT_EQ(messages.size(), 3u);  // mode entered, readings received, mode left
    EXPECT_NE(messages[0].find(L" The repeater mode init for instrument nr. 3 completed ok\n"), std::wstring::npos);
    EXPECT_NE(messages[1].find(L" The reading reception for sub instrument nr. 3 - 1 completed ok\n"), std::wstring::npos);
    EXPECT_EQ(messages[1].front(), L'\n');
    EXPECT_NE(messages[2].find(L" The repeater mode exit for instrument nr. 3 completed ok\n"), std::wstring::npos);
    EXPECT_NE(all.find(L" Going to reading reception for sub instrument nr. 3 - 1 ...\n"), std::wstring::npos);
}

TEST_F(ModbusSequence, BitsOfRegisterTypedParametersArriveAsZeroOrOne) {
    // The catalogue's Modbus value types are all registers, its coils and discrete inputs among them.
    Start(R"({"coils": {"0": [1, 0, 1]}, "discrete_inputs": {"7": [0, 1]}})");
    Model coils;
    // Passing reg explicitly overrides the bool type that Add would pick for a coil, so the single
    // bit has to be widened into a register value.
    for (uint16_t a : {0, 1, 2}) coils.Add(a, coil, reg);
    InsMBParValues values = NewValue(coils.pars);
    ASSERT_TRUE(RxMBSettings(3, 1, coils.pars, values, nullptr, rptInit_, MBPrtOpt{}));
    EXPECT_EQ(coils.Numbers(values), (std::vector<double>{1, 0, 1}));

    Model inputs;
    for (uint16_t a : {7, 8}) inputs.Add(a, discreteInput, reg);
    MBPrtOpt littleEndian;  // never swaps what is not a register
    littleEndian.isLEnd_ = true;
    // A fresh list for the second model, whose two parameters do not match the three of the first.
    values = NewValue(inputs.pars);
    ASSERT_TRUE(RxMBReadings(3, 1, inputs.pars, values, nullptr, rptInit_, littleEndian));
    // A byte swap applied to a bit would turn 1 into 0x0100, that is 256, and show up here.
    EXPECT_EQ(inputs.Numbers(values), (std::vector<double>{0, 1}));
}

// Eight consecutive registers become requests of 6 and 2, and a hundred bits become 96 and 4. Both
// limits come to the same amount of answer data: 6 registers of 2 bytes and 96 bits of one eighth
// byte are 12 bytes each.
TEST_F(ModbusSequence, LongRunsAreCutAtSixRegistersAndNinetySixBits) {
    std::string bits;
    // Sets each third bit, starting with bit 0. The comparison yields a bool that to_string prints
    // as 1 or 0, so the text is a JSON list of numbers.
    for (int i = 0; i < 100; ++i) bits += (i ? ", " : "") + std::to_string(i % 3 == 0);
    Start(R"({"input_registers": {"0": [1, 2, 3, 4, 5, 6, 7, 8]}, "discrete_inputs": {"200": [)" + bits + "]}}");
    Model model;
    for (uint16_t a = 0; a < 8; ++a) model.Add(a, inputRegister);
    for (uint16_t a = 200; a < 300; ++a) model.Add(a, discreteInput);
    InsMBParValues values = NewValue(model.pars);

    ASSERT_TRUE(RxMBReadings(3, 1, model.pars, values, nullptr, rptInit_, MBPrtOpt{}));
    std::vector<double> expected{1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 100; ++i) expected.push_back(i % 3 == 0);
    EXPECT_EQ(model.Numbers(values), expected);
    // The second bit request starts at 200 + 96 = 296, which is 0x0128 and therefore travels as
    // the bytes 0x01 and 0x28. It is the one request here whose address needs its high byte.
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter,
                                            {0x96, 1, 4, 0, 0, 0, 6},
                                            {0x96, 1, 4, 0, 6, 0, 2},
                                            {0x96, 1, 2, 0, 200, 0, 96},
                                            {0x96, 1, 2, 0x01, 0x28, 0, 4},
                                            leave}));
}

TEST_F(ModbusSequence, SkippingAndLittleEndianModels) {
    // In hexadecimal these are 0x0102, 0x0304, 0x0506, 0x0708 and 0x090A. No byte repeats, so a
    // swapped pair or a shifted register cannot go unnoticed.
    Start(R"({"holding_registers": {"100": [258, 772, 1286, 1800, 2314]}})");
    MBPrtOpt skipping;
    skipping.isSkip2_ = true;
    // 100, 102, 104 are one run of three registers read from 100, taken in the order of the answer.
    Model apart;
    for (uint16_t a : {100, 102, 104}) apart.Add(a, holdingRegister);
    InsMBParValues values = NewValue(apart.pars);
    ASSERT_TRUE(RxMBSettings(3, 1, apart.pars, values, nullptr, rptInit_, skipping));
    // These are the table's registers 100, 101 and 102. Reading the literal addresses 102 and 104
    // would have given 1286 and 2314.
    EXPECT_EQ(apart.Numbers(values), (std::vector<double>{258, 772, 1286}));
    // 100 and 101 are two runs.
    Model next;
    for (uint16_t a : {100, 101}) next.Add(a, holdingRegister);
    // Renewed before each reading, so that a result left over from an earlier visit cannot satisfy
    // the check.
    values = NewValue(next.pars);
    ASSERT_TRUE(RxMBSettings(3, 1, next.pars, values, nullptr, rptInit_, skipping));
    EXPECT_EQ(next.Numbers(values), (std::vector<double>{258, 772}));

    // 0x0102 answered as 01 02 is read as 02 01.
    MBPrtOpt littleEndian;
    littleEndian.isLEnd_ = true;
    values = NewValue(next.pars);
    ASSERT_TRUE(RxMBSettings(3, 1, next.pars, values, nullptr, rptInit_, littleEndian));
    // Without the skipping option, 100 and 101 are neighbours again and travel in one request of
    // two registers, as the last visit below shows.
    EXPECT_EQ(next.Numbers(values), (std::vector<double>{0x0201, 0x0403}));

    // Writes the high bytes of address and count as zero, so it suits only numbers up to 255.
    auto request = [&](unsigned char address, unsigned char count) { return VUC{0x96, 1, 3, 0, address, 0, count}; };
    // The log is not cleared between the readings, so this checks all three visits at once, each
    // with its own entering and leaving record.
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter, request(100, 3), leave, enter, request(100, 1), request(101, 1), leave,
                                            enter, request(100, 2), leave}));
}

TEST_F(ModbusSequence, ExceptionAnswersAfterASuccessAreSkippedWithASink) {
    // Address 50 is in no table: the slave answers with an illegal data address exception.
    Start(R"({"input_registers": {"10": [7]}})");
    Model model;
    model.Add(10, inputRegister);
    model.Add(50, inputRegister);
    InsMBParValues values = NewValue(model.pars);
    // A marker value. It must survive the reading, which shows that a refused run leaves the
    // caller's value as it was.
    values[1] = Msr_U16D0(99);

    ASSERT_TRUE(RxMBReadings(3, 1, model.pars, values, sink_.get(), rptInit_, MBPrtOpt{}));
    // Register 10 is read first and succeeds, so the later exception is reported to the sink but
    // does not turn the result into a failure.
    EXPECT_EQ(model.Numbers(values), (std::vector<double>{7, 99}));
    EXPECT_NE(sink_.Joined().find(L"exception is illegal data address"), std::wstring::npos);
    EXPECT_NE(sink_.Joined().find(L" The reading reception for sub instrument nr. 3 - 1 completed ok\n"), std::wstring::npos);

    // Without a sink, or as the first answer, the exception fails the sequence; the mode is left all the same.
    sim_->ClearLog();
    // The same model and slave as above, only without a sink. Now the refused run makes the whole
    // call return false, although address 10 was answered before it.
    EXPECT_FALSE(RxMBReadings(3, 1, model.pars, values, nullptr, rptInit_, MBPrtOpt{}));
    EXPECT_EQ(Requests().back(), leave);
    sim_->ClearLog();
    // Empties the texts of the first reading, so that the search below covers this one alone.
    sink_.Clear();
    Model refused;
    refused.Add(10, inputRegister);  // never read: the sequence ends at the first answer
    refused.Add(5, inputRegister);   // no such register, and read first
    values = NewValue(refused.pars);
    EXPECT_FALSE(RxMBReadings(3, 1, refused.pars, values, sink_.get(), rptInit_, MBPrtOpt{}));
    // Address 5 precedes 10 although it was added later. Its exception is the first answer, so no
    // request for 10 follows, yet the leaving record does.
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter, {0x96, 1, 4, 0, 5, 0, 1}, leave}));
    EXPECT_NE(sink_.Joined().find(L" The reading reception for sub instrument nr. 3 - 1 failed ko\n"), std::wstring::npos);
}

// Writes four settings twice, once with the single-write option and once without, and reads them
// back each time to see that the slave really took them.
TEST_F(ModbusSequence, WritesWithTheFunctionTheModelAsksAndTheSlaveChanges) {
    Start(R"({"holding_registers": {"0": [0, 0, 0]}, "coils": {"8": [0, 0]}})");
    Model model;
    model.Add(0, holdingRegister);
    model.Add(1, holdingRegister);
    model.Add(2, holdingRegister);
    model.Add(9, coil);
    // The entries follow the order of the Add calls, so the last one is the bool for the coil at
    // address 9.
    const InsMBParValues values{Msr_U16D0(1), Msr_U16D0(9600), Msr_U16D0(0x1234), true};

    MBPrtOpt oneAtATime;
    oneAtATime.isWrite1_ = true;
    ASSERT_TRUE(DoZ(3, 1, model.pars, values, sink_.get(), rptInit_, oneAtATime));
    EXPECT_EQ(Outcome(sink_, L" tx nr.1 of Modbus holding register starting at address 2 ... "), L"ok\n");
    EXPECT_EQ(Outcome(sink_, L" tx nr.1 of Modbus coil starting at address 10 ... "), L"ok\n");
    EXPECT_NE(sink_.Joined().find(L" The setting transmission for sub instrument nr. 3 - 1 completed ok\n"), std::wstring::npos);
    InsMBParValues back = NewValue(model.pars);
    ASSERT_TRUE(RxMBSettings(3, 1, model.pars, back, nullptr, rptInit_, MBPrtOpt{}));
    EXPECT_EQ(model.Numbers(back), (std::vector<double>{1, 9600, 0x1234, 1}));

    sim_->ClearLog();
    // Each value differs from the one written before, so a write that did nothing would be noticed
    // when reading back.
    const InsMBParValues others{Msr_U16D0(2), Msr_U16D0(19200), Msr_U16D0(0x4321), false};
    ASSERT_TRUE(DoZ(3, 1, model.pars, others, nullptr, rptInit_, MBPrtOpt{}));
    ASSERT_TRUE(RxMBSettings(3, 1, model.pars, back, nullptr, rptInit_, MBPrtOpt{}));
    EXPECT_EQ(model.Numbers(back), (std::vector<double>{2, 19200, 0x4321, 0}));

    const std::vector<VUC> requests = Requests();
    // The entering record, four writes and the leaving record make six entries. The check must
    // stop the test if there are fewer, because fixed positions are read next.
    ASSERT_GE(requests.size(), 6u);
    // Without the single-write option a register goes out by function 16 with a count of 1 and a
    // byte count of 2, followed by the value. Neighbouring registers are still written one by one:
    // address 2 has its own record at position 3.
    EXPECT_EQ(requests[1], (VUC{0x96, 1, 16, 0, 0, 0, 1, 2, 0, 2}));
    EXPECT_EQ(requests[3], (VUC{0x96, 1, 16, 0, 2, 0, 1, 2, 0x43, 0x21}));
    // The coil uses function 15 in the same layout: address 9, count 1, one data byte, and 0 for
    // false.
    EXPECT_EQ(requests[4], (VUC{0x96, 1, 15, 0, 9, 0, 1, 1, 0}));
}

TEST_F(ModbusSequence, FunctionSixForEachRegisterWithWriteOne) {
    Start(R"({"holding_registers": {"0": [0, 0, 0]}})");
    Model model;
    for (uint16_t a = 0; a < 3; ++a) model.Add(a, holdingRegister);
    MBPrtOpt oneAtATime;
    oneAtATime.isWrite1_ = true;
    oneAtATime.isLEnd_ = true;  // the values go out low byte first
    ASSERT_TRUE(DoZ(3, 1, model.pars, {Msr_U16D0(0x0102), Msr_U16D0(0x0304), Msr_U16D0(0x0506)}, nullptr, rptInit_,
                    oneAtATime));
    // Function 6 carries just the address and the value, without count or byte count. The value
    // 0x0102 goes out as 02 01 because of the little-endian option.
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter,
                                            {0x96, 1, 6, 0, 0, 0x02, 0x01},
                                            {0x96, 1, 6, 0, 1, 0x04, 0x03},
                                            {0x96, 1, 6, 0, 2, 0x06, 0x05},
                                            leave}));
}

// Each setting gets its own result, and one refusal makes the whole call return false. It does not
// undo or prevent the other writes, so a caller that sees a failure must expect a partly changed
// slave.
TEST_F(ModbusSequence, ASettingTheSlaveRefusesFailsTheWriting) {
    Start(R"({"holding_registers": {"0": [0, 0]}})");
    Model model;
    model.Add(0, holdingRegister);
    model.Add(60, holdingRegister);  // no such register
    model.Add(1, holdingRegister);   // still written
    ASSERT_FALSE(DoZ(3, 1, model.pars, {Msr_U16D0(5), Msr_U16D0(6), Msr_U16D0(7)}, sink_.get(), rptInit_, MBPrtOpt{}));
    EXPECT_EQ(Outcome(sink_, L" tx nr.1 of Modbus holding register starting at address 61 ... "), L"ko\n");
    EXPECT_EQ(Outcome(sink_, L" tx nr.1 of Modbus holding register starting at address 2 ... "), L"ok\n");
    EXPECT_NE(sink_.Joined().find(L" The setting transmission for sub instrument nr. 3 - 1 failed ko\n"), std::wstring::npos);
    // The two closing texts exclude each other, so finding the failure text alone would not be
    // enough.
    EXPECT_EQ(sink_.Joined().find(L" The setting transmission for sub instrument nr. 3 - 1 completed ok\n"),
              std::wstring::npos);
    // A second model without address 60. Reading that address with no sink would fail the whole
    // sequence through its exception answer.
    Model written;
    written.Add(0, holdingRegister);
    written.Add(1, holdingRegister);
    InsMBParValues back = NewValue(written.pars);
    ASSERT_TRUE(RxMBSettings(3, 1, written.pars, back, nullptr, rptInit_, MBPrtOpt{}));
    EXPECT_EQ(written.Numbers(back), (std::vector<double>{5, 7}));
}

TEST_F(ModbusSequence, AnExceptionInsideTheSequenceStillLeavesModbusMode) {
    Start(R"({"holding_registers": {"0": [0]}})");
    // Has to exist before the call, so that the error logged during it is captured.
    Testing::LogCapture logs;
    Model model;
    model.Add(0, holdingRegister, oneByte);  // one byte for a register: the packing is refused
    EXPECT_THROW(DoZ(3, 1, model.pars, {CharOne(1)}, sink_.get(), rptInit_, MBPrtOpt{}), std::runtime_error);
    // The exception arises after the mode was entered and before a write request went out. Without
    // the leaving record the repeater would stay in Modbus mode.
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter, leave}));
    EXPECT_NE(logs.Error().find("Assertion failed: Wrong Modbus data size in bool DV::DoZ(int add,int sad,..."),
              std::string::npos);
}

// The sink fails from the text that contains `from` on: a view closed in the
// middle of the sequence, or just as the repeater is told to leave.
TEST_F(ModbusSequence, ASinkThatThrowsStillLeavesModbusMode) {
    Start(R"({"input_registers": {"0": [0]}})");
    // The first text comes after the mode was entered and before a request is sent, the second
    // when the way out has already begun. Both have to end with the same leaving record.
    for (const wchar_t* from : {L"Going to reading reception", L"Going to repeater mode exit"}) {
        SCOPED_TRACE(WStrToStr(from));
        sim_->ClearLog();
        bool failing = false;
        SerComm::SerCommAct sink{[&](SerComm::ActionType, const std::wstring& text) {
            // Stays true once set, so the sink also throws on later texts, including those
            // reported while the mode is being left.
            failing = failing || text.find(from) != std::wstring::npos;
            if (failing) throw std::runtime_error("the view is gone");
        }};
        Model model;
        model.Add(0, inputRegister);
        InsMBParValues values = NewValue(model.pars);
        EXPECT_THROW(RxMBReadings(3, 1, model.pars, values, &sink, rptInit_, MBPrtOpt{}), std::runtime_error);
        const std::vector<VUC> requests = Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.front(), enter);
        EXPECT_EQ(requests.back(), leave);
        // In the second pass the exception strikes during the leaving itself. A cleanup that
        // simply left again would send the record twice.
        EXPECT_EQ(std::count(requests.begin(), requests.end(), leave), 1);
    }
}

TEST_F(ModbusSequence, FreePDUIsSentAsItIs) {
    Start(R"({"holding_registers": {"0": [4, 5]}})");
    // The caller supplies the function code and its data, and the slave address 1 is put in front.
    // This PDU asks for two holding registers from address 0.
    EXPECT_TRUE(TxMBFreePDU(3, 1, {3, 0, 0, 0, 2}, sink_.get(), rptInit_));
    EXPECT_EQ(Outcome(sink_, L" tx ADU ... "), L"ok\n");
    EXPECT_NE(sink_.Joined().find(L" The free PDU transmission for sub instrument nr. 3 - 1 completed ok\n"),
              std::wstring::npos);
    // Register 7 is outside the table of two. The exception counts as a failure here, and the mode
    // is still left, as the record list shows.
    EXPECT_FALSE(TxMBFreePDU(3, 1, {3, 0, 7, 0, 1}, nullptr, rptInit_));  // an exception answer
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter, {0x96, 1, 3, 0, 0, 0, 2}, leave, enter, {0x96, 1, 3, 0, 7, 0, 1}, leave}));
}

TEST_F(ModbusSequence, NothingElseIsSentWhenModbusModeCannotBeEntered) {
    StartFaulty(R"({"fault": "wrong_type", "type": "94"})");
    Model model;
    model.Add(0, inputRegister);
    InsMBParValues values = NewValue(model.pars);
    EXPECT_FALSE(RxMBReadings(3, 1, model.pars, values, sink_.get(), rptInit_, MBPrtOpt{}));
    // One attempt and no leaving record: a mode that was not confirmed is not left either, and the
    // entering record is not repeated.
    EXPECT_EQ(Requests(), (std::vector<VUC>{enter}));
    EXPECT_EQ(sink_.Joined().find(L"reading reception"), std::wstring::npos);
    EXPECT_NE(sink_.Joined().find(L" The repeater mode init for instrument nr. 3 failed ko\n"), std::wstring::npos);
}

// A thread stopped in the middle of a visit (its requests unanswered) sends no
// leaving record; whoever takes the line over sends it, once.
TEST_F(ModbusSequence, AVisitStoppedAtAWaitOwesTheLeavingRecordToTheNextUser) {
    StartFaulty(R"({"fault": "silence", "type": "96"})");
    Model model;
    model.Add(0, inputRegister);
    InsMBParValues values = NewValue(model.pars);
    // pthread_create passes a single pointer, so the arguments are bundled. The pointers refer to
    // locals of this test, which is sound because the thread is joined before they go out of
    // scope.
    struct Visit {
        Model* model;
        InsMBParValues* values;
        RptInit rptInit;
    } visit{&model, &values, rptInit_};
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr,
                             [](void* p) -> void* {
                                 auto* v = static_cast<Visit*>(p);
                                 RxMBReadings(3, 1, v->model->pars, *v->values, nullptr, v->rptInit, MBPrtOpt{});
                                 return nullptr;
                             },
                             &visit),
              0);
    while (Requests().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop above has seen the entering record and at least one request, so the thread is now
    // inside the visit with its answer still outstanding.
    pthread_cancel(thread);
    // Without the join the thread could still send a repeat after the list below was taken, or use
    // the locals after their end.
    pthread_join(thread, nullptr);
    std::vector<VUC> sent = Requests();  // the request may have been tried again before the stop
    ASSERT_EQ(sent.front(), enter);
    for (size_t i = 1; i < sent.size(); ++i) ASSERT_EQ(sent[i], (VUC{0x96, 1, 4, 0, 0, 0, 1}));

    // Sends the record that the stopped visit could not. The second call also returns true, but
    // sends nothing, since the debt is cleared by the first.
    EXPECT_TRUE(LeaveAbandonedRepeaterMode(sink_.get()));
    EXPECT_TRUE(LeaveAbandonedRepeaterMode(sink_.get()));  // nothing owed any more
    // The earlier list plus exactly one leaving record is what the simulator should have received
    // after both calls.
    sent.push_back(leave);
    EXPECT_EQ(Requests(), sent);
}

}  // namespace
