#pragma once
// The GUI library's font made from a font description.
#include <cstdint>
#include <string_view>

#include <wx/font.h>

#include "core/LogFontW.h"

namespace Dravenco {

int32_t FontHeight(const LogFontW& font);
// The description's own characters up to the terminating zero (all 32 when
// there is none); valid while the description lives.
std::u16string_view FontFaceName(const LogFontW& font);

// Height: negative is the character height, positive the cell height, both in
// logical units of the context the font is drawn on; 0 keeps the default size.
wxFont ToWxFont(const LogFontW& font);
// The description of a chosen font; what the font does not say (the height's
// sign, character set, precisions) is kept from `was`.
LogFontW FromWxFont(const wxFont& font, const LogFontW& was);

}  // namespace Dravenco
