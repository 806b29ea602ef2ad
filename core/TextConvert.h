#pragma once
// Narrow/wide conversion character by character (no code pages), decimal
// texts of numbers, and C strings as byte vectors.
#include <cstdint>
#include <string>

#include "core/Bytes.h"

namespace Dravenco {

std::wstring StrToWStr(std::string text);   // each byte becomes one wide character
std::string WStrToStr(std::wstring text);   // each character keeps its low 8 bits
std::wstring IntToWStr(const int& value);
std::wstring UIntToWStr(const uint32_t& value);
std::string IntToStr(const int& value);

// The characters as 16-bit values, low byte first, then two zero bytes.
VUC WCStrToBytes(const wchar_t* text);
// The bytes followed by one zero byte.
VUC StrZToBytes(const char* text);

}  // namespace Dravenco
