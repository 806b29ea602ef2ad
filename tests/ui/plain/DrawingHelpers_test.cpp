// Colours, font descriptions, page margins and sample heights: the parts that
// need no window.
#include <gtest/gtest.h>

#include "ui/ColourConvert.h"
#include "ui/DrawText.h"
#include "ui/FontConvert.h"
#include "ui/PrinterMargins.h"

namespace Dravenco {
namespace {

TEST(ColorRefToPGL, SplitsTheBytesIntoOpaqueChannels) {
    struct Case {
        COLORREF colour;
        float red, green, blue;
    } cases[] = {
        {0x000000FF, 1.0f, 0.0f, 0.0f},  // the low byte is red
        {0x00FF0000, 0.0f, 0.0f, 1.0f},
        {MakeColorRef(0, 51, 102), 0.0f, 0.2f, 0.4f},
        {0xFF000000, 0.0f, 0.0f, 0.0f},  // the top byte is no channel
    };
    for (const auto& c : cases) {
        const CPGLColor pgl = ColorRefToPGL(c.colour);
        EXPECT_FLOAT_EQ(pgl.red, c.red) << std::hex << c.colour;
        EXPECT_FLOAT_EQ(pgl.green, c.green) << std::hex << c.colour;
        EXPECT_FLOAT_EQ(pgl.blue, c.blue) << std::hex << c.colour;
        EXPECT_FLOAT_EQ(pgl.opacity, 1.0f);
    }
}

LogFontW SampleFont(std::u16string_view face) {
    LogFontW font;
    font.lfHeight = -13;
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = -900;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    font.lfCharSet = 238;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 5;
    font.lfPitchAndFamily = 0x22;
    for (size_t i = 0; i < face.size() && i < font.lfFaceName.size(); ++i) font.lfFaceName[i] = face[i];
    return font;
}

TEST(LogFontNarrowForm, KeepsEveryFieldThroughARoundTrip) {
    const LogFontW font = SampleFont(u"Courier New");
    const LogFontA narrow = LogFontWToA(font);
    EXPECT_EQ(std::string(narrow.lfFaceName.data()), "Courier New");
    EXPECT_EQ(narrow.lfEscapement, 900);
    EXPECT_EQ(narrow.lfOrientation, -900);
    EXPECT_EQ(narrow.lfPitchAndFamily, 0x22);
    EXPECT_EQ(LogFontAToW(narrow), font);
}

TEST(LogFontNarrowForm, NarrowsToTheLowByteAndWidensBytesAsUnsigned) {
    const LogFontA narrow = LogFontWToA(SampleFont(u"\u00E9\u0141x"));  // é, Ł (0x141)
    EXPECT_EQ(static_cast<unsigned char>(narrow.lfFaceName[0]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(narrow.lfFaceName[1]), 0x41);
    const LogFontW wide = LogFontAToW(narrow);
    EXPECT_EQ(wide.lfFaceName[0], u'\u00E9');
    EXPECT_EQ(wide.lfFaceName[1], u'A');
    EXPECT_EQ(wide.lfFaceName[2], u'x');
}

TEST(FontFaceName, ReadsTheDescriptionsOwnCharacters) {
    LogFontW font = SampleFont(u"Arial");
    EXPECT_EQ(FontFaceName(font), u"Arial");
    EXPECT_EQ(FontFaceName(font).data(), font.lfFaceName.data());
    EXPECT_EQ(FontHeight(font), -13);

    // A face name that fills all 32 characters has no terminating zero.
    font.lfFaceName.fill(u'W');
    EXPECT_EQ(FontFaceName(font), std::u16string(32, u'W'));
    EXPECT_TRUE(FontFaceName(LogFontW{}).empty());
}

TEST(ScaledFontHeight, ScalesByTheWidthRatioTruncating) {
    struct Case {
        int height, widthA, widthB, expected;
    } cases[] = {
        {-13, 500, 500, -13},         // the same width keeps the height
        {-13, 1000, 500, -26},
        {-13, 500, 1000, -6},         // -6.5 truncates toward zero
        {20, 333, 1000, 6},
        {-13, 500, 0, -13},           // a failed measurement keeps the height
        {-100000, 30000, 1000, -3000000},  // no overflow in the product
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledFontHeight(c.height, c.widthA, c.widthB), c.expected)
            << c.height << " " << c.widthA << " " << c.widthB;
}

TEST(MarginsOfPage, ConvertsTheUnprintableBordersToInches) {
    // Printable everywhere but a 100-pixel strip on the left, at 100 dpi: the
    // left margin is one inch plus the added thousandth and hundredth.
    const PrinterMarginsInches leftStrip = MarginsOfPage({850, 1100, 100, 0, 190, 279, 100, 100});
    EXPECT_FLOAT_EQ(leftStrip.left, 1.011f);
    EXPECT_FLOAT_EQ(leftStrip.top, 0.011f);

    // 254 dpi: 10 pixels a millimetre. 200 mm come back as 1999 pixels, so
    // the right margin is 2100 - 1999 - 50 = 51 pixels, 201 thousandths.
    const PrinterMarginsInches a4 = MarginsOfPage({2100, 2970, 50, 40, 200, 287, 254, 254});
    EXPECT_FLOAT_EQ(a4.left, (197 + 1) / 1000.0f + 0.01f);
    EXPECT_FLOAT_EQ(a4.right, (201 + 1) / 1000.0f + 0.01f);
    EXPECT_FLOAT_EQ(a4.top, (157 + 1) / 1000.0f + 0.01f);
    EXPECT_FLOAT_EQ(a4.bottom, (240 + 1) / 1000.0f + 0.01f);  // 2970 - 2869 - 40 = 61 pixels

    // A printable area reported larger than the sheet gives a negative right
    // margin but a positive bottom one.
    const PrinterMarginsInches oversize = MarginsOfPage({1000, 1000, 0, 0, 300, 300, 100, 100});
    EXPECT_LT(oversize.right, 0.0f);
    EXPECT_GT(oversize.bottom, 0.0f);

    EXPECT_THROW(MarginsOfPage({1000, 1000, 0, 0, 200, 200, 0, 0}), std::invalid_argument);
}

}  // namespace
}  // namespace Dravenco
