#pragma once
// The progress texts of the Modbus sequences: which instrument, what is going
// to happen to it and how it ended, and which run of registers or bits a
// request reads. Addresses are shown counted from 1.
#include <string>

#include "catalogue/MbpPure.h"

namespace Dravenco {

std::wstring InstrNrText(int node);
std::wstring SubInstrNrText(int node, int sub);
// Each begins with a line end and the log time stamp.
std::wstring GoingToText(int node, const std::wstring& action);
std::wstring GoingToSubText(int node, int sub, const std::wstring& action);
// Each begins with the log time stamp and ends in " completed ok\n" or " failed ko\n".
std::wstring DoneText(int node, const std::wstring& action, bool ok);
std::wstring DoneSubText(int node, int sub, const std::wstring& action, bool ok);
// "Modbus input register starting at address 11" for address 10.
std::wstring MBAddrText(MbpType kind, int address);
// "nr.3 of " and the address text.
std::wstring MBRunText(MbpType kind, int address, int count);

}  // namespace Dravenco
