#pragma once
// Font descriptions: the narrow form the older document format stores, and
// the GUI library's font made from a description.
#include <array>
#include <cstdint>
#include <string_view>

#include <wx/font.h>

#include "core/LogFontW.h"

namespace Dravenco {

// The same numeric fields as LogFontW with a face name of one-byte characters.
struct LogFontA {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::array<char, 32> lfFaceName{};

    bool operator==(const LogFontA&) const = default;
};

LogFontA LogFontWToA(LogFontW font);  // each face-name character keeps its low byte
LogFontW LogFontAToW(LogFontA font);  // each face-name byte, unsigned, becomes one character

int32_t FontHeight(const LogFontW& font);
// The description's own characters up to the terminating zero (all 32 when
// there is none); valid while the description lives.
std::u16string_view FontFaceName(const LogFontW& font);

// Height: negative is the character height, positive the cell height, both in
// logical units of the context the font is drawn on; 0 keeps the default size.
wxFont ToWxFont(const LogFontW& font);

}  // namespace Dravenco
