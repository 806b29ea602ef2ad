/*
 * One test of the character code serves both functions: one strips what fails it, the other gives
 * the index of the first failure.
 */
#include "core/StorableText.h"

#include <algorithm>

namespace Dravenco {

bool StorableCharacter(uint32_t code) { return code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

std::wstring StorableText(std::wstring text) {
    // A negative wchar_t becomes a number far above 0x10FFFF in the cast and is removed too.
    std::erase_if(text, [](wchar_t c) { return !StorableCharacter(static_cast<uint32_t>(c)); });
    return text;
}

size_t FirstUnstorable(std::wstring_view text) {
    const auto found =
        std::find_if(text.begin(), text.end(), [](wchar_t c) { return !StorableCharacter(static_cast<uint32_t>(c)); });
    return found == text.end() ? std::wstring_view::npos : static_cast<size_t>(found - text.begin());
}

}  // namespace Dravenco
