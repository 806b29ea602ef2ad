#pragma once
// The numbers of one parameter read from the readings blocks of a history
// file, line after line, through the parameter's value type.
//
// A value is a function of its byte form alone, and readings repeat from line
// to line: the numbers of the forms already met are kept by form, so that a
// year of lines costs little more than reading it, and the normal path
// allocates nothing.
#include <cstdint>
#include <vector>

#include <boost/any.hpp>

#include "catalogue/RTTypePure.h"

namespace Dravenco {

class HistoryColumn {
public:
    // Decode may read this many bytes beyond the end of the block.
    static constexpr size_t blockPadding = 3;

    // The parameter's whole bytes start at byteOffset in the block, its bits at
    // bitIndex in the block's shared bit area.
    HistoryColumn(const RTTypePure& type, size_t byteOffset, unsigned bitIndex);

    // Throws what the value type throws for a form it refuses. Inline: it
    // runs for every parameter of every line.
    double Decode(const unsigned char* block, size_t bitArea) {
        uint32_t key;
        if (shape_ == Shape::bytes) {
            const unsigned char* at = block + byteOffset_;
            key = (uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3]) >> keyShift_;
        } else if (shape_ == Shape::bit) {
            key = (block[bitArea + bitIndex_ / 8] >> (bitIndex_ % 8)) & 1u;
        } else {
            return DecodeForm(block, bitArea);
        }
        const Number& number = numbers_[(key * slotMultiplier_) >> slotShift_];
        if (number.known && number.key == key) return number.number;
        return Learn(key, block, bitArea);
    }

private:
    double DecodeForm(const unsigned char* block, size_t bitArea);
    double Learn(uint32_t key, const unsigned char* block, size_t bitArea);

    // The shapes the measures have: one to four whole bytes, or one bit. Any
    // other shape (a script's type) is decoded every time.
    enum class Shape { bytes, bit, other };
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
    Shape shape_;
    unsigned keyShift_ = 0;      // the whole bytes are read as four, high byte first
    uint32_t slotMultiplier_ = 1;  // a key wider than the table is spread over it ...
    unsigned slotShift_ = 0;       // ... a narrower one is its own slot
    std::vector<Number> numbers_;
    boost::any value_;
    VUC form_;
};

}  // namespace Dravenco
