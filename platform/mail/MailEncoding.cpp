#include "platform/mail/MailEncoding.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <algorithm>

namespace Dravenco::Platform {

namespace {

// 42 bytes make 56 Base64 characters without padding; with "=?UTF-8?B?", "?="
// and "Subject: " in front the first line stays within 78 characters.
constexpr size_t kWordBytes = 42;
// A quoted-printable line holds 76 characters, the last of them the "=" of a soft break.
constexpr size_t kLineCharacters = 75;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string Base64(const std::string& bytes) {
    std::string encoded;
    CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(encoded), false));
    return encoded;
}

bool EndsLine(char c) { return c == '\r' || c == '\n'; }

std::string EscapedByte(unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {'=', kHex[c >> 4], kHex[c & 0x0F]};
}

}  // namespace

std::string EncodedWords(const std::string& utf8) {
    std::string words;
    for (size_t start = 0; start < utf8.size();) {
        size_t end = std::min(utf8.size(), start + kWordBytes);
        while (end < utf8.size() && end > start + 1 && IsContinuationByte(utf8[end])) --end;
        if (!words.empty()) words += "\n ";
        words += "=?UTF-8?B?" + Base64(utf8.substr(start, end - start)) + "?=";
        start = end;
    }
    return words;
}

std::string QuotedPrintable(const std::string& utf8) {
    std::string encoded;
    size_t column = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (EndsLine(c)) {
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            encoded += '\n';
            column = 0;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        const bool blank = c == ' ' || c == '\t';
        // Transports may strip blanks at the end of a line, so those are escaped.
        const bool lastOnLine = i + 1 == utf8.size() || EndsLine(utf8[i + 1]);
        const bool literal = blank ? !lastOnLine : byte >= 33 && byte <= 126 && c != '=';
        const std::string token = literal ? std::string(1, c) : EscapedByte(byte);
        if (column + token.size() > kLineCharacters) {
            encoded += "=\n";
            column = 0;
        }
        encoded += token;
        column += token.size();
    }
    return encoded;
}

}  // namespace Dravenco::Platform
