#pragma once
// The numbers of one parameter read from the readings blocks of a history
// file, line after line, through the parameter's value type.
//
// A value is a function of its byte form alone, and readings repeat from line
// to line: the numbers of the forms already met are kept by form, so that a
// year of lines costs little more than reading it, and the normal path
// allocates nothing. A plain count, whose forms a year rarely repeats, is
// worked out from its bytes instead. How a column finds its numbers is chosen
// once, from its type: each kind has a decoder of its own, so that a reader
// that groups its columns by kind tests nothing per value.
#include <cstdint>
#include <vector>

#include <boost/any.hpp>

#include "catalogue/RTTypePure.h"

namespace Dravenco {

class HistoryColumn {
public:
    // The decoders may read this many bytes beyond the end of the block.
    static constexpr size_t blockPadding = 3;

    enum class Kind {
        bytes,  // one to four whole bytes, numbers kept by form
        count,  // one to four whole bytes that are the number itself
        bit,    // one bit, its two numbers kept
        other,  // any other shape (a script's type), decoded every time
    };

    // The parameter's whole bytes start at byteOffset in the block, its bits at
    // bitIndex in the block's shared bit area.
    HistoryColumn(const RTTypePure& type, size_t byteOffset, unsigned bitIndex);

    Kind GetKind() const { return kind_; }

    // Each throws what the value type throws for a form it refuses, and is
    // for its own kind only. Inline: they run for every value of every line.
    double DecodeBytes(const unsigned char* block) {
        const uint32_t key = WholeBytes(block);
        const Number& number = numbers_[(key * slotMultiplier_) >> slotShift_];
        if (number.known && number.key == key) return number.number;
        return Learn(key, block, 0);
    }
    double DecodeCount(const unsigned char* block) const { return WholeBytes(block); }
    double DecodeBit(const unsigned char* block, size_t bitArea) {
        const uint32_t key = (block[bitArea + bitIndex_ / 8] >> (bitIndex_ % 8)) & 1u;
        const Number& number = numbers_[key];
        if (number.known) return number.number;
        return Learn(key, block, bitArea);
    }
    double DecodeForm(const unsigned char* block, size_t bitArea);

    // Through the decoder of the column's kind.
    double Decode(const unsigned char* block, size_t bitArea);

private:
    // The whole bytes read as four, high byte first, shifted down to their own width.
    uint32_t WholeBytes(const unsigned char* block) const {
        const unsigned char* at = block + byteOffset_;
        return (uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3]) >> keyShift_;
    }
    double Learn(uint32_t key, const unsigned char* block, size_t bitArea);

    struct Number {
        uint32_t key = 0;
        bool known = false;
        double number = 0;
    };
    static constexpr unsigned slotBits = 10;

    const RTTypePure* type_;
    unsigned bytes_;
    unsigned bits_;
    size_t byteOffset_;
    unsigned bitIndex_;
    Kind kind_;
    unsigned keyShift_ = 0;
    uint32_t slotMultiplier_ = 1;  // a key wider than the table is spread over it ...
    unsigned slotShift_ = 0;       // ... a narrower one is its own slot
    std::vector<Number> numbers_;
    boost::any value_;
    VUC form_;
};

}  // namespace Dravenco
