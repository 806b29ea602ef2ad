#include <gtest/gtest.h>

#include <climits>

#include "core/FileHelpers.h"
#include "core/HexBytes.h"
#include "core/Utf8WStreamBuf.h"
#include "core/TextConvert.h"
#include "core/Version.h"

using namespace Dravenco;

namespace {

TEST(TextConvert, NarrowAndWideElementByElement) {
    EXPECT_EQ(WStrToStr(L"\x0141"), "A");  // the low byte is kept
    EXPECT_EQ(StrToWStr("\xB0" "C"), L"\x00B0" L"C");
    std::string withNul("a\0b", 3);
    EXPECT_EQ(StrToWStr(withNul).size(), 3u);
    EXPECT_EQ(WStrToStr(std::wstring(L"a\0b", 3)), withNul);
}

TEST(TextConvert, NumbersAsText) {
    EXPECT_EQ(IntToWStr(INT_MIN), L"-2147483648");
    EXPECT_EQ(IntToWStr(-5), L"-5");
    EXPECT_EQ(UIntToWStr(4294967295u), L"4294967295");
    EXPECT_EQ(IntToStr(1234567), "1234567");
}

TEST(TextConvert, CStringsAsBytes) {
    EXPECT_EQ(WCStrToBytes(L"AB"), (VUC{0x41, 0x00, 0x42, 0x00, 0x00, 0x00}));
    EXPECT_EQ(WCStrToBytes(L"\x20AC"), (VUC{0xAC, 0x20, 0x00, 0x00}));
    EXPECT_EQ(StrZToBytes("hi"), (VUC{'h', 'i', 0}));
}

// Only the shortest form of a valid character decodes to it; anything else is
// U+FFFD, byte by byte, so that no check on the bytes can be got round.
TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    const struct {
        const char* what;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"ascii", "a/b", L"a/b"},
        {"two bytes", "\xC3\xA9", L"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", L"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", L"\U0001F600"},
        {"the last character", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"overlong dot in three bytes", "\xE0\x80\xAE", L"\uFFFD\uFFFD\uFFFD"},
        {"overlong in four bytes", "\xF0\x80\x80\xAF", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation", "a\x80" "b", L"a\uFFFD" L"b"},
        {"cut short", "a\xE2\x82", L"a\uFFFD\uFFFD"},
        {"invalid lead", "\xFF.", L"\uFFFD."},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWide(c.bytes), c.text) << c.what;
}

// A file name is bytes: whatever they are, the name comes back from its wide
// text unchanged, and a UTF-8 name reads as its characters.
TEST(FileNames, EveryNameMakesTheRoundTripThroughWideText) {
    const struct {
        const char* what;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"UTF-8", "K\xC3\xBChlraum \xE2\x82\xAC \xF0\x9F\x98\x80", L"K\u00FChlraum \u20AC \U0001F600"},
        {"Latin-1", "K\xFChlraum", L"K\xDCFChlraum"},
        {"overlong slash", "\xC0\xAF", L"\xDCC0\xDCAF"},
        // The UTF-8 form of an escape itself is no character: escaped byte by byte.
        {"encoded escape", "\xED\xB2\x80", L"\xDCED\xDCB2\xDC80"},
        {"cut short", "a\xE2\x82", L"a\xDCE2\xDC82"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameToWide(c.bytes), c.text) << c.what;
        EXPECT_EQ(WideToFileName(c.text), c.bytes) << c.what;
        EXPECT_EQ(PathText(WidePath(c.text)), c.text) << c.what;
    }
    for (unsigned first = 0; first < 256; ++first)
        for (unsigned second = 0; second < 256; ++second) {
            const std::string name{char(first), char(second)};
            ASSERT_EQ(WideToFileName(FileNameToWide(name)), name) << first << " " << second;
        }
    // A surrogate of no escape is no character: written as U+FFFD, as in any text.
    EXPECT_EQ(WideToFileName(L"a\xD800"), "a\xEF\xBF\xBD");
}

TEST(TextConvert, Utf16UnitsBothWays) {
    struct Case {
        std::wstring wide;
        std::u16string units;
    } cases[] = {
        {L"", u""},
        {L"A\u00B0\uFFFF", u"A\u00B0\uFFFF"},
        {L"\U0001F600\U0010FFFF", {0xD83D, 0xDE00, 0xDBFF, 0xDFFF}},
        {{L'a', wchar_t(0xD800), L'b'}, {u'a', 0xD800, u'b'}},  // a lone surrogate stays
        {{wchar_t(0xDC00), wchar_t(0xD800)}, {0xDC00, 0xD800}},  // a reversed pair is no pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToUtf16(c.wide), c.units);
        EXPECT_EQ(Utf16ToWide(c.units), c.wide);
    }
    EXPECT_EQ(WideToUtf16(std::wstring{wchar_t(0x110000), wchar_t(-1)}), u"\uFFFD\uFFFD");
}

TEST(HexBytes, BytesToText) {
    EXPECT_EQ(BytesToHexW({0x00, 0x7F, 0xA5}), L"007FA5");
    EXPECT_EQ(BytesToHex({}), "");
    EXPECT_EQ(ByteToHex(0xFE), "FE");
    EXPECT_EQ(NibbleToHexW(11), L'B');
    EXPECT_EQ(HexDigitValue('F'), 15);
    EXPECT_EQ(HexDigitValue('f'), -1);
    EXPECT_EQ(HexDigitValue('G'), -1);
}

TEST(HexBytes, TextToBytes) {
    const std::pair<const char*, VUC> cases[] = {
        {"0A FF", {0x0A, 0xFF}},
        {"0A:FF", {0x0A, 0xFF}},
        {"1 2", {0x12}},  // a blank inside a pair is skipped
        {"ABC", {0xAB, 0x0C}},
        {"", {}},
        {"0G", {}},
        {" 01,02 ;03 ", {0x01, 0x02, 0x03}},
        {"01 x2", {}},
        {"0a ff", {0x0A, 0xFF}},  // lower case counts as digits
        {"01\xB0", {}},           // a byte above 127 ends everything
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(HexToBytes(text), bytes) << text;
    EXPECT_EQ(HexWToBytes(L" 01,02 ;03 "), (VUC{0x01, 0x02, 0x03}));
    EXPECT_EQ(HexWToBytes(L"0\x0141"), VUC{});  // must not pass as "0A"
}

TEST(HexBytes, RoundTripOfEveryByte) {
    VUC all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<unsigned char>(b));
    EXPECT_EQ(HexWToBytes(BytesToHexW(all)), all);
}

TEST(Version, Texts) {
    EXPECT_EQ(VersionTag().rfind(L"4_13_23", 0), 0u);
    EXPECT_EQ(BuildYear(), L"2016");
}

}  // namespace
