#pragma once
// Narrow/wide conversion character by character (no code pages), decimal
// texts of numbers, and C strings as byte vectors.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace Dravenco {

std::wstring StrToWStr(std::string text);   // each byte becomes one wide character
std::string WStrToStr(std::wstring text);   // each character keeps its low 8 bits
std::wstring IntToWStr(const int& value);
std::wstring UIntToWStr(const uint32_t& value);
std::string IntToStr(const int& value);

// UTF-16 code units of the text: a character beyond the basic plane becomes a
// surrogate pair, one that is no Unicode character (above U+10FFFF or
// negative) becomes U+FFFD. A lone surrogate is kept as it stands.
std::u16string WideToUtf16(std::wstring_view text);
// Pairs of surrogates join into one character; a lone surrogate stays as it is.
std::wstring Utf16ToWide(std::u16string_view text);

// The characters as 16-bit values, low byte first, then two zero bytes.
VUC WCStrToBytes(const wchar_t* text);
// The bytes followed by one zero byte.
VUC StrZToBytes(const char* text);

}  // namespace Dravenco
