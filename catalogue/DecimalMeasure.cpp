#include "catalogue/DecimalMeasure.h"

namespace Dravenco {

// Negative counts, and counts beyond 16 bits, keep their low 16 bits: a signed
// count lands in the upper half the decoders read back as negative.
std::array<unsigned char, 2> EncodeRaw16(double rawCount) {
    const uint32_t raw = LowBitsOf(rawCount, 16, "EncodeRaw16");
    return {static_cast<unsigned char>(raw >> 8), static_cast<unsigned char>(raw)};
}

int RawCount16(const std::array<unsigned char, 2>& raw, bool isSigned) {
    const int count = raw[0] * 256 + raw[1];
    return isSigned && raw[0] > 127 ? count - 65536 : count;
}

}  // namespace Dravenco
