/*
 * Maps result and exception codes to fixed texts by plain switches, with an empty string for a
 * code that has no case. MBEcho puts these behind its own prefixes, and for an exception answer
 * joins the PDU text with the exception text.
 */
#include "comm/ModbusTexts.h"

#include "comm/ModbusAnswers.h"

namespace MB {

std::wstring ADUErrorText(int code) {
    switch (code) {
        case aduEmpty: return L"too short ADU";
        case aduTooLong: return L"too long ADU";
        case aduWrongSlave: return L"ADU from wrong slave address";
        default: return L"";
    }
}

std::wstring PDUErrorText(int code) {
    switch (code) {
        case pduException: return L"exception";
        case pduWrongFunction: return L"wrong function code";
        case pduWrongAddress: return L"wrong starting address";
        case pduWrongCount: return L"wrong data multiplicity";
        case pduWrongByteCount: return L"wrong number of bytes returned";
        case pduWrongLength: return L"incorrect data length";
        case pduWrongValue: return L"incorrect data value";
        default: return L"";
    }
}

std::wstring MBExceptionText(int code) {
    // The code is a byte the slave sent, so values without a case can arrive; 7 and 9, for
    // example, end in the default.
    switch (code) {
        case 1: return L"illegal function";
        case 2: return L"illegal data address";
        case 3: return L"illegal data value";
        case 4: return L"slave device failure";
        case 5: return L"acknowledge";
        case 6: return L"slave device busy";
        case 8: return L"memory parity error";
        case 10: return L"gateway path unavailable";
        case 11: return L"gateway target device failed to respond";
        default: return L"";
    }
}

}  // namespace MB
