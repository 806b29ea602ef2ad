/*
 * Converts text one character at a time and without tables: narrow to wide by value, wide to
 * UTF-16 and back, numbers to decimal, and C strings to terminated byte vectors. The functions
 * share no state and each builds a new result.
 */
#include "core/TextConvert.h"

#include <sstream>

namespace Dravenco {

std::wstring StrToWStr(std::string text) {
    std::wstring wide(text.size(), L'\0');
    // Through unsigned char first: where char is signed, the byte 0xE9 would otherwise widen to a
    // negative number instead of 0xE9.
    for (size_t i = 0; i < text.size(); ++i) wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

std::string WStrToStr(std::wstring text) {
    std::string narrow(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) narrow[i] = static_cast<char>(text[i] & 0xFF);
    // Lossy above 0xFF: U+20AC becomes the byte 0xAC.
    return narrow;
}

std::wstring IntToWStr(const int& value) {
    std::wostringstream text;
    text << value;
    return text.str();
}

std::wstring UIntToWStr(const uint32_t& value) {
    std::wostringstream text;
    text << value;
    return text.str();
}

std::string IntToStr(const int& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::u16string WideToUtf16(std::wstring_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        // Unsigned, so that a negative character lands above 0x10FFFF and takes the last branch.
        const auto code = static_cast<uint32_t>(c);
        if (code < 0x10000) {
            units.push_back(static_cast<char16_t>(code));
        } else if (code <= 0x10FFFF) {
            // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give 0xD83D, and its low ten
            // bits, 0x200, give 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(u'\uFFFD');
        }
    }
    return units;
}

std::wstring Utf16ToWide(std::u16string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The bound is tested before looking ahead, so a high surrogate at the very end falls to
        // the other branch and is kept.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600; the second unit
            // is then skipped.
            wide.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else {
            wide.push_back(static_cast<wchar_t>(unit));
        }
    }
    return wide;
}

// The text must not be null and ends at its first zero character. U+20AC gives the bytes AC 20;
// bits above the sixteenth are lost.
VUC WCStrToBytes(const wchar_t* text) {
    VUC bytes;
    for (const wchar_t* p = text; *p; ++p) {
        bytes.push_back(static_cast<unsigned char>(*p & 0xFF));
        bytes.push_back(static_cast<unsigned char>((*p >> 8) & 0xFF));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

VUC StrZToBytes(const char* text) {
    VUC bytes;
    for (const char* p = text; *p; ++p) bytes.push_back(static_cast<unsigned char>(*p));
    bytes.push_back(0);
    return bytes;
}

}  // namespace Dravenco
