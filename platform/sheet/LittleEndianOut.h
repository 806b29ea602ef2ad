#pragma once
// The binary workbook and the container around it store their numbers
// little-endian, whatever the machine's order.
#include <cstdint>
#include <string>

namespace Dravenco {

inline void Put8(std::string& out, uint8_t value) { out += char(value); }
inline void Put16(std::string& out, uint16_t value) {
    Put8(out, uint8_t(value & 0xFF));
    Put8(out, uint8_t(value >> 8));
}
inline void Put32(std::string& out, uint32_t value) {
    Put16(out, uint16_t(value & 0xFFFF));
    Put16(out, uint16_t(value >> 16));
}

}  // namespace Dravenco
