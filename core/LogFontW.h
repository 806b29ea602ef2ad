#pragma once
// A font description as plain data, turned into the GUI library's font at the
// edge. Its 92-byte little-endian form is the one stored in document files.
#include <array>
#include <cstdint>
#include <string>

#include "core/Bytes.h"

namespace Dravenco {

struct LogFontW {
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
    std::array<char16_t, 32> lfFaceName{};  // zero-terminated unless all 32 are used

    std::wstring FaceName() const;
    bool operator==(const LogFontW&) const = default;
};

inline constexpr size_t kLogFontBytes = 92;

VUC LogFontToBytes(const LogFontW& font);
// Throws std::invalid_argument unless there are exactly 92 bytes.
LogFontW LogFontFromBytes(const VUC& bytes);

}  // namespace Dravenco
