#pragma once
// A font description as plain data, turned into the GUI library's font at the
// edge. Its 92-byte little-endian form is the one stored in document files.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/Bytes.h"

namespace Dravenco {

// The fields of a font description; the face name is of wide (char16_t) or,
// in the narrow form, of one-byte characters.
template <typename FaceChar>
struct LogFontOf {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::array<FaceChar, 32> lfFaceName{};  // zero-terminated unless all 32 are used

    // Up to the terminating zero, each character (a byte as unsigned) widened.
    std::wstring FaceName() const {
        std::wstring face;
        for (FaceChar c : lfFaceName) {
            if (c == 0) break;
            face += static_cast<wchar_t>(static_cast<std::make_unsigned_t<FaceChar>>(c));
        }
        return face;
    }
    bool operator==(const LogFontOf&) const = default;
};

using LogFontW = LogFontOf<char16_t>;
// The narrow form, which the older document files store.
using LogFontA = LogFontOf<char>;

LogFontA LogFontWToA(LogFontW font);  // each face-name character keeps its low byte
LogFontW LogFontAToW(LogFontA font);  // each face-name byte, unsigned, becomes one character

inline constexpr size_t kLogFontBytes = 92;

VUC LogFontToBytes(const LogFontW& font);
// Throws std::invalid_argument unless there are exactly 92 bytes.
LogFontW LogFontFromBytes(const VUC& bytes);

}  // namespace Dravenco
