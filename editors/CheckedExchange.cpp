#include "editors/CheckedExchange.h"

#include <string>

#include "core/Durations.h"
#include "core/TextConvert.h"
#include "ui/DlgControls.h"
#include "editors/OptionEntries.h"

namespace Dravenco {

void DDX_IntInRange(DataExchange& dx, int id, int& value, int min, int max) {
    int typed = value;
    DDX_Int(dx, id, typed);
    if (dx.saveAndValidate && (typed < min || typed > max))
        throw DataExchangeFailure("Please enter an integer between " + std::to_string(min) + " and " +
                                      std::to_string(max) + ".",
                                  id);
    value = typed;
}

void DDX_Byte(DataExchange& dx, int id, uint8_t& value) {
    int wide = value;
    DDX_IntInRange(dx, id, wide, 0, 255);
    value = static_cast<uint8_t>(wide);
}

void DDX_DelayEntry(DataExchange& dx, int id, int& seconds, bool asText) {
    if (!dx.saveAndValidate) return DDX_DelayOrSeconds(dx, id, seconds, asText);
    const std::wstring text = EditGetText(dx.dialog, id);
    const std::optional<int> delay = ReadDelayEntry(text);
    if (!delay)
        throw DataExchangeFailure("\"" + WStrToStr(text) +
                                      "\" is no delay: type seconds (90) or days and a time (1 2:03:04).",
                                  id);
    seconds = *delay;
}

void DDX_PrintDays(DataExchange& dx, int id, int& seconds) {
    float days = static_cast<float>(seconds / 86400.0);
    if (!dx.saveAndValidate) return DDX_Float(dx, id, days);
    DDX_Float(dx, id, days);
    const std::optional<int> typed = PrintDaysToSeconds(days);
    if (!typed) throw DataExchangeFailure("Please enter a print interval of at least one second (0.0000116 days).", id);
    seconds = *typed;
}

}  // namespace Dravenco
