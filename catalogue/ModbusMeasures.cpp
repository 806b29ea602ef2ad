/*
 * Turns numbers into the two raw bytes of a register and back, rounding to the measure's step in
 * both directions. The generic measure wraps counts that do not fit, whereas Msr_U8D0U8D0 refuses
 * them.
 */
#include "catalogue/ModbusMeasures.h"

#include <cmath>
#include <stdexcept>

namespace Dravenco {

// With offset 2 and one decimal, 12.34 becomes 103.4, is stored as 103 and reads back as 12.3.
GenericModbusMeasure::GenericModbusMeasure(double number, double offset, uint8_t decimals, bool isSigned)
    : raw_(EncodeRaw16(std::floor((number - offset) * Pow10(decimals) + 0.5))),
      offset_(offset),
      decimals_(decimals),
      signed_(isSigned) {}

void GenericModbusMeasure::Assign(double number) {
    raw_ = GenericModbusMeasure(number, offset_, decimals_, signed_).raw_;
}

double GenericModbusMeasure::Number() const {
    const double scale = Pow10(decimals_);
    return RoundToStep(RawCount16(raw_, signed_) / scale + offset_, 1.0 / scale);
}

// The 0.1 absorbs the noise of a number typed as, say, 3011.95 or 3012.
Msr_U8D0U8D0::Msr_U8D0U8D0(double number) {
    // For 3011.95 the shifted number is 3012.05, which gives high 3 and low 12.
    const double shifted = number + 0.1;
    const double high = std::floor(shifted / 1000);
    const double low = std::floor(shifted - high * 1000);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(high >= 0 && high <= 255 && low >= 0 && low <= 255))
        throw std::range_error("In Msr_U8D0U8D0: each part of high * 1000 + low must lie in 0..255");
    raw_ = {static_cast<unsigned char>(high), static_cast<unsigned char>(low)};
}

double Msr_U8D0U8D0::Number() const { return RoundToStep(raw_[0] * 1000.0 + raw_[1], 1); }

}  // namespace Dravenco
