#include "ui/DrawText.h"

#include <cstdint>

#include "ui/ColourConvert.h"
#include "ui/FontConvert.h"

namespace Dravenco {

wxSize TextExtent(wxDC& dc, const std::wstring& text) {
    if (!dc.IsOk()) return {0, 0};
    return dc.GetTextExtent(wxString(text));
}

FontSelect::FontSelect(wxDC& dc, const LogFontW* font, COLORREF textColour)
    : dc_(dc), oldTextColour_(dc.GetTextForeground()), font_(ToWxFont(*font)), created_(font_.IsOk()),
      oldFont_(dc.GetFont()) {
    dc_.SetTextForeground(ToWxColour(textColour));
    if (created_) dc_.SetFont(font_);
}

FontSelect::~FontSelect() {
    dc_.SetFont(oldFont_);
    dc_.SetTextForeground(oldTextColour_);
}

TextColorSelect::TextColorSelect(wxDC& dc, COLORREF textColour) : dc_(dc), oldTextColour_(dc.GetTextForeground()) {
    dc_.SetTextForeground(ToWxColour(textColour));
}

TextColorSelect::~TextColorSelect() { dc_.SetTextForeground(oldTextColour_); }

const std::wstring kMeasureSample =
    L"Room 001 Room 001 Room 001 Room 001 Room 001 Room 001 ";

int ScaledFontHeight(int height, int widthA, int widthB) {
    if (widthB == 0) return height;
    return static_cast<int>(static_cast<int64_t>(height) * widthA / widthB);
}

namespace {

int SampleDeviceWidth(wxDC& dc, const LogFontW& font, int mappingMode) {
    dc.SetMapMode(static_cast<wxMappingMode>(mappingMode));
    const FontSelect select(dc, &font, CC_Black);
    return dc.LogicalToDeviceXRel(TextExtent(dc, kMeasureSample).x);
}

}  // namespace

int MeasureSampleText(wxDC& dc, LogFontW font, int mappingModeA, int mappingModeB) {
    const wxMappingMode remembered = dc.GetMapMode();
    const int widthA = SampleDeviceWidth(dc, font, mappingModeA);
    const int widthB = SampleDeviceWidth(dc, font, mappingModeB);
    dc.SetMapMode(remembered);
    return ScaledFontHeight(font.lfHeight, widthA, widthB);
}

}  // namespace Dravenco
