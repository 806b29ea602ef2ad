/*
 * Writes bytes as hexadecimal digits and parses such text into bytes. The wide functions convert
 * and leave the work to the narrow ones. Parsing is all or nothing: one unacceptable character
 * discards the bytes already read, and the empty result equals that of a text without digits.
 */
#include "core/HexBytes.h"

#include <cctype>

#include "core/TextConvert.h"

namespace Dravenco {

// The mask keeps the index inside the sixteen digits whatever value is passed.
char NibbleToHex(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }
wchar_t NibbleToHexW(unsigned value) { return static_cast<wchar_t>(NibbleToHex(value)); }

std::string ByteToHex(unsigned char byte) { return {NibbleToHex(byte >> 4), NibbleToHex(byte & 0xF)}; }
std::wstring ByteToHexW(unsigned char byte) { return {NibbleToHexW(byte >> 4), NibbleToHexW(byte & 0xF)}; }

std::string BytesToHex(const VUC& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) text += ByteToHex(byte);
    return text;
}

std::wstring BytesToHexW(const VUC& bytes) { return StrToWStr(BytesToHex(bytes)); }

VUC HexToBytes(std::string text) {
    VUC bytes;
    size_t i = 0;
    while (true) {
        int digits[2];
        int taken = 0;
        while (taken < 2 && i < text.size()) {
            auto c = static_cast<unsigned char>(text[i++]);
            if (c > 127) return {};
            if (std::isxdigit(c)) {
                // HexDigitValue knows capitals alone and would give -1 for "a".
                digits[taken++] = HexDigitValue(static_cast<char>(std::toupper(c)));
            } else if (!std::isspace(c) && !std::ispunct(c)) {
                return {};
            }
        }
        // No digit taken means that the text is used up.
        if (taken == 0) return bytes;
        // A single digit left at the end becomes a byte of its own: "123" gives 0x12 and 0x03.
        bytes.push_back(static_cast<unsigned char>(taken == 1 ? digits[0] : digits[0] * 16 + digits[1]));
    }
}

VUC HexWToBytes(std::wstring text) {
    // Checked before narrowing: a character such as U+0141 must not pass as its low byte 'A'.
    for (wchar_t c : text)
        if (static_cast<uint32_t>(c) > 127) return {};
    return HexToBytes(WStrToStr(std::move(text)));
}

}  // namespace Dravenco
