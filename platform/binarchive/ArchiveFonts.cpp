#include "platform/binarchive/ArchiveFonts.h"

#include <stdexcept>

namespace Dravenco {
namespace {

// The fixed fields come first in both forms, then the 32 face characters.
constexpr size_t kFixedBytes = kLogFontABytes - 32;

// The stored count first: the bytes are taken only for the right one.
VUC ReadFontBytes(BinReader& archive, size_t size) {
    const uint32_t count = archive.UInt32();
    if (count != size) throw std::out_of_range("In UVector2Struct");
    const std::string_view bytes = archive.Raw(count);
    return VUC(bytes.begin(), bytes.end());
}

}  // namespace

void WriteFontA(BinWriter& archive, const LogFontW& font) {
    const VUC wide = LogFontToBytes(font);
    VUC bytes(wide.begin(), wide.begin() + kFixedBytes);
    for (char c : LogFontWToA(font).lfFaceName) bytes.push_back(static_cast<unsigned char>(c));
    WriteBytes(archive, bytes);
}

void WriteFontW(BinWriter& archive, const LogFontW& font) { WriteBytes(archive, LogFontToBytes(font)); }

LogFontW ReadFontA(BinReader& archive) {
    VUC bytes = ReadFontBytes(archive, kLogFontABytes);
    LogFontA narrow;
    for (size_t i = 0; i < narrow.lfFaceName.size(); ++i) narrow.lfFaceName[i] = static_cast<char>(bytes[kFixedBytes + i]);
    // The fixed fields are read through the wide form, whose face is then replaced.
    bytes.resize(kLogFontBytes, 0);
    LogFontW font = LogFontFromBytes(bytes);
    font.lfFaceName = LogFontAToW(narrow).lfFaceName;
    return font;
}

LogFontW ReadFontW(BinReader& archive) { return LogFontFromBytes(ReadFontBytes(archive, kLogFontBytes)); }

}  // namespace Dravenco
