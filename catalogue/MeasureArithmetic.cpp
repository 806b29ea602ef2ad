#include "catalogue/MeasureArithmetic.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Dravenco {

double RoundToStep(double v, double s) { return s * std::floor(v / s + 0.5); }

double Pow10(uint8_t n) {
    double result = 1.0;
    for (uint8_t i = 0; i < n; ++i) result *= 10.0;
    return result;
}

uint32_t LowBitsOf(double wholeNumber, unsigned bits, const char* function) {
    if (!std::isfinite(wholeNumber))
        throw std::range_error(std::string("In ") + function + ": the number is not finite");
    // fmod is exact, so even numbers far beyond 64 bits keep their true low bits.
    const double modulus = std::ldexp(1.0, static_cast<int>(bits));
    double low = std::fmod(wholeNumber, modulus);
    if (low < 0) low += modulus;
    return static_cast<uint32_t>(low);
}

}  // namespace Dravenco
