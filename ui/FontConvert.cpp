#include "ui/FontConvert.h"

#include <cstdlib>

namespace Dravenco {

namespace {

template <class To, class From>
To CopyNumericFields(const From& from) {
    To to;
    to.lfHeight = from.lfHeight;
    to.lfWidth = from.lfWidth;
    to.lfEscapement = from.lfEscapement;
    to.lfOrientation = from.lfOrientation;
    to.lfWeight = from.lfWeight;
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
    return to;
}

}  // namespace

LogFontA LogFontWToA(LogFontW font) {
    auto narrow = CopyNumericFields<LogFontA>(font);
    for (size_t i = 0; i < font.lfFaceName.size(); ++i)
        narrow.lfFaceName[i] = static_cast<char>(font.lfFaceName[i] & 0xFF);
    return narrow;
}

LogFontW LogFontAToW(LogFontA font) {
    auto wide = CopyNumericFields<LogFontW>(font);
    for (size_t i = 0; i < font.lfFaceName.size(); ++i)
        wide.lfFaceName[i] = static_cast<char16_t>(static_cast<unsigned char>(font.lfFaceName[i]));
    return wide;
}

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
