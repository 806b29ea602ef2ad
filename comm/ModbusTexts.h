#pragma once
// The texts that the progress messages of Modbus requests carry.
#include <string>

namespace MB {

// Of an ADU2PDU result; empty for 0 and any unknown code.
std::wstring ADUErrorText(int code);
// Of an answer-check result; empty for 0, 1 and any unknown code.
std::wstring PDUErrorText(int code);
// Of a Modbus exception code; empty for a code the protocol does not define.
std::wstring MBExceptionText(int code);

}  // namespace MB
