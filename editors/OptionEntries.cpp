/*
 * Small conversions and rules for the option entries, each computed from its arguments alone with
 * no shared state.
 */
#include "editors/OptionEntries.h"

#include <climits>
#include <cmath>
#include <cwctype>
#include <map>

#include "core/Durations.h"
#include "core/HexBytes.h"

namespace Dravenco {

std::optional<int> PrintDaysToSeconds(double days) {
    if (!std::isfinite(days)) return std::nullopt;
    // The added 0.1 keeps a product just under a whole second from losing it: 43199.99999 becomes
    // 43200, not 43199. The range test comes before the cast, which is undefined for a value int
    // cannot hold.
    const double seconds = std::trunc(days * 86400 + 0.1);
    if (seconds < 1 || seconds > INT_MAX) return std::nullopt;
    return static_cast<int>(seconds);
}

bool BasicOptionsLocked(int cpyBasFrm, bool subCopied) { return cpyBasFrm != 0 || subCopied; }

bool MoreOptionsEditable(int cpyAdvFrm, bool subCopied) { return cpyAdvFrm == 0 && !subCopied; }

// Uses the byte layout DecodeMoreFlags reads back; all three set give 0x010101.
int EncodeMoreFlags(bool supervisor, bool timeAsDHMS, bool useGrid) {
    return (supervisor ? 1 : 0) | (timeAsDHMS ? 1 << 8 : 0) | (useGrid ? 1 << 16 : 0);
}

std::wstring CommandLabel(int code, const std::wstring& shortText) {
    // Adding 100 keeps the leading zero: 5 becomes 105, then "C05".
    std::wstring digits = std::to_wstring(code + 100);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), L'0');
    return L"C" + digits.substr(1, 2) + L" - " + shortText;
}

bool PduSizeAccepted(const VUC& pdu) { return !pdu.empty() && pdu.size() <= 14; }

std::wstring PduSpacedHex(const VUC& pdu) {
    std::wstring text;
    for (unsigned char byte : pdu) {
        if (!text.empty()) text += L' ';
        text += ByteToHexW(byte);
    }
    return text;
}

int EffectivePickMode(int mode, NMLOpt type, int subNodes) {
    // Mode 2 falls back to 0 for the existing kinds when there are no subnodes.
    if (mode == 2 && (type == nmlExisting || type == nmlExOfIndSub) && subNodes == 0) return 0;
    return mode;
}

NMLOpt InstrListKind(NMLOpt type, bool sub) {
    if (!sub) return type;
    return type == nmlFreeOfIndSub || type == nmlExOfIndSub ? nmlExWithIndSub : nmlExisting;
}

// The third value, whether the pick is complete, needs a nonzero sad only when sub is set.
InstrPickResult PickResult(int add, int sad, bool sub) { return {add, sad, add != 0 && (sad != 0 || !sub), sub}; }

std::vector<std::wstring> EntriesByAddress(const NetMapType& entries) {
    // A multimap keeps entries that share an address, in the order they were met; a map would drop
    // all but the first.
    std::multimap<int, std::wstring> byAddress;
    for (const auto& [text, address] : entries) byAddress.emplace(address, text);
    std::vector<std::wstring> texts;
    for (const auto& entry : byAddress) texts.push_back(entry.second);
    return texts;
}

}  // namespace Dravenco
