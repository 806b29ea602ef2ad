#pragma once
// The byte form of a measure: its raw bytes in memory order, which is the
// instruments' big-endian order. Neither copy swaps bytes.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <tuple>

#include "core/Bytes.h"

namespace Dravenco {

// A measure that holds its raw bytes, most significant first, in `raw_`.
template <class T>
concept RawMeasure = requires(const T& m) { m.raw_.size(); };

template <RawMeasure T>
inline constexpr unsigned int kMeasureBytes = std::tuple_size_v<decltype(T::raw_)>;

template <RawMeasure T>
VUC Struct2UVector(const T& measure) {
    return VUC(measure.raw_.begin(), measure.raw_.end());
}

// Only the raw bytes are replaced: a measure that carries its scaling keeps it.
template <RawMeasure T>
void UVector2Struct(const VUC& bytes, T& measure) {
    if (bytes.size() != measure.raw_.size()) throw std::range_error("In UVector2Struct");
    std::copy(bytes.begin(), bytes.end(), measure.raw_.begin());
}

// A bit travels as one byte, 0 or 1.
VUC Struct2UVector(bool bit);
void UVector2Struct(const VUC& bytes, bool& bit);

}  // namespace Dravenco
