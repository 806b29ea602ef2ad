/*
 * Converts a bit to and from a one-byte vector; reading takes any nonzero byte as true.
 */
#include "catalogue/MeasureBytes.h"

namespace Dravenco {

VUC Struct2UVector(bool bit) { return VUC{static_cast<unsigned char>(bit ? 1 : 0)}; }

void UVector2Struct(const VUC& bytes, bool& bit) {
    if (bytes.size() != 1) throw std::range_error("In UVector2Struct");
    bit = bytes[0] != 0;
}

}  // namespace Dravenco
