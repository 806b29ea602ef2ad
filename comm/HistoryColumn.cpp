/*
 * Turns the bytes of one parameter in a readings block into a double. The constructor picks a kind
 * from the type's shape and sizes the table of known numbers to suit. A lookup that misses goes
 * through Learn to DecodeForm, which asks the value type itself. DecodeForm reuses form_ and
 * value_, so one column must not decode on two threads at once.
 */
#include "comm/HistoryColumn.h"

#include <algorithm>
#include <cstring>

namespace Dravenco {
namespace {

unsigned Bit(const unsigned char* block, size_t bitArea, unsigned bit) {
    return (block[bitArea + bit / 8] >> (bit % 8)) & 1u;
}

HistoryColumn::Kind KindOf(const RTTypePure& type) {
    const unsigned bytes = type.Bytes(), bits = type.Bits();
    if (bits == 0 && bytes >= 1 && bytes <= 4) return type.IsPlainCount() ? HistoryColumn::Kind::count : HistoryColumn::Kind::bytes;
    if (bytes == 0 && bits == 1) return HistoryColumn::Kind::bit;
    return HistoryColumn::Kind::other;
}

}  // namespace

HistoryColumn::HistoryColumn(const RTTypePure& type, size_t byteOffset, unsigned bitIndex)
    : type_(&type),
      bytes_(type.Bytes()),
      bits_(type.Bits()),
      byteOffset_(byteOffset),
      bitIndex_(bitIndex),
      kind_(KindOf(type)),
      value_(type.NewValue()),
      form_(bytes_ + (bits_ + 7) / 8) {
    // WholeBytes always loads four bytes; for a two-byte value the shift of 16 drops the two that
    // follow it.
    if (kind_ == Kind::bytes || kind_ == Kind::count) keyShift_ = 32 - 8 * bytes_;
    if (kind_ == Kind::bit) numbers_.resize(2);
    if (kind_ == Kind::bytes) {
        numbers_.resize(size_t{1} << slotBits);
        // One-byte keys index the 1024 slots directly; wider ones are multiplied and their top 10
        // bits taken (shift 22).
        if (8 * bytes_ > slotBits) slotMultiplier_ = 0x9E3779B1u, slotShift_ = 32 - slotBits;
    }
}

double HistoryColumn::Decode(const unsigned char* block, size_t bitArea) {
    switch (kind_) {
        case Kind::bytes: return DecodeBytes(block);
        case Kind::count: return DecodeCount(block);
        case Kind::bit: return DecodeBit(block, bitArea);
        case Kind::other: break;
    }
    return DecodeForm(block, bitArea);
}

double HistoryColumn::Learn(uint32_t key, const unsigned char* block, size_t bitArea) {
    const double decoded = DecodeForm(block, bitArea);
    // Stored only after decoding succeeded, so a refused form is never remembered. A different key
    // in the same slot is overwritten.
    numbers_[(key * slotMultiplier_) >> slotShift_] = {key, true, decoded};
    return decoded;
}

// The value's own byte form cut out of the readings block: its whole bytes,
// then its bits moved from the block's shared bit area to its own bit part.
double HistoryColumn::DecodeForm(const unsigned char* block, size_t bitArea) {
    std::copy_n(block + byteOffset_, bytes_, form_.begin());
    // Cleared because the loop below only ORs bits in.
    std::fill(form_.begin() + bytes_, form_.end(), 0);
    for (unsigned k = 0; k < bits_; ++k)
        form_[bytes_ + k / 8] |= static_cast<unsigned char>(Bit(block, bitArea, bitIndex_ + k) << (k % 8));
    type_->FromVUC(form_, value_);
    return type_->ToDouble(value_);
}

}  // namespace Dravenco
