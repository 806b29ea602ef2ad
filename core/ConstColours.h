/*
 * Packs three 8-bit channels into one integer and takes them out again, then names the colours
 * built that way. The status, edit and grid colours are aliases of the basic ones, so a change to
 * a basic colour shows wherever an alias uses it. The plot colours are a separate type with no
 * conversion to or from the packed form.
 */
#pragma once
// Colours as plain values, turned into the GUI library's colours at the edge:
// window colours as 32-bit values 0x00BBGGRR, plot colours as four channels 0 to 1.
#include <cstdint>

namespace Dravenco {

using COLORREF = uint32_t;

// Red lies in the lowest byte, the reverse of the usual 0xRRGGBB notation: (255, 255, 128) gives
// 0x0080FFFF. The channels are widened before the shift, and the top byte stays zero.
constexpr COLORREF MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<COLORREF>(red) | static_cast<COLORREF>(green) << 8 | static_cast<COLORREF>(blue) << 16;
}
constexpr uint8_t RedOf(COLORREF colour) { return colour & 0xFF; }
constexpr uint8_t GreenOf(COLORREF colour) { return (colour >> 8) & 0xFF; }
// The mask drops whatever the top byte holds, so only the blue channel comes back.
constexpr uint8_t BlueOf(COLORREF colour) { return (colour >> 16) & 0xFF; }

struct CPGLColor {
    float red, green, blue, opacity;
};

inline constexpr COLORREF CC_Red = MakeColorRef(255, 0, 0);
inline constexpr COLORREF CC_Green = MakeColorRef(0, 255, 0);
inline constexpr COLORREF CC_Blue = MakeColorRef(0, 0, 255);
inline constexpr COLORREF CC_Black = MakeColorRef(0, 0, 0);
inline constexpr COLORREF CC_Yellow = MakeColorRef(255, 255, 0);
inline constexpr COLORREF CC_Light_Yellow = MakeColorRef(255, 255, 128);
inline constexpr COLORREF CC_White = MakeColorRef(255, 255, 255);
inline constexpr COLORREF CC_Grey = MakeColorRef(128, 128, 128);
inline constexpr COLORREF CC_Silver = MakeColorRef(192, 192, 192);
inline constexpr COLORREF CC_Light_Grey = MakeColorRef(224, 224, 224);
inline constexpr COLORREF CC_Dark_Red = MakeColorRef(128, 0, 0);
inline constexpr COLORREF CC_Dark_Green = MakeColorRef(0, 128, 0);
inline constexpr COLORREF CC_Dark_Blue = MakeColorRef(0, 0, 128);
inline constexpr COLORREF CC_Olive = MakeColorRef(128, 128, 0);
inline constexpr COLORREF CC_Dark_Yellow = MakeColorRef(192, 192, 0);
inline constexpr COLORREF CC_Pale_Olive = MakeColorRef(224, 224, 0);

// Status view.
inline constexpr COLORREF CC_Sts_Alarm = CC_Red;
inline constexpr COLORREF CC_Sts_No_Alarm = CC_Dark_Green;
inline constexpr COLORREF CC_Sts_Not_Linked_Yet = CC_Grey;
// The same red as the alarm and the lost link: colour alone does not tell these three apart.
inline constexpr COLORREF CC_Sts_No_Link = CC_Red;
inline constexpr COLORREF CC_Sts_Yes_Link = CC_Dark_Green;
inline constexpr COLORREF CC_Sts_Not_Yet_Or_Int_Link = CC_Pale_Olive;
inline constexpr COLORREF CC_Sts_Lost_Link = CC_Red;  // and any higher state

// Option edit fields and option grids.
inline constexpr COLORREF CC_Edit_Brush_Marked = CC_Yellow;
inline constexpr COLORREF CC_Edit_Brush_Plain = CC_White;
inline constexpr COLORREF CC_Edit_Text_Marked = CC_Blue;
inline constexpr COLORREF CC_Grid_Disabled = CC_Light_Yellow;
inline constexpr COLORREF CC_Grid_Static = CC_Light_Grey;
inline constexpr COLORREF CC_Grid_Other = CC_White;
inline constexpr COLORREF CC_Grid = CC_Silver;

// Graph background gradients.
inline constexpr CPGLColor CCPGL_Horizontal_From{1.0f, 0.8f, 0.8f, 1.0f};
// Only green rises, from 0.8 to 1, so the gradient runs from pale red to pale yellow.
inline constexpr CPGLColor CCPGL_Horizontal_To{1.0f, 1.0f, 0.8f, 1.0f};
inline constexpr CPGLColor CCPGL_Vertical_From{0.8f, 0.8f, 1.0f, 1.0f};
// From pale blue to a pale yellow, with opacity staying at 1.
inline constexpr CPGLColor CCPGL_Vertical_To{1.0f, 1.0f, 0.6f, 1.0f};

}  // namespace Dravenco
