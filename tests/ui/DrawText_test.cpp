// Text on a real device context: measuring, the font and colour guards, the
// sample height under two mapping modes, and a printer page's margins.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/filename.h>

#include "ui/ColourConvert.h"
#include "ui/DrawText.h"
#include "ui/FontConvert.h"
#include "ui/PrinterMargins.h"

namespace Dravenco {
namespace {

// A negative height follows the LOGFONT convention: it gives the size of the characters without
// the internal leading, so a larger font has a lower number.
LogFontW Sans(int height) {
    LogFontW font;
    font.lfHeight = height;
    const std::u16string_view face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), font.lfFaceName.begin());
    return font;
}

// Draws into a bitmap in memory, starting with a known font and a blue text colour that the guard
// tests expect to find again. The bitmap is declared before the context, so it is created first
// and destroyed last.
class MemoryDc : public testing::Test {
protected:
    MemoryDc() : bitmap_(400, 200), dc_(bitmap_) {
        dc_.SetFont(ToWxFont(Sans(-12)));
        dc_.SetTextForeground(*wxBLUE);
    }
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

TEST_F(MemoryDc, TextExtentGrowsWithTheTextAndTheFont) {
    const wxSize one = TextExtent(dc_, L"Room 001");
    const wxSize two = TextExtent(dc_, L"Room 001 Room 001");
    EXPECT_GT(one.x, 0);
    EXPECT_GT(one.y, 0);
    EXPECT_GT(two.x, one.x);
    const LogFontW big = Sans(-36);
    const FontSelect select(dc_, &big, CC_Red);
    // The font is three times as high, 36 against 12; asking for more than twice the width leaves
    // room for rounding of glyph widths.
    EXPECT_GT(TextExtent(dc_, L"Room 001").x, 2 * one.x);
}

TEST(TextExtent, IsZeroWhenTheContextCannotMeasure) {
    wxMemoryDC unbound;  // no bitmap selected
    EXPECT_EQ(TextExtent(unbound, L"Room 001"), wxSize(0, 0));
}

// The guards nest: unwinding destroys the colour guard first, then the font guard, so each puts
// back what it found and the context ends with its first font and blue.
TEST_F(MemoryDc, GuardsPutTheFontAndColourBackAlsoOnAThrow) {
    const wxFont before = dc_.GetFont();
    const LogFontW big = Sans(-30);
    try {
        const FontSelect select(dc_, &big, CC_Red);
        EXPECT_TRUE(select.Created());
        EXPECT_EQ(FromWxColour(dc_.GetTextForeground()), CC_Red);
        EXPECT_NE(dc_.GetFont(), before);
        const TextColorSelect colour(dc_, CC_Dark_Green);
        EXPECT_EQ(FromWxColour(dc_.GetTextForeground()), CC_Dark_Green);
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(dc_.GetFont(), before);
    EXPECT_EQ(dc_.GetTextForeground(), *wxBLUE);
}

TEST_F(MemoryDc, MeasureSampleTextKeepsTheSampleEquallyWide) {
    // Points are neither of the modes passed in below, so a mode left behind by the measuring
    // would show.
    dc_.SetMapMode(wxMM_POINTS);
    // With the same mode on both sides there is nothing to convert, and the height comes back
    // unchanged.
    EXPECT_EQ(MeasureSampleText(dc_, Sans(-40), wxMM_TEXT, wxMM_TEXT), -40);
    EXPECT_EQ(MeasureSampleText(dc_, Sans(-40), wxMM_LOMETRIC, wxMM_LOMETRIC), -40);
    EXPECT_EQ(dc_.GetMapMode(), wxMM_POINTS);

    // A height for tenths of a millimetre that draws the sample as wide on the
    // device as 20 pixels draw it in device units.
    const int height = MeasureSampleText(dc_, Sans(-20), wxMM_TEXT, wxMM_LOMETRIC);
    EXPECT_EQ(dc_.GetMapMode(), wxMM_POINTS);
    // A tenth of a millimetre is finer than a pixel at common screen resolutions. At 96 dots per
    // inch 20 pixels are about 5.3 mm, or 53 units, so the height has to go further below zero.
    ASSERT_LT(height, -20);

    // Returns the sample's width in device pixels, the one unit in which the two modes compare. It
    // leaves the context in the mode it was given, so the check of the restored mode has to come
    // before.
    auto deviceWidth = [&](int fontHeight, wxMappingMode mode) {
        dc_.SetMapMode(mode);
        const LogFontW font = Sans(fontHeight);
        const FontSelect select(dc_, &font, CC_Black);
        return dc_.LogicalToDeviceXRel(TextExtent(dc_, kMeasureSample).x);
    };
    const int wanted = deviceWidth(-20, wxMM_TEXT);
    const int got = deviceWidth(height, wxMM_LOMETRIC);
    // Heights are whole numbers and glyph widths are rounded, so the widths may differ by a tenth.
    EXPECT_NEAR(got, wanted, wanted * 0.1) << "height " << height;
}

TEST(PrinterMargins, ReadsAPostScriptPageWithoutChangingTheMappingMode) {
    wxPrintData print;
    print.SetPaperId(wxPAPER_A4);
    // Creating the name also creates the file, which is why the test removes it at the end. With
    // the file print mode, output goes there and not to a printer.
    print.SetFilename(wxFileName::CreateTempFileName("x571m-margins"));
    print.SetPrintMode(wxPRINT_MODE_FILE);
    wxPostScriptDC dc(print);
    ASSERT_TRUE(dc.IsOk());
    // In this mode a logical unit is 0.1 mm, so sizes taken in logical units would not be the
    // millimetres expected below.
    dc.SetMapMode(wxMM_LOMETRIC);

    const PrinterPage page = PageOfPrinter(dc);
    EXPECT_EQ(page.printableWidthMm, 210);
    EXPECT_EQ(page.printableHeightMm, 297);
    EXPECT_GT(page.dotsPerInchX, 0);

    const PrinterMarginsInches margins = PrinterMargins(dc);
    EXPECT_EQ(dc.GetMapMode(), wxMM_LOMETRIC);
    EXPECT_FLOAT_EQ(margins.left, 0.011f);  // the whole sheet is printable
    EXPECT_FLOAT_EQ(margins.top, 0.011f);
    for (float margin : {margins.right, margins.bottom}) {
        EXPECT_GE(margin, 0.0f);
        EXPECT_LT(margin, 0.1f);
    }
    wxRemoveFile(print.GetFilename());
}

}  // namespace
}  // namespace Dravenco
