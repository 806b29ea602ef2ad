#pragma once
// The rules behind the option dialogs and pickers, apart from their windows:
// which typed texts are accepted, how values are shown, which controls an
// instrument's copy links lock, and what a picker returns.
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/Durations.h"
#include "network/NetAddressLists.h"

namespace Dravenco {

// A print interval typed in days, kept as whole seconds (0.1 s is added so
// that a day count written in decimals is not cut one second short); under
// one second, or beyond what a period holds, is no interval.
std::optional<int> PrintDaysToSeconds(double days);
// The longest print interval, in whole days, that a period holds.
constexpr int kLongestPrintDays = std::numeric_limits<int>::max() / 86400;

// An instrument that copies its basic options (or whose node copies its whole
// sub-network) keeps its periods and task flags from the source.
bool BasicOptionsLocked(int cpyBasFrm, bool subCopied);
bool MoreOptionsEditable(int cpyAdvFrm, bool subCopied);

// The flags the "More" pages take, packed one per byte.
int EncodeMoreFlags(bool supervisor, bool timeAsDHMS, bool useGrid);

// "C" + the last two digits of code + 100 + " - " + the short text.
std::wstring CommandLabel(int code, const std::wstring& shortText);

// A free PDU holds 1 to 14 bytes.
bool PduSizeAccepted(const VUC& pdu);
// Two upper-case hex digits per byte, a blank between bytes.
std::wstring PduSpacedHex(const VUC& pdu);

struct InstrPickResult {
    int add = 0;
    int sad = 0;
    bool valid = false;
    bool sub = false;  // a Modbus sub-instrument was asked for
    friend bool operator==(const InstrPickResult&, const InstrPickResult&) = default;
};

// 0 hides the sub-instrument box (nodes only), 1 hides it ticked (Modbus
// instruments only), 2 shows it. Listing existing instruments on a network
// without any Modbus instrument leaves nothing to tick for.
int EffectivePickMode(int mode, NMLOpt type, int subNodes);
// The nodes listed: with a sub-instrument asked for, those that may hold one.
NMLOpt InstrListKind(NMLOpt type, bool sub);
InstrPickResult PickResult(int add, int sad, bool sub);

// The entries of an address map in ascending address order.
std::vector<std::wstring> EntriesByAddress(const NetMapType& entries);

}  // namespace Dravenco
