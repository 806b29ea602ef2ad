#pragma once
// The request PDUs of the seven Modbus functions the program uses, and the frame handed to the
// repeater. Every builder checks its address and count first and throws std::range_error, naming
// the check, for a value outside the function's limits.
#include <cstdint>

#include "comm/ModbusBytes.h"

namespace MB {

// Each returns its argument in the width of its field.
unsigned char SlaveAdd(int sad);      // 0 to 255
std::uint16_t DataAdd(int dad);       // 0 to 65535
std::uint16_t MulDInp(int mul);       // read discrete inputs: 0 to 2000
std::uint16_t MulCoil(int mul);       // read coils: 0 to 2000
std::uint16_t MulInpR(int mul);       // read input registers: 0 to 125
std::uint16_t MulHldR(int mul);       // read holding registers: 0 to 125
std::uint16_t MulCoilTx(int mul);     // write multiple coils: 0 to 1968
std::uint16_t MulHldRTx(int mul);     // write multiple registers: 0 to 123

vuc_t ReqRxCoil(int address, int count);  // function 1
vuc_t ReqRxDInp(int address, int count);  // function 2
vuc_t ReqRxHldR(int address, int count);  // function 3
vuc_t ReqRxInpR(int address, int count);  // function 4
// Functions 15 and 16: the byte count follows from the count; the data go out as given.
vuc_t ReqTxCoil(int address, int count, const vuc_t& data);
vuc_t ReqTxHldR(int address, int count, const vuc_t& data);
// Function 6 with the first two value bytes, in their order.
vuc_t ReqTxHldR1(int address, const vuc_t& value);

// The frame for the repeater: the slave address, then the PDU; the repeater adds the CRC.
vuc_t PDU2ADU(int slave, const vuc_t& pdu);

}  // namespace MB
