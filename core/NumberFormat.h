#pragma once
// A printf format for one number, as documents store them for the graph's
// axis: checked before it reaches a formatter, since a document may hold any
// text ("%s" or "%n" there would read or write memory that is not a number).
#include <string>

namespace Dravenco {

// True when the text is literal text and "%%" around exactly one conversion
// "%[flags][width][.precision]" of f, F, e, E, g or G (flags among "-+ #0").
bool IsSingleNumberFormat(const std::wstring& format);

// The number through the format when it passes the check, else through the
// fallback "%5.1f"; never longer than a bounded buffer.
std::wstring FormatNumber(const std::wstring& format, double value);

}  // namespace Dravenco
