/*
 * Converts between UTF-16 and wide strings that hold one code point per character, joining and
 * splitting surrogate pairs; a lone surrogate passes through unchanged either way.
 */
#include "core/XmlText.h"

namespace Dravenco {

std::wstring XmlToWide(const XMLCh* text) {
    std::wstring wide;
    if (!text) return wide;
    wide.reserve(std::char_traits<char16_t>::length(text));
    for (const XMLCh* p = text; *p; ++p) {
        const char32_t unit = *p;
        if (unit >= 0xD800 && unit <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Looking at p[1] stays in
            // bounds, since at worst it is the terminating zero.
            wide += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (p[1] - 0xDC00));
            ++p;
        } else {
            wide += static_cast<wchar_t>(unit);
        }
    }
    return wide;
}

std::u16string WideToXml(const std::wstring& text) {
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        const auto code = static_cast<char32_t>(c);
        if (code >= 0x10000 && code <= 0x10FFFF) {
            // 0x1F600 less 0x10000 is 0xF600: its top bits 0x3D give 0xD83D, its low ten bits
            // 0x200 give 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    return units;
}

}  // namespace Dravenco
