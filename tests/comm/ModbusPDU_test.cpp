/*
 * Checks the Modbus layer on plain byte vectors: builders turn addresses, counts and values into
 * request PDUs, checks weigh an answer PDU against its request, and a further step takes the slave
 * address off a frame. Picking single items out of answer data and the texts for result codes are
 * covered as well. Bytes are written as hex strings and compared as hex again, so a mismatch
 * prints readably. The larger tests walk a table and attach the row's label to the expectation, so
 * a new case is usually one more row. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "comm/ModbusAnswers.h"
#include "comm/ModbusRequests.h"
#include "comm/ModbusTexts.h"
#include "core/HexBytes.h"

using namespace MB;

namespace {

vuc_t Bytes(const std::string& hex) { return Dravenco::HexToBytes(hex); }

// The result has upper-case digits and no blanks, as literals like "0F0001000000" below rely on.
// Expected strings written with blanks go through Bytes first, so that both sides have the same
// form.
std::string Hex(const vuc_t& bytes) { return Dravenco::BytesToHex(bytes); }

// Addresses and counts travel high byte first: 1000 is 0x03E8 and goes out as 03 E8. Writes of
// several items carry a byte count that follows from the item count, not from the data passed: 10
// coils need 2 bytes, 1968 coils need 1968 / 8 = 246 = F6, and 123 registers need 123 * 2 = 246
// too. The data is appended as it stands, hence three bytes behind a count of 2, or none behind
// F6.
TEST(ModbusRequests, BuildTheRequestPDUs) {
    const struct {
        const char* what;
        // The builders run while the table is initialised, so one that throws ends the test before
        // a single row is compared.
        vuc_t built;
        const char* expected;
    } cases[] = {
        {"read holding registers", ReqRxHldR(0, 6), "03 00 00 00 06"},
        {"read discrete inputs", ReqRxDInp(1000, 96), "02 03 E8 00 60"},
        {"read coils at the limits", ReqRxCoil(65535, 2000), "01 FF FF 07 D0"},
        {"read input registers at the limit", ReqRxInpR(10, 125), "04 00 0A 00 7D"},
        {"write coils", ReqTxCoil(16, 10, Bytes("FF 03")), "0F 00 10 00 0A 02 FF 03"},
        {"write coils, data beyond the byte count kept", ReqTxCoil(16, 10, Bytes("FF 03 AA")), "0F 00 10 00 0A 02 FF 03 AA"},
        {"write coils at the limit", ReqTxCoil(0, 1968, {}), "0F 00 00 07 B0 F6"},
        {"write registers", ReqTxHldR(100, 2, Bytes("01 02 03 04")), "10 00 64 00 02 04 01 02 03 04"},
        {"write registers, byte count from the count", ReqTxHldR(100, 1, {}), "10 00 64 00 01 02"},
        {"write registers at the limit", ReqTxHldR(0, 123, {}), "10 00 00 00 7B F6"},
        {"write single register", ReqTxHldR1(5, Bytes("12 34")), "06 00 05 12 34"},
        {"write single register, first two value bytes", ReqTxHldR1(5, Bytes("12 34 56")), "06 00 05 12 34"},
        {"frame for the repeater", PDU2ADU(7, Bytes("03 00 00 00 06")), "07 03 00 00 00 06"},
        {"frame of an empty PDU", PDU2ADU(255, {}), "FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(c.built), Hex(Bytes(c.expected))) << c.what;
}

// Only negative counts and counts above the limit are refused. The two write builders still emit
// their byte count, here 00, so their PDU has six bytes even without data.
TEST(ModbusRequests, ACountOfZeroIsAcceptedByEveryBuilder) {
    EXPECT_EQ(Hex(ReqRxCoil(1, 0)), "0100010000");
    EXPECT_EQ(Hex(ReqRxDInp(1, 0)), "0200010000");
    EXPECT_EQ(Hex(ReqRxHldR(1, 0)), "0300010000");
    EXPECT_EQ(Hex(ReqRxInpR(1, 0)), "0400010000");
    EXPECT_EQ(Hex(ReqTxCoil(1, 0, {})), "0F0001000000");
    EXPECT_EQ(Hex(ReqTxHldR(1, 0, {})), "100001000000");
}

// Most rows go one step past a limit, such as 2001 bits or 126 registers read. The text names the
// innermost check, not the function called: PDU2ADU(256, {}) reports SlaveAdd. The row with
// address -1 and count 126 breaks two rules at once and fixes the order, address before count.
TEST(ModbusRequests, ValuesOutsideTheLimitsThrowARangeErrorNamingTheCheck) {
    const struct {
        const char* what;
        // Wrapped in a lambda so that the throw happens inside the try below and not while the
        // table is being built.
        std::function<void()> build;
        const char* text;
    } cases[] = {
        {"slave below", [] { SlaveAdd(-1); }, "Wrong address in DV::MB::SlaveAdd(int sad)"},
        {"slave above", [] { PDU2ADU(256, {}); }, "Wrong address in DV::MB::SlaveAdd(int sad)"},
        {"address below", [] { ReqRxCoil(-1, 1); }, "Wrong address in DV::MB::DataAdd(int dad)"},
        {"address above", [] { ReqTxHldR1(65536, Bytes("00 00")); }, "Wrong address in DV::MB::DataAdd(int dad)"},
        {"address before count", [] { ReqRxHldR(-1, 126); }, "Wrong address in DV::MB::DataAdd(int dad)"},
        {"discrete inputs", [] { ReqRxDInp(0, 2001); }, "Wrong multiplicity in DV::MB::MulDInp(int mul)"},
        {"coils", [] { ReqRxCoil(0, 2001); }, "Wrong multiplicity in DV::MB::MulCoil(int mul)"},
        {"negative count", [] { ReqRxCoil(0, -1); }, "Wrong multiplicity in DV::MB::MulCoil(int mul)"},
        {"input registers", [] { ReqRxInpR(0, 126); }, "Wrong multiplicity in DV::MB::MulInpR(int mul)"},
        {"holding registers", [] { ReqRxHldR(0, 126); }, "Wrong multiplicity in DV::MB::MulHldR(int mul)"},
        {"coils written", [] { ReqTxCoil(0, 1969, {}); }, "Wrong multiplicity in DV::MB::MulCoilTx(int mul)"},
        {"registers written", [] { ReqTxHldR(0, 124, {}); }, "Wrong multiplicity in DV::MB::MulHldRTx(int mul)"},
        {"single register of one byte", [] { ReqTxHldR1(5, Bytes("12")); },
         "Wrong value size in DV::MB::ReqTxHldR1(int dad,const vuc_t& val)"},
    };
    for (const auto& c : cases) {
        try {
            c.build();
            // Reached only when the builder returned normally; without it, a check that stopped
            // throwing would go unnoticed.
            ADD_FAILURE() << c.what << ": built";
        } catch (const std::range_error& error) {
            EXPECT_STREQ(error.what(), c.text) << c.what;
        }
    }
    // The limits themselves still pass, and the checks return the value they were given, so a call
    // can stand in place of the number.
    EXPECT_EQ(SlaveAdd(255), 255);
    EXPECT_EQ(DataAdd(65535), 65535);
    EXPECT_EQ(MulDInp(2000), 2000);
    EXPECT_EQ(MulHldRTx(123), 123);
}

// What an answer should look like is derived from the request. For 2 registers the byte count must
// be 4; with 3 asked, an answer announcing 4 is pduWrongByteCount, while a right count followed by
// too few or too many bytes is pduWrongLength. Bits are packed, so 10 coils need 2 bytes, and 0x14
// = 20, two bytes per coil, is refused. A set top bit in the function code means an exception even
// if the rest of the code differs from the request, as 81 against 03 shows.
TEST(ModbusAnswers, EachCheckJudgesTheAnswerAgainstItsRequest) {
    const auto kept = Bytes("EE");  // what p held before: untouched unless the check delivers
    const struct {
        const char* what;
        // What lands in p depends on the check and its result: the bytes after the byte count for
        // reads, the echoed address and count for multiple writes, the value for the single
        // register, and the exception code for pduException.
        PDUCheck check;
        const char* req;
        const char* ans;
        int result;
        // No value means p must stay as it was. That differs from "", as in the row asking for no
        // registers, where p is overwritten with zero bytes.
        std::optional<const char*> delivered;
    } cases[] = {
        {"registers read", PDURxHldR2Data, "03 00 00 00 02", "03 04 00 01 00 02", pduOk, "00 01 00 02"},
        {"fewer registers than asked", PDURxHldR2Data, "03 00 00 00 03", "03 04 00 01 00 02", pduWrongByteCount, {}},
        {"data cut short", PDURxHldR2Data, "03 00 00 00 02", "03 04 00 01 00", pduWrongLength, {}},
        {"data too long", PDURxHldR2Data, "03 00 00 00 02", "03 04 00 01 00 02 00", pduWrongLength, {}},
        {"exception answer", PDURxHldR2Data, "03 00 00 00 06", "83 02", pduException, "02"},
        {"exception bit before function code", PDURxHldR2Data, "03 00 00 00 06", "81 04", pduException, "04"},
        {"other function", PDURxHldR2Data, "03 00 00 00 02", "04 04 00 01 00 02", pduWrongFunction, {}},
        {"one byte", PDURxHldR2Data, "03 00 00 00 02", "03", pduTooShort, {}},
        {"nothing", PDURxInpR2Data, "04 00 00 00 02", "", pduTooShort, {}},
        {"no registers asked", PDURxHldR2Data, "03 00 00 00 00", "03 00", pduOk, ""},
        {"input registers", PDURxInpR2Data, "04 00 0A 00 01", "04 02 12 34", pduOk, "12 34"},
        {"coils packed in bytes", PDURxCoil2Data, "01 00 10 00 0A", "01 02 FF 03", pduOk, "FF 03"},
        {"coils counted as registers", PDURxCoil2Data, "01 00 10 00 0A", "01 14 00", pduWrongByteCount, {}},
        {"96 discrete inputs", PDURxDInp2Data, "02 03 E8 00 60", "02 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C", pduOk,
         "01 02 03 04 05 06 07 08 09 0A 0B 0C"},
        {"registers written", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "10 00 64 00 02", pduOk, "00 64 00 02"},
        {"other start address", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "10 00 65 00 02", pduWrongAddress, {}},
        {"other high byte of the address", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "10 01 64 00 02",
         pduWrongAddress, {}},
        {"other count", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "10 00 64 00 03", pduWrongCount, {}},
        // A slave that applied the write only in part: never reported as done.
        {"fewer registers confirmed", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "10 00 64 00 01", pduWrongCount,
         {}},
        {"no register confirmed", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "10 00 64 00 00", pduWrongCount, {}},
        {"echo cut short", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "10 00 64 00", pduWrongLength, {}},
        {"write refused", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "90 03", pduException, "03"},
        {"write answered as coils", PDUTxHldR2Data, "10 00 64 00 02 04 01 02 03 04", "0F 00 64 00 02", pduWrongFunction, {}},
        {"coils written", PDUTxCoil2Data, "0F 00 10 00 0A 02 FF 03", "0F 00 10 00 0A", pduOk, "00 10 00 0A"},
        {"other coil count", PDUTxCoil2Data, "0F 00 10 00 0A 02 FF 03", "0F 00 10 00 0B", pduWrongCount, {}},
        {"fewer coils confirmed", PDUTxCoil2Data, "0F 00 10 00 0A 02 FF 03", "0F 00 10 00 09", pduWrongCount, {}},
        {"single register written", PDUTxHdR12Data, "06 00 05 12 34", "06 00 05 12 34", pduOk, "12 34"},
        {"other value", PDUTxHdR12Data, "06 00 05 12 34", "06 00 05 12 35", pduWrongValue, {}},
        {"other high byte of the value", PDUTxHdR12Data, "06 00 05 12 34", "06 00 05 13 34", pduWrongValue, {}},
        {"other register", PDUTxHdR12Data, "06 00 05 12 34", "06 00 06 12 34", pduWrongAddress, {}},
        {"single echo cut short", PDUTxHdR12Data, "06 00 05 12 34", "06 00 05 12", pduWrongLength, {}},
        {"single write refused", PDUTxHdR12Data, "06 00 05 12 34", "86 04", pduException, "04"},
    };
    for (const auto& c : cases) {
        // Starts from the marker again for each row, so a delivery left over from one row cannot
        // hide a missing one in the next.
        vuc_t p = kept;
        EXPECT_EQ(c.check(Bytes(c.req), Bytes(c.ans), &p), c.result) << c.what;
        EXPECT_EQ(Hex(p), Hex(c.delivered ? Bytes(*c.delivered) : kept)) << c.what;
    }
}

// A request of the wrong size throws, whereas faults in the answer come back as codes. Reads and
// the single register write take exactly 5 bytes, so 0, 4 and 6 are refused; the multiple writes
// need at least 6, their fixed head up to and including the byte count.
TEST(ModbusAnswers, ARequestOfTheWrongSizeThrowsNamingTheCheck) {
    const struct {
        PDUCheck check;
        const char* req;
        const char* name;
    } cases[] = {
        {PDURxCoil2Data, "01 00 00 00 01 00", "PDURxCoil2Data"},
        {PDURxDInp2Data, "02 00 00 00", "PDURxDInp2Data"},
        {PDURxHldR2Data, "", "PDURxHldR2Data"},
        {PDURxInpR2Data, "04 00 00 00 01 00", "PDURxInpR2Data"},
        {PDUTxHdR12Data, "06 00 05 12 34 56", "PDUTxHdR12Data"},
        {PDUTxCoil2Data, "0F 00 10 00 0A", "PDUTxCoil2Data"},
        {PDUTxHldR2Data, "10 00 64 00 02", "PDUTxHldR2Data"},
    };
    for (const auto& c : cases) {
        vuc_t p;
        try {
            // One answer serves all rows although its function code 03 fits only one of them. The
            // throw is expected all the same, so the size of the request has to be judged before
            // the answer is.
            c.check(Bytes(c.req), Bytes("03 02 00 01"), &p);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::range_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Wrong req.size() in DV::MB::") + c.name +
                                                     "(const vuc_t& req,const vuc_t& ans,vuc_t* p)");
        }
    }
    vuc_t p;  // a write request may carry any number of data bytes beyond its head
    EXPECT_EQ(PDUTxHldR2Data(Bytes("10 00 64 00 02 04"), Bytes("10 00 64 00 02"), &p), pduOk);
}

// Function codes without a check give a null pointer, among them 0x83, the exception form of 3.
// Callers that look a check up themselves have to test for that before calling it.
TEST(ModbusAnswers, TheCheckOfAnyRequestFollowsItsFunctionCode) {
    const struct {
        int function;
        PDUCheck check;
    } known[] = {{1, PDURxCoil2Data}, {2, PDURxDInp2Data}, {3, PDURxHldR2Data}, {4, PDURxInpR2Data},
                 {6, PDUTxHdR12Data}, {15, PDUTxCoil2Data}, {16, PDUTxHldR2Data}};
    for (const auto& k : known) EXPECT_EQ(PDUDecoderByCode(k.function), k.check) << k.function;
    for (int function : {0, 5, 7, 17, 0x83, 255}) EXPECT_EQ(PDUDecoderByCode(function), nullptr) << function;

    vuc_t p = Bytes("EE");
    // With function 05, or with an empty request, there is no check to apply: the result is pduOk
    // even for the exception answer 85 02, and p keeps EE. Here pduOk means that nothing was
    // compared, not that the answer was confirmed.
    EXPECT_EQ(CheckAnyPDU(Bytes("05 00 01 FF 00"), Bytes("85 02"), &p), pduOk);
    EXPECT_EQ(CheckAnyPDU({}, Bytes("03"), &p), pduOk);
    EXPECT_EQ(Hex(p), "EE");
    EXPECT_EQ(CheckAnyPDU(Bytes("03 00 00 00 01"), Bytes("83 02"), &p), pduException);
    EXPECT_EQ(Hex(p), "02");
    EXPECT_EQ(CheckAnyPDU(Bytes("06 00 05 12 34"), Bytes("06 00 05 12 34"), &p), pduOk);
    EXPECT_EQ(Hex(p), "1234");
}

// A frame may have up to 254 bytes, the address plus 253 bytes of PDU. The address alone is still
// aduOk and yields an empty PDU; it is the PDU check that then reports pduTooShort.
TEST(ModbusAnswers, TheFrameMustComeFromTheSlaveAsked) {
    const vuc_t longest = [] {
        vuc_t frame(254, 0x03);
        frame[0] = 8;
        return frame;
    }();
    vuc_t tooLong = longest;
    tooLong.push_back(0);
    const struct {
        const char* what;
        int slave;
        vuc_t frame;
        int result;
        // vuc_t{} stands for an empty PDU that was delivered, while {} stands for no delivery, in
        // which case pdu must still hold EE.
        std::optional<vuc_t> pdu;
    } cases[] = {
        {"answer", 8, Bytes("08 03 02 00 01"), aduOk, Bytes("03 02 00 01")},
        {"address alone", 8, Bytes("08"), aduOk, vuc_t{}},
        {"longest frame", 8, longest, aduOk, vuc_t(longest.begin() + 1, longest.end())},
        {"empty", 8, {}, aduEmpty, {}},
        {"255 bytes", 8, tooLong, aduTooLong, {}},
        {"other slave", 8, Bytes("07 03 02 00 01"), aduWrongSlave, {}},
    };
    for (const auto& c : cases) {
        vuc_t pdu = Bytes("EE");
        EXPECT_EQ(ADU2PDU(c.slave, c.frame, pdu), c.result) << c.what;
        EXPECT_EQ(Hex(pdu), Hex(c.pdu ? *c.pdu : Bytes("EE"))) << c.what;
    }
    vuc_t pdu;
    // The slave number is checked before it is compared. 256 cut down to one byte would be 0 and
    // match the first byte of this frame.
    EXPECT_THROW(ADU2PDU(256, Bytes("00 03"), pdu), std::range_error);
}

// Bits are counted from the lowest bit of the first byte: item 15 of 00 80 is in byte 15 / 8 = 1
// at bit 15 % 8 = 7, which 80 has set. A bit comes back as a whole byte, 01 or 00, and a register
// as its two bytes, so register 1 begins at byte 2.
TEST(ModbusAnswers, ItemsOfAnswerData) {
    const struct {
        const char* data;
        int j;
        bool bit;
        const char* item;
    } cases[] = {
        {"05", 0, true, "01"},          {"05", 1, true, "00"},
        {"05", 2, true, "01"},          {"00 80", 15, true, "01"},
        {"FF 7F", 15, true, "00"},      {"00 01 00 02", 0, false, "00 01"},
        {"00 01 00 02", 1, false, "00 02"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(ExtractItem(Bytes(c.data), c.j, c.bit)), Hex(Bytes(c.item))) << c.data << " " << c.j;
    EXPECT_THROW(ExtractItem(Bytes("05"), 8, true), std::out_of_range);
    // An item has to lie in the data completely: register 1 needs bytes 2 and 3, and only byte 2
    // is there.
    EXPECT_THROW(ExtractItem(Bytes("00 01 00"), 1, false), std::out_of_range);
    EXPECT_THROW(ExtractItem(Bytes("00 01"), -1, false), std::out_of_range);

    // A register takes two bytes. Eight bits share one, and a byte that is only begun counts in
    // full, so 9 bits take 2.
    EXPECT_EQ(RegBytes(6), 12);
    EXPECT_EQ(BitBytes(0), 0);
    EXPECT_EQ(BitBytes(1), 1);
    EXPECT_EQ(BitBytes(8), 1);
    EXPECT_EQ(BitBytes(9), 2);
    EXPECT_EQ(BitBytes(96), 12);
}

// The three functions number their codes independently: 2 is a too long ADU, an exception, or an
// illegal data address. A code must therefore go to the function of its own layer; after PDU
// result 2, the byte delivered in p is the one for MBExceptionText. Codes without a text, negative
// ones included, give an empty string instead of throwing.
TEST(ModbusTexts, TextsOfResultsAndExceptions) {
    const std::pair<int, const wchar_t*> adu[] = {
        {0, L""}, {1, L"too short ADU"}, {2, L"too long ADU"}, {3, L""}, {4, L"ADU from wrong slave address"}, {5, L""}};
    for (auto [code, text] : adu) EXPECT_EQ(ADUErrorText(code), text) << code;

    const std::pair<int, const wchar_t*> pdu[] = {
        {0, L""}, {1, L""}, {2, L"exception"}, {3, L"wrong function code"}, {4, L"wrong starting address"},
        {5, L"wrong data multiplicity"}, {6, L"wrong number of bytes returned"}, {7, L"incorrect data length"},
        {8, L"incorrect data value"}, {9, L""}, {-1, L""}};
    for (auto [code, text] : pdu) EXPECT_EQ(PDUErrorText(code), text) << code;

    const std::pair<int, const wchar_t*> exceptions[] = {
        {0, L""}, {1, L"illegal function"}, {2, L"illegal data address"}, {3, L"illegal data value"},
        {4, L"slave device failure"}, {5, L"acknowledge"}, {6, L"slave device busy"}, {7, L""},
        {8, L"memory parity error"}, {9, L""}, {10, L"gateway path unavailable"},
        {11, L"gateway target device failed to respond"}, {12, L""}, {255, L""}};
    for (auto [code, text] : exceptions) EXPECT_EQ(MBExceptionText(code), text) << code;
}

}  // namespace
