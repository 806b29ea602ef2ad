/*
 * Sets, checks and removes an even parity bit, one character at a time.
 */
#include "comm/Parity.h"

#include <bit>

namespace SerComm {

unsigned char ParityBit(unsigned char c) {
    // Bit 7 of the input is ignored: 0x41 has two ones and stays, 0x43 has three and becomes 0xC3.
    const unsigned char low = c & 0x7F;
    return std::popcount(low) % 2 ? static_cast<unsigned char>(low | 0x80) : low;
}

unsigned char CheckParity(unsigned char c) {
    return ParityBit(c) == c ? static_cast<unsigned char>(c & 0x7F) : 0;
}

std::string AddParity(std::string text) {
    for (char& c : text) c = static_cast<char>(ParityBit(static_cast<unsigned char>(c)));
    return text;
}

std::string StripParity(std::string text) {
    for (char& c : text) c = static_cast<char>(CheckParity(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace SerComm
