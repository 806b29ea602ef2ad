#pragma once
// Values as text, through their value type: the plain form (what WOstream
// writes), the formatted forms (a delay as days and h:mm:ss, a run-hour counter
// as h:mm:ss, a bit as "on_"/"oFF"), and the comparison of two values.
// Texts are written and read in the classic locale whatever the process locale
// is; reading a text without a number leaves the value as it was.
#include <string>

#include <boost/any.hpp>

#include "catalogue/RTTypePure.h"

namespace Dravenco {

std::wstring ToWString(const RTTypePure& type, const boost::any& value);
void FromWString(const RTTypePure& type, const std::wstring& text, boost::any& value);

std::wstring ToWString(const RTTypePure& type, const boost::any& value, bool timeFormat, bool hourCounterFormat);
void FromWString(const RTTypePure& type, const std::wstring& text, boost::any& value, bool timeFormat,
                 bool hourCounterFormat);

std::wstring ToWStringFmt(const RTTypePure& type, const boost::any& value);
void FromWStringFmt(const RTTypePure& type, const std::wstring& text, boost::any& value);

// Only catalogue delays have the time text and only catalogue run-hour counters
// the hour-counter text; a plain three-byte count (Dy3) is always shown plainly.
bool CanHaveTimeFormat(const RTTypePure& type);
bool CanHaveHCntFormat(const RTTypePure& type);

// Equal byte forms; the scaling a generic Modbus value carries takes no part.
bool Same(const RTTypePure& type, const boost::any& a, const boost::any& b);

}  // namespace Dravenco
