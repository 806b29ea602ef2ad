#pragma once
// The little-endian fields of a dialog template's bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace Dravenco {

inline constexpr size_t kTemplateAlignment = 4;

void AppendWord(VUC& bytes, uint32_t value);   // its low 16 bits
void AppendDWord(VUC& bytes, uint32_t value);
// The text up to its first zero character, as UTF-16 units with a zero unit.
void AppendTemplateText(VUC& bytes, std::wstring_view text);
// The number of UTF-16 units that AppendTemplateText writes before the zero.
size_t TemplateTextUnits(std::wstring_view text);
size_t AlignedSize(size_t size);

}  // namespace Dravenco
