#pragma once
// The integer measures: delays and plain counts of three bytes, run-hour
// counters of four bytes and single bytes, all most significant byte first.
#include <array>
#include <cstdint>

namespace Dravenco {

// A count of three bytes: n / 65536, n / 256 and n, each division truncating
// toward zero and each byte keeping its low 8 bits, as the instruments'
// software forms them (0 to 16777215 as they are, larger counts modulo 2^24).
struct Count24 {
    Count24() = default;
    explicit Count24(long long count);

    uint32_t Count() const { return (raw_[0] << 16) | (raw_[1] << 8) | raw_[2]; }
    double Number() const { return Count(); }

    std::array<unsigned char, 3> raw_{};
};

// A delay in seconds: the only count with the time text.
struct Delay3 : Count24 { using Count24::Count24; };
struct Dy3 : Count24 { using Count24::Count24; };

// Run hours as seconds: a number truncated toward zero, its low 32 bits kept.
struct HourCounter {
    HourCounter() = default;
    explicit HourCounter(double seconds);

    uint32_t Count() const {
        return (uint32_t{raw_[0]} << 24) | (uint32_t{raw_[1]} << 16) | (uint32_t{raw_[2]} << 8) | raw_[3];
    }
    double Number() const { return Count(); }

    std::array<unsigned char, 4> raw_{};
};

// One byte: an integer keeps its low 8 bits.
struct CharOne {
    CharOne() = default;
    explicit CharOne(long long value) : raw_{static_cast<unsigned char>(value)} {}

    uint32_t Count() const { return raw_[0]; }
    double Number() const { return Count(); }

    std::array<unsigned char, 1> raw_{};
};

}  // namespace Dravenco
