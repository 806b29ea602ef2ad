#pragma once
// What every decimal measure shares: two raw bytes standing for a number with a
// fixed step, and the reader that stores a number read from text through the
// measure's own encoder.
#include <array>
#include <concepts>
#include <istream>
#include <stdexcept>

#include "catalogue/MeasureArithmetic.h"

namespace Dravenco {

struct DecimalMeasure {};

template <class T>
concept IsDecimalMeasure = std::derived_from<T, DecimalMeasure>;

// The low 16 bits of a raw count, high byte first.
std::array<unsigned char, 2> EncodeRaw16(double rawCount);
// The raw count of two bytes, as two's complement when `isSigned`.
int RawCount16(const std::array<unsigned char, 2>& raw, bool isSigned);

// A number the measure refuses to encode fails the stream like a missing number,
// so that reading text never throws and never changes the measure on failure.
template <IsDecimalMeasure T>
std::wistream& operator>>(std::wistream& stream, T& measure) {
    double number = 0;
    if (stream >> number) {
        try {
            measure.Assign(number);
        } catch (const std::range_error&) {
            stream.setstate(std::ios::failbit);
        }
    }
    return stream;
}

}  // namespace Dravenco
