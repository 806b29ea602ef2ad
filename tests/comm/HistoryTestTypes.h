#pragma once
// Two plain value types for the history tests: an unsigned big-endian number
// of one to four bytes, and a bit. Enough to build any readings block.
#include <stdexcept>

#include "catalogue/RTTypePure.h"

namespace Dravenco::Testing {

class UnsignedType final : public RTTypePure {
public:
    explicit UnsignedType(unsigned bytes) : bytes_(bytes) {}
    boost::any NewValue() const override { return 0u; }
    unsigned int Bytes() const override { return bytes_; }
    unsigned int Bits() const override { return 0; }
    VUC ToVUC(const boost::any& value) const override {
        unsigned number = boost::any_cast<unsigned>(value);
        VUC bytes(bytes_);
        // Fills from the last byte backwards: 258 in two bytes stores 2, shifts to 1 and stores 1,
        // giving 01 02. Higher bytes that do not fit are dropped, so 300 in one byte becomes 44.
        for (unsigned i = bytes_; i-- > 0; number >>= 8) bytes[i] = static_cast<unsigned char>(number);
        return bytes;
    }
    void FromVUC(const VUC& bytes, boost::any& value) const override {
        // Checked before the value is touched, so a block of the wrong length leaves the old
        // number in place.
        if (bytes.size() != bytes_) throw std::range_error("In UVector2Struct");
        unsigned number = 0;
        for (unsigned char byte : bytes) number = number * 256 + byte;
        boost::any_cast<unsigned&>(value) = number;
    }
    std::wostream& WOstream(std::wostream& stream, const boost::any& value) const override {
        return stream << boost::any_cast<unsigned>(value);
    }
    std::wistream& WIstream(std::wistream& stream, boost::any& value) const override {
        return stream >> boost::any_cast<unsigned&>(value);
    }
    double ToDouble(const boost::any& value) const override { return boost::any_cast<unsigned>(value); }

private:
    unsigned bytes_;
};

class BitType final : public RTTypePure {
public:
    boost::any NewValue() const override { return false; }
    unsigned int Bytes() const override { return 0; }
    unsigned int Bits() const override { return 1; }
    VUC ToVUC(const boost::any& value) const override { return {boost::any_cast<bool>(value) ? uint8_t{1} : uint8_t{0}}; }
    void FromVUC(const VUC& bytes, boost::any& value) const override {
        if (bytes.size() != 1) throw std::range_error("In UVector2Struct");
        // Only the lowest bit counts: 0x03 gives true, 0x02 gives false.
        boost::any_cast<bool&>(value) = bytes[0] & 1;
    }
    std::wostream& WOstream(std::wostream& stream, const boost::any& value) const override {
        return stream << boost::any_cast<bool>(value);
    }
    std::wistream& WIstream(std::wistream& stream, boost::any& value) const override {
        return stream >> boost::any_cast<bool&>(value);
    }
    double ToDouble(const boost::any& value) const override { return boost::any_cast<bool>(value) ? 1.0 : 0.0; }
};

}  // namespace Dravenco::Testing
