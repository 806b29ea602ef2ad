#pragma once
// Font descriptions: the narrow form the older document format stores, and
// the GUI library's font made from a description.
#include <cstdint>
#include <string_view>

#include <wx/font.h>

#include "core/LogFontW.h"

namespace Dravenco {

using LogFontA = LogFontOf<char>;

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
