/*
 * Converts between numbers and the digits of records; the writers build on one-digit functions
 * that log a value out of range and give a placeholder character for it.
 */
#include "comm/HexDigits.h"

#include "core/HexBytes.h"
#include "core/LogStreams.h"

namespace IntelHex {
namespace {

std::string PadLeft(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

int HexDigit(char c) { return Dravenco::HexDigitValue(c); }

// After a failure text and out are unchanged, but the characters read are gone from the stream.
bool ReadHexByte(std::istream& stream, std::string& text, int& out) {
    char first = 0, second = 0;
    if (!(stream >> first >> second)) return false;
    const int high = HexDigit(first), low = HexDigit(second);
    if (high < 0 || low < 0) return false;
    text += first;
    text += second;
    out = high * 16 + low;
    return true;
}

int HexChecksum(const std::string& text, std::size_t from) {
    int sum = 0;
    for (std::size_t i = from; i + 1 < text.size(); i += 2) sum += HexDigit(text[i]) * 16 + HexDigit(text[i + 1]);
    // The pairs "10" and "01" sum to 17 and give 239; the outer remainder turns 256 into 0 when
    // the sum is a multiple of 256.
    return (256 - sum % 256) % 256;
}

char int2hex(int n) {
    if (n >= 0 && n <= 15) return Dravenco::NibbleToHex(static_cast<unsigned>(n));
    Dravenco::LogError(L"error int2hex\n");
    return ' ';
}

// 300 gives ToHex(18) = "12" and the digit for 12, so "12C"; a negative number goes straight to
// int2hex and comes out as a blank.
std::string ToHex(int n) { return n > 15 ? ToHex(n / 16) + int2hex(n % 16) : std::string(1, int2hex(n)); }

std::string ToHexWidth(int n, int width) { return PadLeft(ToHex(n), width); }

char int2dec(int n) {
    if (n >= 0 && n <= 9) return static_cast<char>('0' + n);
    Dravenco::LogError(L"error int2dec\n");
    return '*';
}

std::string ToDec(int n) { return n > 9 ? ToDec(n / 10) + int2dec(n % 10) : std::string(1, int2dec(n)); }

std::string ToDecWidth(int n, int width) { return PadLeft(ToDec(n), width); }

}  // namespace IntelHex
