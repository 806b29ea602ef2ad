#pragma once
// Fonts in the older document files: a byte vector of the whole structure,
// the 60-byte form with one-byte face characters ("font A") or the 92-byte
// wide form. The document keeps the wide one.
#include "core/LogFontW.h"
#include "platform/binarchive/BinArchive.h"

namespace Dravenco {

inline constexpr size_t kLogFontABytes = 60;

void WriteFontA(BinWriter& archive, const LogFontW& font);
void WriteFontW(BinWriter& archive, const LogFontW& font);
// A stored count other than that of the form throws std::out_of_range
// "In UVector2Struct" before the bytes are read.
LogFontW ReadFontA(BinReader& archive);
LogFontW ReadFontW(BinReader& archive);

}  // namespace Dravenco
