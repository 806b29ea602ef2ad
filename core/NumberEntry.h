#pragma once
// What an operator may type as a number in a value field: an optional sign,
// digits and at most one decimal point or comma. Nothing else (an exponent,
// "inf", a hexadecimal prefix, a second point) reaches an instrument or a
// document, since the guide promises only these forms.
#include <string_view>

namespace Dravenco {

// The text without blanks around it; at least one digit.
bool IsNumberEntry(std::wstring_view text);

}  // namespace Dravenco
