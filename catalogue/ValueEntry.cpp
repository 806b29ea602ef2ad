#include "catalogue/ValueEntry.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

#include "catalogue/RTTRXML.h"
#include "catalogue/ValueText.h"
#include "core/ConstUnits.h"
#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/NumberEntry.h"

namespace Dravenco {
namespace {

// An Italian operator types "2,5": a comma is the decimal point.
std::wstring Normalised(const std::wstring& text) {
    std::wstring normalised = TrimBlanks(text);
    std::replace(normalised.begin(), normalised.end(), L',', L'.');
    return normalised;
}

std::optional<double> WholeNumber(const std::wstring& text) {
    if (!IsNumberEntry(text)) return std::nullopt;
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    double number = 0;
    if (!(stream >> number) || !std::isfinite(number)) return std::nullopt;
    stream >> std::ws;
    if (!stream.eof()) return std::nullopt;
    return number;
}

// The plain text of the number a time text stands for, and the number.
struct Reading {
    std::wstring text;
    std::optional<double> number;
};

Reading ReadingOf(const RTTypePure& type, const std::wstring& text, bool timeFormat, bool hourCounterFormat) {
    if (timeFormat && CanHaveTimeFormat(type)) {
        const std::optional<int> seconds = ReadDelayEntry(text);
        if (!seconds) return {};
        return {std::to_wstring(*seconds), *seconds};
    }
    if (hourCounterFormat && CanHaveHCntFormat(type)) {
        if (!IsDurationEntry(DurationKind::hourCounter, text)) return {};
        const uint32_t seconds = TextToHourCounter(text);
        return {std::to_wstring(seconds), static_cast<double>(seconds)};
    }
    return {text, WholeNumber(text)};
}

}  // namespace

EntryRead ReadValueEntry(const RTTypePure& type, const std::wstring& text, boost::any& value, bool timeFormat,
                         bool hourCounterFormat) {
    const Reading reading = ReadingOf(type, Normalised(text), timeFormat, hourCounterFormat);
    if (!reading.number) return EntryRead::notAValue;
    boost::any read = value;
    std::wistringstream stream(reading.text);
    stream.imbue(std::locale::classic());
    type.WIstream(stream, read);
    // The measure refused a number it cannot encode, or an integer beyond the int range.
    if (stream.fail()) return EntryRead::outOfRange;
    // What the type left unread: decimals typed for a whole count, an exponent.
    stream >> std::ws;
    if (!stream.eof()) return EntryRead::notAValue;
    // The encoders keep the low bits of a number too large for them, and
    // round one finer than their step: a value that wrapped lies far from what
    // was typed, and a typed number the measure cannot hold exactly would
    // reach the instrument as another.
    const double held = type.ToDouble(read), typed = *reading.number;
    if (std::abs(held - typed) >= 1) return EntryRead::outOfRange;
    if (std::abs(held - typed) > 1e-6 * std::max(1.0, std::abs(typed))) return EntryRead::notAValue;
    value = std::move(read);
    return EntryRead::value;
}

EntryRead ReadValueEntryFmt(const RTTypePure& type, const std::wstring& text, boost::any& value) {
    if (dynamic_cast<const RTTRXML<bool>*>(&type)) {
        const std::wstring trimmed = TrimBlanks(text);
        if (trimmed == CW_Bit_On) return ReadValueEntry(type, L"1", value, true, true);
        if (trimmed == CW_Bit_Off) return ReadValueEntry(type, L"0", value, true, true);
    }
    return ReadValueEntry(type, text, value, true, true);
}

bool WithinRange(const RTTypePure& type, const boost::any& value, const boost::any& min, const boost::any& max) {
    const double number = type.ToDouble(value);
    // The bounds went through the same encoding as the value: only the noise of a division may part them.
    const auto slack = [](double bound) { return 1e-9 * std::max(1.0, std::abs(bound)); };
    if (!min.empty() && number < type.ToDouble(min) - slack(type.ToDouble(min))) return false;
    if (!max.empty() && number > type.ToDouble(max) + slack(type.ToDouble(max))) return false;
    return true;
}

std::wstring EntryRefusal(EntryRead why, const std::wstring& parameter, const std::wstring& text,
                          const std::wstring& minText, const std::wstring& maxText) {
    if (why == EntryRead::outOfRange)
        return Translate(L"CTW_Entry_out_of_range", {parameter, text, minText, maxText});
    return Translate(L"CTW_Entry_not_a_value", {parameter, text});
}

EntryTarget EntryTargetOf(const InstrParPure& par) {
    return {par.RTTPure(), par.DlgText(), par.MinValue(), par.MaxValue()};
}

EntryTarget EntryTargetOf(const MbpPure& par) { return {par.MRTPure(), par.DlgText(), par.MinValue(), par.MaxValue()}; }

std::optional<std::wstring> ReadEntryOrRefuse(const EntryTarget& target, const std::wstring& text, boost::any& value,
                                              EntryForm form, bool bounded) {
    const RTTypePure& type = target.type;
    boost::any read = value;
    EntryRead result = form == EntryForm::sheet ? ReadValueEntryFmt(type, text, read)
                                                : ReadValueEntry(type, text, read, form == EntryForm::timeText,
                                                                 form == EntryForm::timeText);
    if (result == EntryRead::value && bounded && !WithinRange(type, read, target.min, target.max))
        result = EntryRead::outOfRange;
    if (result == EntryRead::value) {
        value = std::move(read);
        return std::nullopt;
    }
    const auto bound = [&](const boost::any& b) {
        if (b.empty()) return std::wstring();
        return form == EntryForm::sheet ? ToWStringFmt(type, b)
                                        : ToWString(type, b, form == EntryForm::timeText, form == EntryForm::timeText);
    };
    return EntryRefusal(result, target.name, TrimBlanks(text), bound(target.min), bound(target.max));
}

}  // namespace Dravenco
