#include <gtest/gtest.h>

#include "core/ConstDefaults.h"
#include "ui/FontConvert.h"

namespace Dravenco {
namespace {

// A font chosen in the font dialog, stored back into the document's font
// description: what the dialog chose replaces, the rest stays.
TEST(FontConvert, AChosenFontKeepsWhatTheToolkitDoesNotSay) {
    LogFontW start = LGF_options;
    wxFont font(wxFontInfo(wxSize(0, 20)).FaceName("DejaVu Sans").Bold().Italic().Underlined().Strikethrough());
    const LogFontW stored = FromWxFont(font, start);
    EXPECT_EQ(stored.FaceName(), L"DejaVu Sans");
    EXPECT_EQ(stored.lfWeight, 700);
    EXPECT_EQ(stored.lfItalic, 1);
    EXPECT_EQ(stored.lfUnderline, 1);
    EXPECT_EQ(stored.lfStrikeOut, 1);
    EXPECT_LT(stored.lfHeight, 0);  // a character height, as the stored one was
    EXPECT_EQ(stored.lfCharSet, start.lfCharSet);
    EXPECT_EQ(stored.lfOutPrecision, start.lfOutPrecision);
    EXPECT_EQ(stored.lfPitchAndFamily, start.lfPitchAndFamily);
    // Shown again, it is the same font.
    const wxFont again = ToWxFont(stored);
    EXPECT_EQ(again.GetFaceName(), font.GetFaceName());
    EXPECT_EQ(again.GetPixelSize().y, font.GetPixelSize().y);
    EXPECT_EQ(again.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(again.GetUnderlined());

}

}  // namespace
}  // namespace Dravenco
