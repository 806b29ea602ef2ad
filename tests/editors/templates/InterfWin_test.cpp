// The bytes of run-time dialog templates, byte for byte, and reading them back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "editors/templates/InterfWin.h"
#include "editors/templates/TemplateParse.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {
namespace {

using namespace Win;

// The style adds up to 0x90C00040, and DS_SETFONT in it is what announces the font fields after
// the caption. A font size of 0 and an empty face stand for the defaults, 8 points and Arial.
InterfItem Container(std::wstring caption = L"", int32_t fontSize = 0, std::wstring face = L"") {
    return InterfItem(0, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT, std::move(caption), 0, 0, 210, 109, 0,
                      fontSize, std::move(face));
}

InterfItem Button(int32_t id, std::wstring title, int32_t x = 10, int32_t y = 10) {
    return InterfItem(id, CLS_BUTTON, WS_CHILD | WS_VISIBLE | WS_TABSTOP, std::move(title), x, y, 40, 15, 0, 0, L"");
}

// Returning a text even when nothing is thrown lets a missing exception show up as an ordinary
// mismatch. Anything not derived from std::exception passes through and fails the test in the
// framework.
std::string What(auto call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

TEST(InterfWin, ContainerWithTheDefaultFontAndOneButtonByteForByte) {
    const InterfWin win({Container(), Button(9000, L"OK")});
    const VUC bytes = win.WinTemplate();
    // Numbers are little-endian, low byte first: 210 is 0xD2, 0x00 and 9000 is 0x28, 0x23. The
    // header takes 18 bytes up to the rectangle, 4 for menu and class, 2 for the empty caption, 2
    // for the point size and 12 for the face, 38 in all.
    const VUC expected = {
        0x40, 0x00, 0xC0, 0x90,  // style
        0x00, 0x00, 0x00, 0x00,  // extended style
        0x01, 0x00,              // one control
        0x00, 0x00, 0x00, 0x00, 0xD2, 0x00, 0x6D, 0x00,  // 0, 0, 210 x 109
        0x00, 0x00, 0x00, 0x00,  // no menu, standard class
        0x00, 0x00,              // empty caption
        0x08, 0x00,              // 8 points
        'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0, 0, 0,
        0x00, 0x00,              // padding to 40
        0x00, 0x00, 0x01, 0x50,  // style
        0x00, 0x00, 0x00, 0x00,  // extended style
        0x0A, 0x00, 0x0A, 0x00, 0x28, 0x00, 0x0F, 0x00,
        0x28, 0x23,              // 9000
        0xFF, 0xFF, 0x80, 0x00,  // class ordinal: button
        'O', 0, 'K', 0, 0, 0,
        0x00, 0x00,              // no creation data
    };
    EXPECT_EQ(bytes, expected);
    // The header's own size leaves out the padding. WinSize counts it: 38 + 2 + 30 = 70.
    EXPECT_EQ(win.Items()[0].ContainerSize(), 38u);
    EXPECT_EQ(win.Items()[1].ItemSize(), 30u);
    EXPECT_EQ(win.WinSize(), bytes.size());
}

TEST(InterfWin, FontDefaultsAndWhatTheContainerNeverWrites) {
    const VUC eight = Container(L"", 0).ContainerTemplate(1);
    // Byte 24 is the point size only while the caption is empty: 22 fixed bytes and then the
    // caption's closing zero of 2.
    EXPECT_EQ(eight[24], 8);
    EXPECT_EQ(Container(L"", 10).ContainerTemplate(1)[24], 10);
    EXPECT_EQ(Container(L"", 8, L"Arial").ContainerTemplate(1), eight);  // the defaults, written out
    const VUC tahoma = Container(L"", 8, L"Tahoma").ContainerTemplate(1);
    // 26 bytes up to the face, 12 for its six letters and 2 for the closing zero make 40.
    EXPECT_EQ(tahoma.size(), 28u + 2 * 6);

    // The header has no field for an id or a control class, and its extended style is written as 0
    // whatever the item holds.
    InterfItem odd = Container();
    odd.id_ = 77;
    odd.cls_ = CLS_EDIT;
    odd.exStyle_ = WS_EX_CLIENTEDGE;
    EXPECT_EQ(odd.ContainerTemplate(1), eight);
}

TEST(InterfWin, OnlyTheLow16BitsOfIdsAndPositionsAreKept) {
    // Each value is cut to its low word: 70000 is 0x11170 and leaves 0x1170, -32769 leaves 0x7FFF,
    // and the id 0x12345 leaves 0x2345. The class 0x10081 is cut the same way to 0x0081.
    const InterfItem item(0x12345, 0x10081, 0x50010006, L"", -1, 70000, 0x1FFFF, -32769, 0x200, 0, L"");
    const VUC v = item.ItemTemplate();
    // The two styles fill bytes 0 to 7; the rectangle, the id, the 0xFFFF marker and the class
    // ordinal follow up to byte 21.
    const VUC rectangleIdClass(v.begin() + 8, v.begin() + 22);
    EXPECT_EQ(rectangleIdClass, (VUC{0xFF, 0xFF, 0x70, 0x11, 0xFF, 0xFF, 0xFF, 0x7F, 0x45, 0x23, 0xFF, 0xFF, 0x81, 0x00}));
}

TEST(InterfWin, TitleSizesCountUtf16UnitsUpToTheFirstZero) {
    struct Case {
        std::wstring title;
        size_t itemSize;
        VUC units;  // the title's bytes without the zero
    } cases[] = {
        {L"", 26, {}},
        {L"OK", 30, {'O', 0, 'K', 0}},
        {std::wstring(L"A\0B", 3), 28, {'A', 0}},
        {L"\u00B0C", 30, {0xB0, 0, 'C', 0}},
        {L"\U0001F600", 30, {0x3D, 0xD8, 0x00, 0xDE}},  // a surrogate pair
    };
    // An item is 26 bytes plus two for each UTF-16 unit before the first zero. The emoji needs two
    // units, hence 30, even where wchar_t has 32 bits and the string's length is 1.
    for (const auto& c : cases) {
        const InterfItem item = Button(1, c.title);
        const VUC v = item.ItemTemplate();
        EXPECT_EQ(item.ItemSize(), c.itemSize);
        // Guards the slice below, whose iterators would run past the end of a vector that came out
        // too short.
        ASSERT_EQ(v.size(), c.itemSize);
        EXPECT_EQ(VUC(v.begin() + 22, v.begin() + 22 + c.units.size()), c.units);
    }
    const InterfItem outside = Container(L"\U0001F600", 0);
    EXPECT_EQ(outside.ContainerSize(), 38u + 4);
    EXPECT_EQ(outside.ContainerTemplate(1).size(), 38u + 4);
}

TEST(InterfWin, EveryControlStartsAtAMultipleOfFourAfterZeroBytes) {
    // header 42 bytes, then controls of 30, 28 and 32 bytes
    const InterfWin win({Container(L"ab"), Button(1, L"ab"), Button(2, L"a"), Button(3, L"abc")});
    const VUC v = win.WinTemplate();
    ASSERT_EQ(v.size(), win.WinSize());
    // The header of 42 is padded to 44. The first control ends at 74 and is padded to 76; the
    // second ends at 104, already a multiple of four, so the third follows at once and ends at
    // 136.
    EXPECT_EQ(v.size(), 44u + 30 + 2 + 28 + 32);
    for (size_t pad : {42u, 43u, 74u, 75u}) EXPECT_EQ(v[pad], 0) << pad;
    EXPECT_EQ(v[44 + 16], 1);  // the first control's id
    EXPECT_EQ(v[76 + 16], 2);
    EXPECT_EQ(v[104 + 16], 3);
    EXPECT_EQ(v[8], 3);  // the control count
}

TEST(InterfWin, RefusesWhatCannotBeATemplate) {
    // The container alone is refused: a template needs at least one control besides it.
    EXPECT_EQ(What([] { InterfWin({Container()}); }), "In InterfWin::InterfWin: !(1<vItems_.size())");
    EXPECT_THROW(InterfWin({Container()}), std::logic_error);
    EXPECT_THROW(InterfWin({}), std::logic_error);
    const char* range = "In InterfItem::ContainerTemplate: !(0<n && n< std::numeric_limits<WORD>::max())";
    // Both bounds are exclusive, so 65535 is refused although a word could hold it. Cut to 16
    // bits, 70000 would pass for 4464 controls.
    for (unsigned n : {0u, 65535u, 70000u}) {
        EXPECT_EQ(What([&] { Container().ContainerTemplate(n); }), range) << n;
        EXPECT_THROW(Container().ContainerTemplate(n), std::range_error);
    }
    // 65534 is the largest count accepted. It is 0xFFFE, and byte 9 is its high byte.
    EXPECT_EQ(Container().ContainerTemplate(65534)[9], 0xFF);
}

// The input dialog's form, and a control with a title beyond the basic plane
// above the form's top edge.
InterfWin RichTemplate() {
    // The last control holds the extremes of its fields: the id 65535 must come back unsigned, but
    // the positions -32768 and 32767 signed.
    return InterfWin({
        InterfItem(0, 0, 0x90C00040, L"Rows by column", 0, 0, 210, 109, 0, 0, L""),
        InterfItem(9004, CLS_EDIT, 0x50010006, L"", 110, 35, 90, 64, 0, 0, L""),
        InterfItem(9003, CLS_STATIC, 0x50000000, L"Rows \u00E0 column", 10, 35, 90, 64, 0, 0, L""),
        InterfItem(9000, CLS_BUTTON, 0x50C10000, L"OK", 10, 10, 40, 15, 0, 0, L""),
        InterfItem(9001, CLS_BUTTON, 0x50C10000, L"\U0001F600 Cancel", 60, -1, 40, 15, WS_EX_CLIENTEDGE, 0, L""),
        InterfItem(65535, CLS_COMBOBOX, 0x50010003, L"x", -32768, 32767, 40, 15, 0, 0, L""),
    });
}

TEST(ParseWinTemplate, ReadsBackWhatWasWritten) {
    const InterfWin win = RichTemplate();
    const VUC bytes = win.WinTemplate();
    const InterfWin back = ParseWinTemplate(bytes);
    ASSERT_EQ(back.Items().size(), win.Items().size());
    // The defaults are written out as real values, so reading cannot give back the 0 and the empty
    // face; the expected container has to name them.
    InterfItem container = win.Items()[0];
    container.fontSize_ = 8;
    container.fontName_ = L"Arial";
    EXPECT_EQ(back.Items()[0], container);
    for (size_t i = 1; i < win.Items().size(); ++i) EXPECT_EQ(back.Items()[i], win.Items()[i]) << i;
    EXPECT_EQ(back.WinTemplate(), bytes);
}

TEST(ParseWinTemplate, RefusesEveryBrokenFormSayingWhatAndWhere) {
    const VUC good = RichTemplate().WinTemplate();
    // All offsets in the table below rest on this one, so a change to the caption or font of
    // RichTemplate moves them; the assertion after it catches that.
    const size_t firstControl = 68;  // header 22 + caption 30 + font 2 + "Arial" 12, padded
    ASSERT_EQ(RichTemplate().Items()[0].ContainerSize(), 66u);
    // Overwrites bytes in a copy without changing its length. The range is not checked, so the
    // position plus the number of values must stay inside the template.
    auto patched = [&](size_t at, std::initializer_list<unsigned char> values) {
        VUC v = good;
        std::copy(values.begin(), values.end(), v.begin() + at);
        return v;
    };
    struct Case {
        const char* name;
        VUC bytes;
        const char* message;
    } cases[] = {
        {"no font", patched(0, {0x00}), "a dialog style without DS_SETFONT at byte 4"},
        {"extended", patched(0, {0x01, 0x00, 0xFF, 0xFF}), "an extended template, which is not read, at byte 4"},
        {"dialog extended style", patched(4, {0x01}), "a dialog extended style at byte 4"},
        {"no controls", patched(8, {0x00}), "a control count of 0 at byte 10"},
        {"menu", patched(18, {0x05}), "a menu at byte 18"},
        {"class", patched(20, {0xFF, 0xFF}), "a window class of its own at byte 20"},
        {"caption ordinal", patched(22, {0xFF, 0xFF}), "an ordinal in place of the caption at byte 24"},
        {"padding", patched(66, {0x01}), "a padding byte that is not zero at byte 66"},
        {"class name", patched(firstControl + 18, {'E', 0}), "a class name in place of a class ordinal at byte 86"},
        {"creation data", patched(firstControl + 24, {0x04}), "creation data at byte 92"},
        {"more controls than bytes", patched(8, {0x07}), "the bytes end before"},
    };
    // Where a field is refused after being read, the position named lies just past it: the style
    // at 0 is reported at byte 4, the count at 8 at byte 10. A menu, a class or a padding byte is
    // reported at its own start.
    for (const auto& c : cases) {
        const std::string what = What([&] { ParseWinTemplate(c.bytes); });
        EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(what.rfind("Dialog template: ", 0), 0u) << c.name;
    }
    VUC longer = good;
    longer.push_back(0);
    EXPECT_NE(What([&] { ParseWinTemplate(longer); }).find("bytes after the last control"), std::string::npos);
    // Every shorter length must throw, the empty one included; the full length is left out because
    // it is valid.
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_THROW(ParseWinTemplate(std::span(good.data(), size)), TemplateError) << size;
}

}  // namespace
}  // namespace Dravenco
