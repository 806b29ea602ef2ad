#pragma once
// The named two-byte measures of the older network and the meters: a raw count,
// high byte first, standing for count / Factor + Offset. Made from a number they
// round to the nearest raw count (halves upward); read back they round to a
// hundredth of the step only to remove the noise of the division.
#include <array>
#include <cmath>

#include "catalogue/DecimalMeasure.h"

namespace Dravenco {

template <int Factor, int Offset, bool SignedCount>
struct NamedDecimal16 : DecimalMeasure {
    NamedDecimal16() = default;
    explicit NamedDecimal16(double number)
        : raw_(EncodeRaw16(std::floor((number - Offset) * static_cast<double>(Factor) + 0.5))) {}

    void Assign(double number) { raw_ = NamedDecimal16(number).raw_; }
    double Number() const {
        return RoundToStep(RawCount16(raw_, SignedCount) / static_cast<double>(Factor) + Offset,
                           0.01 / Factor);
    }

    std::array<unsigned char, 2> raw_{};
};

// Temperatures: count / 10 - 55. Counts from 63354 up stand for -273.2 to
// -55.1, where a temperature below -55 lands when 65536 is added to its count.
struct Temper : NamedDecimal16<10, -55, false> {
    using NamedDecimal16::NamedDecimal16;
    double Number() const {
        const double plain = NamedDecimal16::Number();
        const double wrapped = plain - 6553.6;
        return wrapped < -273.2 ? plain : wrapped;
    }
};

struct TemperDiff : NamedDecimal16<10, 0, true> { using NamedDecimal16::NamedDecimal16; };
struct Humidity : NamedDecimal16<10, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct HumidityDiff : NamedDecimal16<10, 0, true> { using NamedDecimal16::NamedDecimal16; };
struct Pressure : NamedDecimal16<10, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct PressureDiff : NamedDecimal16<10, 0, true> { using NamedDecimal16::NamedDecimal16; };
struct Ethylene : NamedDecimal16<10, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct EthyleneDiff : NamedDecimal16<10, 0, true> { using NamedDecimal16::NamedDecimal16; };
struct Percent : NamedDecimal16<10, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct PercentDiff : NamedDecimal16<10, 0, true> { using NamedDecimal16::NamedDecimal16; };
struct Msr_kWU16D3 : NamedDecimal16<1000, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct Msr_MWhU16D2 : NamedDecimal16<100, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct Msr_kWhU16D0 : NamedDecimal16<1, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct Msr_HzI16D2 : NamedDecimal16<100, 0, true> { using NamedDecimal16::NamedDecimal16; };
struct Msr_AU16D2 : NamedDecimal16<100, 0, false> { using NamedDecimal16::NamedDecimal16; };
struct Msr_VU16D1 : NamedDecimal16<10, 0, false> { using NamedDecimal16::NamedDecimal16; };

// A plain unsigned 16-bit integer: made from a number by truncation, not rounding.
struct UInt16Measure : DecimalMeasure {
    UInt16Measure() = default;
    explicit UInt16Measure(double number) : raw_(EncodeRaw16(std::trunc(number))) {}

    void Assign(double number) { raw_ = UInt16Measure(number).raw_; }
    double Number() const { return RawCount16(raw_, false); }

    std::array<unsigned char, 2> raw_{};
};

}  // namespace Dravenco
