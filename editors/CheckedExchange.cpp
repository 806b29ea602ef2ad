#include "editors/CheckedExchange.h"

#include <string>

#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/TextConvert.h"
#include "core/Tokens.h"
#include "ui/DlgControls.h"
#include "editors/OptionEntries.h"

namespace Dravenco {

namespace {

std::wstring Typed(const DataExchange& dx, int id) { return TrimBlanks(EditGetText(dx.dialog, id)); }

}  // namespace

// A stored value outside the range (from an older file or a script) is shown
// and kept while the operator leaves it as shown: DDX_Int keeps it.
void DDX_IntInRange(DataExchange& dx, int id, int& value, int min, int max) {
    int typed = value;
    DDX_Int(dx, id, typed);
    if (dx.saveAndValidate && typed != value && (typed < min || typed > max))
        throw DataExchangeFailure(
            Translate(L"CTW_DX_Integer_range", {Typed(dx, id), std::to_wstring(min), std::to_wstring(max)}), id);
    value = typed;
}

void DDX_Byte(DataExchange& dx, int id, uint8_t& value) {
    int wide = value;
    DDX_IntInRange(dx, id, wide, 0, 255);
    value = static_cast<uint8_t>(wide);
}

// A delay the time text cannot show (a negative one, or one beyond three
// bytes, as a script may store) is shown as its seconds.
void DDX_DelayEntry(DataExchange& dx, int id, int& seconds, bool asText) {
    if (!dx.saveAndValidate) {
        EditSetText(dx.dialog, id,
                    asText && seconds >= 0 && seconds <= kLargestDelay ? DelayToText(seconds) : IntToWStr(seconds));
        return NoteShown(dx, id);
    }
    if (LeftAsShown(dx, id)) return;
    const std::optional<int> delay = ReadDelayEntry(EditGetText(dx.dialog, id));
    if (!delay) throw DataExchangeFailure(Translate(L"CTW_DX_Not_delay", {Typed(dx, id)}), id);
    seconds = *delay;
}

// An interval under a second (the "0" older files hold) is shown and kept
// while the operator leaves it as shown; DDX_Float keeps it exactly.
void DDX_PrintDays(DataExchange& dx, int id, int& seconds) {
    float days = static_cast<float>(seconds / 86400.0);
    if (!dx.saveAndValidate) return DDX_Float(dx, id, days);
    if (LeftAsShown(dx, id)) return;
    DDX_Float(dx, id, days);
    const std::optional<int> typed = PrintDaysToSeconds(days);
    if (!typed && days > kLongestPrintDays)
        throw DataExchangeFailure(
            Translate(CTW_DX_Print_interval_too_long, {Typed(dx, id), std::to_wstring(kLongestPrintDays)}), id);
    if (!typed) throw DataExchangeFailure(Translate(L"CTW_DX_Not_print_interval", {Typed(dx, id)}), id);
    seconds = *typed;
}

}  // namespace Dravenco
