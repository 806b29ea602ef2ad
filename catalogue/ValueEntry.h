#pragma once
// A value the operator typed (in an instrument window or a settings sheet),
// read strictly: the whole text must read in the parameter's form, and the
// value it gives must be one the parameter holds. Unlike the plain text form,
// which reads what it can and keeps the rest, nothing half read ever reaches
// an instrument.
#include <optional>
#include <string>

#include <boost/any.hpp>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "catalogue/RTTypePure.h"

namespace Dravenco {

enum class EntryRead { value, notAValue, outOfRange };

// Reads `text` into `value` (which keeps its measure's scaling), "," counting
// as the decimal point and blanks around the number allowed; a delay or a
// run-hour counter is read as its time text where the format flags ask for
// it. `value` changes only when the result is `value`. A number the measure
// cannot hold is out of range when it would wrap, and no value when it has
// more decimals than the measure's step.
EntryRead ReadValueEntry(const RTTypePure& type, const std::wstring& text, boost::any& value, bool timeFormat,
                         bool hourCounterFormat);
// As ReadValueEntry with both time texts, and the texts of a catalogue bit
// ("on_", "oFF") beside "1" and "0": the form of the settings sheets.
EntryRead ReadValueEntryFmt(const RTTypePure& type, const std::wstring& text, boost::any& value);

// Whether the value lies within the bounds (values of the same measure; an
// empty bound does not bound).
bool WithinRange(const RTTypePure& type, const boost::any& value, const boost::any& min, const boost::any& max);

// What the operator is told of a refused text, in the current language: the
// parameter's name, the text and why; an out-of-range text names the range
// from `minText` to `maxText`.
std::wstring EntryRefusal(EntryRead why, const std::wstring& parameter, const std::wstring& text,
                          const std::wstring& minText, const std::wstring& maxText);

// The parameter a text is read for: its type, the name the operator knows it
// by (its dialog text) and its range.
struct EntryTarget {
    const RTTypePure& type;
    std::wstring name;
    boost::any min, max;
};
EntryTarget EntryTargetOf(const InstrParPure& par);
EntryTarget EntryTargetOf(const MbpPure& par);

// The form a text is written in: an instrument window's (delays and counters
// as time text or not), or a settings sheet's (ReadValueEntryFmt).
enum class EntryForm { plain, timeText, sheet };

// Reads `text` into `value`, within the parameter's range when `bounded`;
// what to tell the operator when it does not read, and nothing when it did.
std::optional<std::wstring> ReadEntryOrRefuse(const EntryTarget& target, const std::wstring& text, boost::any& value,
                                              EntryForm form, bool bounded);

}  // namespace Dravenco
