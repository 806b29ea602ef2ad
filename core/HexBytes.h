#pragma once
// Bytes as upper-case hexadecimal text (high nibble first, no separators) and back.
#include <array>
#include <string>

#include "core/Bytes.h"

namespace Dravenco {

char NibbleToHex(unsigned value);
wchar_t NibbleToHexW(unsigned value);
std::string ByteToHex(unsigned char byte);
std::wstring ByteToHexW(unsigned char byte);
std::string BytesToHex(const VUC& bytes);
std::wstring BytesToHexW(const VUC& bytes);
// 0-9 and 10-15 for "0"-"9" and "A"-"F"; -1 for anything else. A table that
// inlines: the history readers ask it for every digit of a year of lines.
inline constexpr std::array<signed char, 256> kHexDigitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<signed char>(c - 'A' + 10);
    return values;
}();
inline int HexDigitValue(char c) { return kHexDigitValues[static_cast<unsigned char>(c)]; }
// Reads pairs of digits, skipping blanks and punctuation (also inside a pair);
// any other character gives an empty vector. Lower-case digits count too, so
// that an operator typing "0a" gets 0x0A.
VUC HexToBytes(std::string text);
VUC HexWToBytes(std::wstring text);

}  // namespace Dravenco
