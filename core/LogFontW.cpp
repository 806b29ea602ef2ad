/*
 * Converts font descriptions to and from their stored bytes, and between the wide and the narrow
 * record. The stored form holds five 32-bit numbers at 0 to 19, eight single bytes at 20 to 27 and
 * 32 two-byte characters at 28 to 91, low byte first. LogFontToBytes and LogFontFromBytes each
 * spell out this order, so a change to one needs the same change in the other.
 */
#include "core/LogFontW.h"

#include <stdexcept>

namespace Dravenco {

namespace {

// Shifting the unsigned form keeps the bit pattern of negative numbers: -12 is written as F4 FF FF
// FF.
void PutInt32(VUC& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(bits >> shift));
}

// Starts with the highest byte, so that each shift makes room for the next lower one. The caller
// must ensure that at + 3 lies inside the vector.
int32_t GetInt32(const VUC& bytes, size_t at) {
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = bits << 8 | bytes[at + static_cast<size_t>(i)];
    return static_cast<int32_t>(bits);
}

}  // namespace

VUC LogFontToBytes(const LogFontW& font) {
    VUC bytes;
    bytes.reserve(kLogFontBytes);
    for (int32_t value : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        PutInt32(bytes, value);
    for (uint8_t value : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                          font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        bytes.push_back(value);
    for (char16_t c : font.lfFaceName) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
    return bytes;
}

LogFontW LogFontFromBytes(const VUC& bytes) {
    // The reads below index without checks and rely on this exact size; the last one is 29 + 2 *
    // 31 = 91.
    if (bytes.size() != kLogFontBytes)
        throw std::invalid_argument("A font needs " + std::to_string(kLogFontBytes) + " bytes, not " +
                                    std::to_string(bytes.size()) + ", in LogFontFromBytes");
    LogFontW font;
    font.lfHeight = GetInt32(bytes, 0);
    font.lfWidth = GetInt32(bytes, 4);
    font.lfEscapement = GetInt32(bytes, 8);
    font.lfOrientation = GetInt32(bytes, 12);
    font.lfWeight = GetInt32(bytes, 16);
    // The order must match the byte list in LogFontToBytes, as entry i is filled from byte 20 + i.
    uint8_t* flags[] = {&font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                        &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
    for (size_t i = 0; i < 8; ++i) *flags[i] = bytes[20 + i];
    for (size_t i = 0; i < font.lfFaceName.size(); ++i)
        font.lfFaceName[i] = static_cast<char16_t>(bytes[28 + 2 * i] | bytes[29 + 2 * i] << 8);
    return font;
}

namespace {

// Copies field by field because the two records differ in the type of the face name. That name
// stays all zero here, for the caller to fill.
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

// Characters above U+00FF do not survive: U+0141 becomes the byte 0x41, "A".
LogFontA LogFontWToA(LogFontW font) {
    auto narrow = CopyNumericFields<LogFontA>(font);
    for (size_t i = 0; i < font.lfFaceName.size(); ++i)
        narrow.lfFaceName[i] = static_cast<char>(font.lfFaceName[i] & 0xFF);
    return narrow;
}

LogFontW LogFontAToW(LogFontA font) {
    auto wide = CopyNumericFields<LogFontW>(font);
    // The cast to unsigned comes first, because where char is signed the byte 0xE9 would otherwise
    // become U+FFE9 instead of U+00E9.
    for (size_t i = 0; i < font.lfFaceName.size(); ++i)
        wide.lfFaceName[i] = static_cast<char16_t>(static_cast<unsigned char>(font.lfFaceName[i]));
    return wide;
}

}  // namespace Dravenco
