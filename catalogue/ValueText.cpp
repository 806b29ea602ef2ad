#include "catalogue/ValueText.h"

#include <cstdint>
#include <locale>
#include <sstream>

#include "catalogue/RTTRXML.h"
#include "core/ConstUnits.h"
#include "core/Durations.h"

namespace Dravenco {
namespace {

bool IsCatalogueBit(const RTTypePure& type) { return dynamic_cast<const RTTRXML<bool>*>(&type) != nullptr; }

}  // namespace

std::wstring ToWString(const RTTypePure& type, const boost::any& value) {
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    type.WOstream(stream, value);
    return stream.str();
}

// The stream's state is deliberately not looked at: a failed read has left the
// value as it was, and that is all a caller of the plain form gets.
void FromWString(const RTTypePure& type, const std::wstring& text, boost::any& value) {
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    type.WIstream(stream, value);
}

bool CanHaveTimeFormat(const RTTypePure& type) { return dynamic_cast<const RTTRXML<Delay3>*>(&type) != nullptr; }

bool CanHaveHCntFormat(const RTTypePure& type) {
    return dynamic_cast<const RTTRXML<HourCounter>*>(&type) != nullptr;
}

// The counters are formatted from their count: a run-hour counter above the
// int range has no int text to go through and would otherwise show as 0.
std::wstring ToWString(const RTTypePure& type, const boost::any& value, bool timeFormat, bool hourCounterFormat) {
    if (timeFormat && CanHaveTimeFormat(type)) return DelayToText(static_cast<int>(type.ToDouble(value)));
    if (hourCounterFormat && CanHaveHCntFormat(type))
        return HourCounterToText(static_cast<uint32_t>(type.ToDouble(value)));
    return ToWString(type, value);
}

// Every text gives a count on the formatted paths: one without digits gives 0.
void FromWString(const RTTypePure& type, const std::wstring& text, boost::any& value, bool timeFormat,
                 bool hourCounterFormat) {
    if (timeFormat && CanHaveTimeFormat(type))
        FromWString(type, std::to_wstring(TextToDelay(text)), value);
    else if (hourCounterFormat && CanHaveHCntFormat(type))
        FromWString(type, std::to_wstring(TextToHourCounter(text)), value);
    else
        FromWString(type, text, value);
}

std::wstring ToWStringFmt(const RTTypePure& type, const boost::any& value) {
    if (IsCatalogueBit(type))
        return type.ToDouble(value) == 0 ? CW_Bit_Off : CW_Bit_On;
    return ToWString(type, value, true, true);
}

void FromWStringFmt(const RTTypePure& type, const std::wstring& text, boost::any& value) {
    if (IsCatalogueBit(type)) {
        if (text == CW_Bit_On) return FromWString(type, L"1", value, true, true);
        if (text == CW_Bit_Off) return FromWString(type, L"0", value, true, true);
    }
    FromWString(type, text, value, true, true);
}

bool Same(const RTTypePure& type, const boost::any& a, const boost::any& b) { return type.ToVUC(a) == type.ToVUC(b); }

}  // namespace Dravenco
