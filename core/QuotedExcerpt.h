#pragma once
// A text that a file or a caller gave, quoted in a message: a long one is cut,
// so that a refusal never repeats a page of text back to the operator.
#include <string>

namespace Dravenco {

// The text in double quotes; beyond `most` characters its start, "…" and how
// long it is: "\"abc…\" (32767 characters)". In UTF-8, for exception texts.
std::string QuotedExcerpt(const std::wstring& text, size_t most = 40);

}  // namespace Dravenco
