#pragma once
// Drawing and measuring text on a device context: the text extent, scope
// guards that select a font and a text colour and put the old ones back
// (also when the drawing code throws), and the font height that keeps a
// sample text equally wide under another mapping mode.
#include <string>

#include <wx/dc.h>

#include "core/ConstColours.h"
#include "core/LogFontW.h"

namespace Dravenco {

// (0, 0) when the context cannot measure.
wxSize TextExtent(wxDC& dc, const std::wstring& text);

class FontSelect {
public:
    FontSelect(wxDC& dc, const LogFontW* font, COLORREF textColour);
    ~FontSelect();
    FontSelect(const FontSelect&) = delete;
    FontSelect& operator=(const FontSelect&) = delete;

    bool Created() const { return created_; }

private:
    wxDC& dc_;
    wxColour oldTextColour_;
    wxFont font_;
    bool created_;
    wxFont oldFont_;
};

class TextColorSelect {
public:
    TextColorSelect(wxDC& dc, COLORREF textColour);
    ~TextColorSelect();
    TextColorSelect(const TextColorSelect&) = delete;
    TextColorSelect& operator=(const TextColorSelect&) = delete;

private:
    wxDC& dc_;
    wxColour oldTextColour_;
};

// "Room 001 " six times: as wide as a row of the views' widest texts.
extern const std::wstring kMeasureSample;

// The height for mapping mode B (a wxMappingMode) that makes the sample as wide
// in device units as `font` makes it under mode A. The context's mapping mode
// is the same afterwards.
int MeasureSampleText(wxDC& dc, LogFontW font, int mappingModeA, int mappingModeB);
// height × widthA ÷ widthB, truncated; a failed measurement (widthB 0) keeps
// the height.
int ScaledFontHeight(int height, int widthA, int widthB);

}  // namespace Dravenco
