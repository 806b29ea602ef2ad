#pragma once
// The even parity bit that every character of a record carries in bit 7,
// computed by the program because the port itself runs without parity.
#include <string>

namespace SerComm {

// c with bit 7 set to the even-parity bit of bits 0 to 6.
unsigned char ParityBit(unsigned char c);
// c without bit 7 when bit 7 is right, else 0 (a NUL character).
unsigned char CheckParity(unsigned char c);
std::string AddParity(std::string text);
// Keeps the length: characters with a wrong parity bit become NUL.
std::string StripParity(std::string text);

}  // namespace SerComm
