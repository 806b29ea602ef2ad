#pragma once
// The measures of Modbus registers. A generic one carries, besides its two raw
// bytes, the scaling it was made with (offset, decimals, signed count); only the
// raw bytes travel, the scaling stays with the value inside the program.
#include <array>
#include <cstdint>

#include "catalogue/DecimalMeasure.h"

namespace Dravenco {

struct GenericModbusMeasure : DecimalMeasure {
    // Stands for (count / 10^decimals + offset); a negative count wraps to its
    // low 16 bits for signed and unsigned registers alike.
    GenericModbusMeasure(double number, double offset, uint8_t decimals, bool isSigned);

    // Encodes with the measure's own scaling.
    void Assign(double number);
    double Number() const;

    std::array<unsigned char, 2> raw_{};
    double offset_ = 0.0;
    uint8_t decimals_ = 0;
    bool signed_ = false;

protected:
    GenericModbusMeasure(uint8_t decimals, bool isSigned) : decimals_(decimals), signed_(isSigned) {}
};

// The scaling a program-made value of each name gets: offset 0, the decimals of
// the name, signed for the I16 names.
template <uint8_t Decimals, bool Signed>
struct GenericModbus16 : GenericModbusMeasure {
    GenericModbus16() : GenericModbusMeasure(Decimals, Signed) {}
    explicit GenericModbus16(double number) : GenericModbusMeasure(number, 0.0, Decimals, Signed) {}
    GenericModbus16(double number, double offset, uint8_t decimals, bool isSigned)
        : GenericModbusMeasure(number, offset, decimals, isSigned) {}
};

struct Msr_I16D0 : GenericModbus16<0, true> { using GenericModbus16::GenericModbus16; };
struct Msr_I16D1 : GenericModbus16<1, true> { using GenericModbus16::GenericModbus16; };
struct Msr_I16D2 : GenericModbus16<2, true> { using GenericModbus16::GenericModbus16; };
struct Msr_I16D3 : GenericModbus16<3, true> { using GenericModbus16::GenericModbus16; };
struct Msr_U16D0 : GenericModbus16<0, false> { using GenericModbus16::GenericModbus16; };
struct Msr_U16D1 : GenericModbus16<1, false> { using GenericModbus16::GenericModbus16; };
struct Msr_U16D2 : GenericModbus16<2, false> { using GenericModbus16::GenericModbus16; };
struct Msr_U16D3 : GenericModbus16<3, false> { using GenericModbus16::GenericModbus16; };

// Two small integers in one register, shown as high * 1000 + low.
struct Msr_U8D0U8D0 : DecimalMeasure {
    Msr_U8D0U8D0() = default;
    // Throws std::range_error for a number whose parts do not fit 0..255: the
    // register cannot hold it, and a cut value would reach the instrument.
    explicit Msr_U8D0U8D0(double number);

    void Assign(double number) { raw_ = Msr_U8D0U8D0(number).raw_; }
    double Number() const;

    std::array<unsigned char, 2> raw_{};
};

}  // namespace Dravenco
