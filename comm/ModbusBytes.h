#pragma once
// The byte vectors of Modbus: PDUs, frames (slave address + PDU, no CRC) and data blocks.
// Every 16-bit field of a PDU is high byte first.
#include <cstddef>
#include <cstdint>

#include "core/Bytes.h"

namespace MB {

using vuc_t = Dravenco::VUC;

inline void PutU16BE(vuc_t& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<unsigned char>(value >> 8);
    bytes.at(at + 1) = static_cast<unsigned char>(value & 0xFF);
}

inline int GetU16BE(const vuc_t& bytes, std::size_t at) { return bytes.at(at) * 256 + bytes.at(at + 1); }

// The data bytes of n registers, and of n bits packed eight to a byte.
inline int RegBytes(int n) { return 2 * n; }
inline int BitBytes(int n) { return (n + 7) / 8; }

}  // namespace MB
