#pragma once
// Checks of the answers that Modbus slaves send back through the repeater: the frame's slave
// address, then each answer PDU against the request it answers. Everything a slave can answer
// gives a result code, never an exception.
#include "comm/ModbusBytes.h"

namespace MB {

// Results of ADU2PDU.
enum ADUResult { aduOk = 0, aduEmpty = 1, aduTooLong = 2, aduWrongSlave = 4 };

// Results of the answer checks.
enum PDUResult {
    pduOk = 0,
    pduTooShort = 1,
    pduException = 2,
    pduWrongFunction = 3,
    pduWrongAddress = 4,
    pduWrongCount = 5,
    pduWrongByteCount = 6,
    pduWrongLength = 7,
    pduWrongValue = 8,
};

// Checks an answer frame from `slave` and gives its PDU (empty for a frame of the address alone).
int ADU2PDU(int slave, const vuc_t& frame, vuc_t& pdu);

// Each check takes the request PDU and the answer PDU. On pduOk, *p receives the answer's data
// (reads: the data bytes; 15 and 16: address and count as echoed; 6: the value as echoed); on
// pduException it receives the exception code alone. A request of the wrong size is the caller's
// fault and throws std::range_error naming the check.
using PDUCheck = int (*)(const vuc_t& req, const vuc_t& ans, vuc_t* p);
int PDURxCoil2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p);
int PDURxDInp2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p);
int PDURxHldR2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p);
int PDURxInpR2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p);
int PDUTxHdR12Data(const vuc_t& req, const vuc_t& ans, vuc_t* p);
int PDUTxCoil2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p);
int PDUTxHldR2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p);

// The check of function 1, 2, 3, 4, 6, 15 or 16; null for any other function.
PDUCheck PDUDecoderByCode(int function);
// For a request of any function (free PDUs): its function's check, or 0 with *p untouched when
// the function has none.
int CheckAnyPDU(const vuc_t& req, const vuc_t& ans, vuc_t* p);

// Item j of checked answer data: with `bit`, one byte 0 or 1 (bit j mod 8 of byte j div 8, least
// significant first); otherwise the register's two bytes in their order. Throws std::out_of_range
// for an item outside the data.
vuc_t ExtractItem(const vuc_t& data, int j, bool bit);

}  // namespace MB
