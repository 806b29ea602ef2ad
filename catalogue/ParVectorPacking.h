#pragma once
// The packing both parameter-vector families share: the whole-byte parts of the
// values in list order, then one bit area with the bits of all values numbered
// from 0, least significant bit of each byte first. `TypeOf` gives the value
// type of one parameter of the list.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/any.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include "catalogue/RTTypePure.h"
#include "catalogue/ValueText.h"

namespace Dravenco::ParVectorPacking {

template <class Vector>
auto& CheckedAt(Vector& vector, size_t position, const char* function) {
    if (position >= vector.size())
        throw std::out_of_range(std::string("In ") + function + ": position " + std::to_string(position) +
                                " outside a list of " + std::to_string(vector.size()));
    return vector[position];
}

template <class Pars, class TypeOf>
unsigned int SumBytes(const Pars& pars, TypeOf typeOf) {
    unsigned int sum = 0;
    for (const auto* par : pars) sum += typeOf(*par).Bytes();
    return sum;
}

template <class Pars, class TypeOf>
unsigned int SumBits(const Pars& pars, TypeOf typeOf) {
    unsigned int sum = 0;
    for (const auto* par : pars) sum += typeOf(*par).Bits();
    return sum;
}

template <class Pars, class TypeOf>
unsigned int PackedSize(const Pars& pars, TypeOf typeOf) {
    return SumBytes(pars, typeOf) + (SumBits(pars, typeOf) + 7) / 8;
}

template <class Pars, class TypeOf>
std::vector<boost::any> NewValues(const Pars& pars, TypeOf typeOf) {
    std::vector<boost::any> values;
    values.reserve(pars.size());
    for (const auto* par : pars) values.push_back(typeOf(*par).NewValue());
    return values;
}

// `reverseBytes` reverses the whole-byte part of each value (little-endian
// registers); the bit area is never reversed.
template <class Pars, class TypeOf>
VUC Pack(const Pars& pars, const std::vector<boost::any>& values, bool reverseBytes, TypeOf typeOf,
         const char* function) {
    VUC bytePart;
    VUC bitArea;
    unsigned int bit = 0;
    for (size_t j = 0; j < pars.size(); ++j) {
        const RTTypePure& type = typeOf(*pars[j]);
        const VUC form = type.ToVUC(CheckedAt(values, j, function));
        const unsigned int bytes = type.Bytes();
        const unsigned int bits = type.Bits();
        // A value type that breaks its own widths (a script's) must not make us
        // read past its byte form.
        if (form.size() != bytes + (bits + 7) / 8)
            throw std::logic_error(std::string("In ") + function + ": a byte form of another size than its type");
        if (reverseBytes) bytePart.insert(bytePart.end(), form.rend() - bytes, form.rend());
        else bytePart.insert(bytePart.end(), form.begin(), form.begin() + bytes);
        for (unsigned int k = 0; k < bits; ++k, ++bit) {
            if (bit / 8 >= bitArea.size()) bitArea.push_back(0);
            if (form[bytes + k / 8] & (1u << (k % 8)))
                bitArea[bit / 8] |= static_cast<unsigned char>(1u << (bit % 8));
        }
    }
    if (bit != SumBits(pars, typeOf))
        throw std::logic_error(std::string("In ") + function + ": packed another number of bits than the list has");
    bytePart.insert(bytePart.end(), bitArea.begin(), bitArea.end());
    return bytePart;
}

// Always reads the big-endian layout. The size is checked before any value is
// touched; a later failure leaves the values before it unpacked.
template <class Pars, class TypeOf>
void Unpack(const Pars& pars, std::vector<boost::any>& values, const VUC& packed, TypeOf typeOf,
            const char* function) {
    const std::string failure = std::string("In ") + function;
    const unsigned int allBytes = SumBytes(pars, typeOf);
    const unsigned int allBits = SumBits(pars, typeOf);
    if (packed.size() != allBytes + (allBits + 7) / 8) throw std::range_error(failure);
    unsigned int cursor = 0;
    unsigned int bit = 0;
    for (size_t j = 0; j < pars.size(); ++j) {
        const RTTypePure& type = typeOf(*pars[j]);
        const unsigned int bytes = type.Bytes();
        const unsigned int bits = type.Bits();
        if (cursor + bytes > allBytes || bit + bits > allBits) throw std::logic_error(failure);
        VUC form(bytes + (bits + 7) / 8, 0);
        std::copy(packed.begin() + cursor, packed.begin() + cursor + bytes, form.begin());
        cursor += bytes;
        for (unsigned int k = 0; k < bits; ++k, ++bit)
            if (packed[allBytes + bit / 8] & (1u << (bit % 8)))
                form[bytes + k / 8] |= static_cast<unsigned char>(1u << (k % 8));
        type.FromVUC(form, CheckedAt(values, j, function));
    }
    if (cursor != allBytes || bit != allBits) throw std::logic_error(failure);
}

// A number of a value as an int, truncated toward zero; outside the int range
// it throws boost::numeric::positive_overflow or negative_overflow.
inline int NumberAsInt(const RTTypePure& type, const boost::any& value) {
    return boost::numeric_cast<int>(type.ToDouble(value));
}

// The first non-zero number, as an int, among the values of the alarm
// parameters; 0 when every alarm parameter holds 0.
template <class Pars, class TypeOf>
int FirstAlarm(const Pars& pars, const std::vector<boost::any>& values, TypeOf typeOf) {
    for (size_t j = 0; j < pars.size(); ++j) {
        if (!pars[j]->IsAl()) continue;
        if (int code = NumberAsInt(typeOf(*pars[j]), CheckedAt(values, j, "DV::Alarm")); code != 0) return code;
    }
    return 0;
}

template <class Pars, class Test>
Pars SelectPars(const Pars& pars, Test test) {
    Pars selected;
    for (const auto* par : pars)
        if (std::invoke(test, *par)) selected.push_back(par);
    return selected;
}

template <class Pars, class Test>
std::vector<boost::any> SelectValues(const Pars& pars, const std::vector<boost::any>& values, Test test,
                                     const char* function) {
    std::vector<boost::any> selected;
    for (size_t j = 0; j < pars.size(); ++j)
        if (std::invoke(test, *pars[j])) selected.push_back(CheckedAt(values, j, function));
    return selected;
}

// Reads the address's decimal text into each flagged value; a value type that
// cannot read it leaves that value as it was. Returns how many were flagged.
template <class Pars, class TypeOf, class Test>
int SetAddress(const Pars& pars, std::vector<boost::any>& values, int address, TypeOf typeOf, Test test,
               const char* function) {
    const std::wstring text = std::to_wstring(address);
    int count = 0;
    for (size_t j = 0; j < pars.size(); ++j) {
        if (!std::invoke(test, *pars[j])) continue;
        ++count;
        FromWString(typeOf(*pars[j]), text, CheckedAt(values, j, function));
    }
    return count;
}

}  // namespace Dravenco::ParVectorPacking
