#pragma once
// Fixed-width upper-case hexadecimal and decimal digits of record fields and
// file names, and the record checksum.
#include <istream>
#include <string>

namespace IntelHex {

// 0-9 and 10-15 for "0"-"9" and "A"-"F"; -1 for anything else (lower case too).
int HexDigit(char c);
// Reads two upper-case hex digits (skipping white space); on success appends
// them to text and stores their value in out.
bool ReadHexByte(std::istream& stream, std::string& text, int& out);
// (256 - sum of the digit pairs from position `from`, mod 256) mod 256.
int HexChecksum(const std::string& text, std::size_t from);

// Digits of 0 to 15; anything else is logged and gives a blank.
char int2hex(int n);
std::string ToHex(int n);
// Zeros in front up to width; a longer text is not cut.
std::string ToHexWidth(int n, int width);
// Digits of 0 to 9; anything else is logged and gives '*'.
char int2dec(int n);
std::string ToDec(int n);
std::string ToDecWidth(int n, int width);

}  // namespace IntelHex
