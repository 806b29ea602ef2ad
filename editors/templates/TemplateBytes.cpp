/*
 * Appends little-endian fields and texts to a byte vector, and gives the lengths that the size
 * methods need.
 */
#include "editors/templates/TemplateBytes.h"

#include "core/TextConvert.h"

namespace Dravenco {

namespace {

// Without a zero character find returns npos, and substr then keeps the whole text.
std::wstring_view UpToZero(std::wstring_view text) { return text.substr(0, text.find(L'\0')); }

}  // namespace

void AppendWord(VUC& bytes, uint32_t value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void AppendDWord(VUC& bytes, uint32_t value) {
    AppendWord(bytes, value & 0xFFFF);
    AppendWord(bytes, value >> 16);
}

void AppendTemplateText(VUC& bytes, std::wstring_view text) {
    for (char16_t unit : WideToUtf16(UpToZero(text))) AppendWord(bytes, unit);
    AppendWord(bytes, 0);
}

size_t TemplateTextUnits(std::wstring_view text) { return WideToUtf16(UpToZero(text)).size(); }

// Rounds up to the next multiple: 45 and 48 both give 48.
size_t AlignedSize(size_t size) { return (size + kTemplateAlignment - 1) / kTemplateAlignment * kTemplateAlignment; }

}  // namespace Dravenco
