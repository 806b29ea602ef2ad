#pragma once
// What a stored text (a name, a label, a format a document keeps) may hold:
// every Unicode character but NUL. The portable document cannot hold NUL, a
// half of a surrogate pair or a number beyond U+10FFFF, and its reader refuses
// them; so no way in lets one into a stored text, and the writer never puts
// one down.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Dravenco {

bool StorableCharacter(uint32_t code);
// The text without the characters a stored text cannot hold.
std::wstring StorableText(std::wstring text);
// Where the first character a stored text cannot hold stands, or npos.
size_t FirstUnstorable(std::wstring_view text);

}  // namespace Dravenco
