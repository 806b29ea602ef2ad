/*
 * Translates between LogFontW and wxFont in both directions. ToWxFont treats a zero height or
 * weight and an empty face as unset, while FromWxFont starts from the old description and
 * overwrites what the wxFont can tell.
 */
#include "ui/FontConvert.h"

#include <cstdlib>

namespace Dravenco {

int32_t FontHeight(const LogFontW& font) { return font.lfHeight; }

std::u16string_view FontFaceName(const LogFontW& font) {
    const std::u16string_view all(font.lfFaceName.data(), font.lfFaceName.size());
    return all.substr(0, all.find(u'\0'));
}

wxFont ToWxFont(const LogFontW& font) {
    // Width 0 leaves the width to the toolkit. The height's sign is lost here, so FromWxFont needs
    // `was`.
    wxFontInfo info = font.lfHeight != 0 ? wxFontInfo(wxSize(0, std::abs(font.lfHeight))) : wxFontInfo();
    const std::wstring face = font.FaceName();
    if (!face.empty()) info.FaceName(face);
    if (font.lfWeight != 0) info.Weight(font.lfWeight);
    info.Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0).Strikethrough(font.lfStrikeOut != 0);
    return wxFont(info);
}

LogFontW FromWxFont(const wxFont& font, const LogFontW& was) {
    LogFontW result = was;
    if (!font.IsOk()) return result;
    const int pixels = font.GetPixelSize().y;
    // 16 pixels become 16 when the old height was positive, otherwise -16.
    if (pixels > 0) result.lfHeight = was.lfHeight > 0 ? pixels : -pixels;
    result.lfWeight = font.GetNumericWeight();
    result.lfItalic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
    result.lfUnderline = font.GetUnderlined() ? 1 : 0;
    result.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
    const std::wstring face = font.GetFaceName().ToStdWstring();
    result.lfFaceName.fill(0);
    // Stops one short of the array, so a terminating zero remains.
    for (size_t i = 0; i < face.size() && i + 1 < result.lfFaceName.size(); ++i)
        result.lfFaceName[i] = static_cast<char16_t>(face[i]);
    return result;
}

}  // namespace Dravenco
