/*
 * Supplies value types, single values and byte forms to parameterised tests. AllValueTypes gives
 * one row per measure, pairing a type built by MakeType with the figures expected of it, and
 * ByteFormsAcrossRange turns a row's size into the byte vectors to try, which ValueFromBytes can
 * decode with the row's type. The row table is built once, on first use, and shared from then on.
 */
#pragma once
// Value types and values for the tests: every measure's catalogue value type,
// and values made from their byte forms or texts.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/RTTRXML.h"
#include "catalogue/ValueText.h"

namespace Dravenco::Testing {

// Left out, the minimum, maximum and default are all T{}, so the range is a single value; a caller
// that needs a real range must pass one, as kBit does.
template <class T>
std::shared_ptr<const RTTRange> MakeType(const T& minimum = T{}, const T& maximum = T{}, const T& deflt = T{},
                                         const std::wstring& unit = L"/") {
    return std::make_shared<RTTRXML<T>>(minimum, maximum, deflt, unit);
}

// Types the parameters of several suites are made of.
inline const auto kBit = MakeType<bool>(false, true, false);
inline const auto kHours = MakeType<HourCounter>();
inline const auto kHumidity = MakeType<Humidity>();
inline const auto kRegister = MakeType<Msr_U16D0>();

// NewValue supplies the boost::any that FromVUC then fills in place.
inline boost::any ValueFromBytes(const RTTypePure& type, const VUC& bytes) {
    boost::any value = type.NewValue();
    type.FromVUC(bytes, value);
    return value;
}

inline boost::any ValueFromText(const RTTypePure& type, const std::wstring& text) {
    boost::any value = type.NewValue();
    FromWString(type, text, value);
    return value;
}

// One of the 31 measures with what its value type must report.
struct ValueTypeCase {
    std::string name;
    std::shared_ptr<const RTTRange> type;
    // Zero for bool, whose size is given in bits; the other rows count whole bytes and leave bits
    // at 0.
    unsigned int bytes;
    unsigned int bits;
    // Not zero throughout: Temper's row expects -55.0.
    double newNumber;
};

inline void PrintTo(const ValueTypeCase& c, std::ostream* out) { *out << c.name; }

inline const std::vector<ValueTypeCase>& AllValueTypes() {
    static const std::vector<ValueTypeCase> all = {
        {"Temper", MakeType<Temper>(), 2, 0, -55.0},
        {"TemperDiff", MakeType<TemperDiff>(), 2, 0, 0.0},
        {"Humidity", MakeType<Humidity>(), 2, 0, 0.0},
        {"HumidityDiff", MakeType<HumidityDiff>(), 2, 0, 0.0},
        {"Pressure", MakeType<Pressure>(), 2, 0, 0.0},
        {"PressureDiff", MakeType<PressureDiff>(), 2, 0, 0.0},
        {"Ethylene", MakeType<Ethylene>(), 2, 0, 0.0},
        {"EthyleneDiff", MakeType<EthyleneDiff>(), 2, 0, 0.0},
        {"Percent", MakeType<Percent>(), 2, 0, 0.0},
        {"PercentDiff", MakeType<PercentDiff>(), 2, 0, 0.0},
        {"UInt16Measure", MakeType<UInt16Measure>(), 2, 0, 0.0},
        {"Msr_kWU16D3", MakeType<Msr_kWU16D3>(), 2, 0, 0.0},
        {"Msr_MWhU16D2", MakeType<Msr_MWhU16D2>(), 2, 0, 0.0},
        {"Msr_kWhU16D0", MakeType<Msr_kWhU16D0>(), 2, 0, 0.0},
        {"Msr_HzI16D2", MakeType<Msr_HzI16D2>(), 2, 0, 0.0},
        {"Msr_AU16D2", MakeType<Msr_AU16D2>(), 2, 0, 0.0},
        {"Msr_VU16D1", MakeType<Msr_VU16D1>(), 2, 0, 0.0},
        {"Delay3", MakeType<Delay3>(), 3, 0, 0.0},
        {"Dy3", MakeType<Dy3>(), 3, 0, 0.0},
        {"HourCounter", MakeType<HourCounter>(), 4, 0, 0.0},
        {"CharOne", MakeType<CharOne>(), 1, 0, 0.0},
        {"bool", MakeType<bool>(false, true, false), 0, 1, 0.0},
        {"Msr_I16D0", MakeType<Msr_I16D0>(), 2, 0, 0.0},
        {"Msr_I16D1", MakeType<Msr_I16D1>(), 2, 0, 0.0},
        {"Msr_I16D2", MakeType<Msr_I16D2>(), 2, 0, 0.0},
        {"Msr_I16D3", MakeType<Msr_I16D3>(), 2, 0, 0.0},
        {"Msr_U16D0", MakeType<Msr_U16D0>(), 2, 0, 0.0},
        {"Msr_U16D1", MakeType<Msr_U16D1>(), 2, 0, 0.0},
        {"Msr_U16D2", MakeType<Msr_U16D2>(), 2, 0, 0.0},
        {"Msr_U16D3", MakeType<Msr_U16D3>(), 2, 0, 0.0},
        {"Msr_U8D0U8D0", MakeType<Msr_U8D0U8D0>(), 2, 0, 0.0},
    };
    return all;
}

// Every byte form of one to two bytes; for three and four bytes the edges of
// each byte and a spread of counts across the whole range. A bit is 0 or 1.
inline std::vector<VUC> ByteFormsAcrossRange(const ValueTypeCase& c) {
    // A bool has bytes at 0, so the general path would give one empty form instead of its two
    // states.
    if (c.bits == 1) return {{0}, {1}};
    // Held in 64 bits because four bytes give 2^32, one more than 32 bits can hold.
    const uint64_t end = uint64_t{1} << (8 * c.bytes);
    std::vector<uint64_t> counts;
    if (c.bytes <= 2) {
        for (uint64_t n = 0; n < end; ++n) counts.push_back(n);
    } else {
        // The step is 257 for three bytes (16777216 / 65521 + 1) and 65552 for four, about 65
        // thousand counts either way. As 65552 is 0x10010, the lowest four bits stay zero in the
        // four-byte spread.
        for (uint64_t n = 0; n < end; n += end / 65521 + 1) counts.push_back(n);
        // One byte takes an edge value while the others stay zero: 0x80 in byte 1 gives 0x8000.
        // Repeated counts, such as 0, are kept.
        for (unsigned int byte = 0; byte < c.bytes; ++byte)
            for (uint64_t low : {uint64_t{0}, uint64_t{1}, uint64_t{0x7F}, uint64_t{0x80}, uint64_t{0xFF}})
                counts.push_back(low << (8 * byte));
        counts.push_back(end - 1);
    }
    std::vector<VUC> forms;
    for (uint64_t n : counts) {
        VUC form(c.bytes);
        // Most significant byte first: with two bytes, 0x1234 becomes {0x12, 0x34}.
        for (unsigned int byte = 0; byte < c.bytes; ++byte)
            form[c.bytes - 1 - byte] = static_cast<unsigned char>(n >> (8 * byte));
        forms.push_back(form);
    }
    return forms;
}

}  // namespace Dravenco::Testing
