#pragma once
// The arithmetic every measure codec shares.
#include <cstdint>

namespace Dravenco {

// The multiple of the step nearest to v, halves toward positive infinity.
double RoundToStep(double v, double s);
// 10 to the power n, exact for the decimals that occur (0 to 3).
double Pow10(uint8_t n);
// The low `bits` bits (at most 32) of a whole number, as two's complement would
// keep them; refuses infinities and NaN, which have no bits to keep.
uint32_t LowBitsOf(double wholeNumber, unsigned bits, const char* function);

}  // namespace Dravenco
