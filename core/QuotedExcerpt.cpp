/*
 * Quotes a text for a message, cutting it before the UTF-8 conversion so that no multi-byte
 * sequence is split.
 */
#include "core/QuotedExcerpt.h"

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

std::string QuotedExcerpt(const std::wstring& text, size_t most) {
    if (text.size() <= most) return "\"" + WideToUtf8(text) + "\"";
    return "\"" + WideToUtf8(text.substr(0, most)) + "\u2026\" (" + std::to_string(text.size()) + " characters)";
}

}  // namespace Dravenco
