/*
 * Builds request PDUs byte by byte and puts the slave address in front. The public checks narrow
 * an int to its field through Checked; Head calls them for the first five bytes, WithData appends
 * a byte count and the data for functions 15 and 16, and function 6 is laid out by itself. PDU2ADU
 * takes a finished PDU of any origin and leaves its content unchecked.
 */
#include "comm/ModbusRequests.h"

#include <stdexcept>

namespace MB {
namespace {

enum Function : unsigned char {
    ReadCoils = 1,
    ReadDiscreteInputs = 2,
    ReadHoldingRegisters = 3,
    ReadInputRegisters = 4,
    WriteSingleRegister = 6,
    WriteMultipleCoils = 15,
    WriteMultipleRegisters = 16,
};

// Both ends are allowed, so a count of 0 passes. The callers' casts to narrower types lose nothing
// because the range was tested here first.
int Checked(int value, int highest, const char* refusal) {
    if (value < 0 || value > highest) throw std::range_error(refusal);
    return value;
}

using CountCheck = std::uint16_t (*)(int);

// Function, 16-bit address, 16-bit count: the head of every request but function 6. The address
// is checked before the count.
vuc_t Head(Function function, int address, CountCheck countCheck, int count) {
    // ReqRxHldR(10, 3) gives 03 00 0A 00 03.
    vuc_t pdu(5);
    pdu[0] = function;
    PutU16BE(pdu, 1, DataAdd(address));
    PutU16BE(pdu, 3, countCheck(count));
    return pdu;
}

vuc_t WithData(vuc_t head, int byteCount, const vuc_t& data) {
    // At most 246: the count limits of functions 15 and 16 keep it within its byte.
    head.push_back(static_cast<unsigned char>(byteCount));
    head.insert(head.end(), data.begin(), data.end());
    return head;
}

}  // namespace

unsigned char SlaveAdd(int sad) {
    return static_cast<unsigned char>(Checked(sad, 255, "Wrong address in DV::MB::SlaveAdd(int sad)"));
}
std::uint16_t DataAdd(int dad) {
    return static_cast<std::uint16_t>(Checked(dad, 65535, "Wrong address in DV::MB::DataAdd(int dad)"));
}
std::uint16_t MulDInp(int mul) {
    return static_cast<std::uint16_t>(Checked(mul, 2000, "Wrong multiplicity in DV::MB::MulDInp(int mul)"));
}
std::uint16_t MulCoil(int mul) {
    return static_cast<std::uint16_t>(Checked(mul, 2000, "Wrong multiplicity in DV::MB::MulCoil(int mul)"));
}
std::uint16_t MulInpR(int mul) {
    return static_cast<std::uint16_t>(Checked(mul, 125, "Wrong multiplicity in DV::MB::MulInpR(int mul)"));
}
std::uint16_t MulHldR(int mul) {
    return static_cast<std::uint16_t>(Checked(mul, 125, "Wrong multiplicity in DV::MB::MulHldR(int mul)"));
}
// Writes have lower limits than reads because their data travel in the request, behind a six-byte
// head: 1968 / 8 = 246 bytes, the same as 123 registers.
std::uint16_t MulCoilTx(int mul) {
    return static_cast<std::uint16_t>(Checked(mul, 1968, "Wrong multiplicity in DV::MB::MulCoilTx(int mul)"));
}
std::uint16_t MulHldRTx(int mul) {
    return static_cast<std::uint16_t>(Checked(mul, 123, "Wrong multiplicity in DV::MB::MulHldRTx(int mul)"));
}

vuc_t ReqRxCoil(int address, int count) { return Head(ReadCoils, address, MulCoil, count); }
vuc_t ReqRxDInp(int address, int count) { return Head(ReadDiscreteInputs, address, MulDInp, count); }
vuc_t ReqRxHldR(int address, int count) { return Head(ReadHoldingRegisters, address, MulHldR, count); }
vuc_t ReqRxInpR(int address, int count) { return Head(ReadInputRegisters, address, MulInpR, count); }

// Ten coils need (10 + 7) / 8 = 2 data bytes, so the byte count is 2.
vuc_t ReqTxCoil(int address, int count, const vuc_t& data) {
    return WithData(Head(WriteMultipleCoils, address, MulCoilTx, count), BitBytes(count), data);
}

vuc_t ReqTxHldR(int address, int count, const vuc_t& data) {
    return WithData(Head(WriteMultipleRegisters, address, MulHldRTx, count), RegBytes(count), data);
}

vuc_t ReqTxHldR1(int address, const vuc_t& value) {
    // Checked before the value's size, so a wrong address is the error reported when both are
    // wrong.
    const std::uint16_t checkedAddress = DataAdd(address);
    // A register is two bytes; fewer would have the request read past the value.
    if (value.size() < 2) throw std::range_error("Wrong value size in DV::MB::ReqTxHldR1(int dad,const vuc_t& val)");
    // The two zeros hold the address's place until PutU16BE fills it: address 10 with value 01 2C
    // gives 06 00 0A 01 2C.
    vuc_t pdu{WriteSingleRegister, 0, 0, value[0], value[1]};
    PutU16BE(pdu, 1, checkedAddress);
    return pdu;
}

vuc_t PDU2ADU(int slave, const vuc_t& pdu) {
    vuc_t frame{SlaveAdd(slave)};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return frame;
}

}  // namespace MB
