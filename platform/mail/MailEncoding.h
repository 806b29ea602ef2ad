#pragma once
// The two encodings a plain-text mail needs to carry any UTF-8 text through
// 7-bit transports: encoded words for a header and quoted-printable for the body.
#include <string>

namespace Dravenco::Platform {

// The UTF-8 text as Base64 encoded words, folded so that no header line with
// its name exceeds 78 characters and no character is split between two words.
std::string EncodedWords(const std::string& utf8);

// The UTF-8 text in quoted-printable form, lines at most 76 characters long.
// CR LF, a lone CR and LF all end a line; the lines are joined with LF, the
// line end of the submission program's standard input.
std::string QuotedPrintable(const std::string& utf8);

}  // namespace Dravenco::Platform
