/*
 * Builds the progress texts from smaller ones: the instrument texts go into the going-to and done
 * texts, the address text into the run text. Nothing is stored or logged here; the caller receives
 * a finished string, with a time stamp taken while it is built.
 */
#include "comm/SequenceTexts.h"

#include "catalogue/ModbusPar.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

// Carries the line end itself, so the done texts add none.
const wchar_t* Outcome(bool ok) { return ok ? L" completed ok\n" : L" failed ko\n"; }

}  // namespace

std::wstring InstrNrText(int node) { return L"instrument nr. " + IntToWStr(node); }

std::wstring SubInstrNrText(int node, int sub) {
    return L"sub instrument nr. " + IntToWStr(node) + L" - " + IntToWStr(sub);
}

std::wstring GoingToText(int node, const std::wstring& action) {
    return L"\n" + LogTimeStamp() + L" Going to " + action + L" for " + InstrNrText(node) + L" ...\n";
}

std::wstring GoingToSubText(int node, int sub, const std::wstring& action) {
    return L"\n" + LogTimeStamp() + L" Going to " + action + L" for " + SubInstrNrText(node, sub) + L" ...\n";
}

std::wstring DoneText(int node, const std::wstring& action, bool ok) {
    return LogTimeStamp() + L" The " + action + L" for " + InstrNrText(node) + Outcome(ok);
}

std::wstring DoneSubText(int node, int sub, const std::wstring& action, bool ok) {
    return LogTimeStamp() + L" The " + action + L" for " + SubInstrNrText(node, sub) + Outcome(ok);
}

std::wstring MBAddrText(MbpType kind, int address) {
    return L"Modbus " + MbpT2WS(kind) + L" starting at address " + IntToWStr(address + 1);
}

// Only the address is shifted by one, not the count: address 10 with count 3 reads "nr.3 of" and
// "address 11".
std::wstring MBRunText(MbpType kind, int address, int count) {
    return L"nr." + IntToWStr(count) + L" of " + MBAddrText(kind, address);
}

}  // namespace Dravenco
