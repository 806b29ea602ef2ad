#include "ui/FontConvert.h"

#include <cstdlib>

namespace Dravenco {

int32_t FontHeight(const LogFontW& font) { return font.lfHeight; }

std::u16string_view FontFaceName(const LogFontW& font) {
    const std::u16string_view all(font.lfFaceName.data(), font.lfFaceName.size());
    return all.substr(0, all.find(u'\0'));
}

wxFont ToWxFont(const LogFontW& font) {
    wxFontInfo info = font.lfHeight != 0 ? wxFontInfo(wxSize(0, std::abs(font.lfHeight))) : wxFontInfo();
    const std::wstring face = font.FaceName();
    if (!face.empty()) info.FaceName(face);
    if (font.lfWeight != 0) info.Weight(font.lfWeight);
    info.Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0).Strikethrough(font.lfStrikeOut != 0);
    return wxFont(info);
}

}  // namespace Dravenco
