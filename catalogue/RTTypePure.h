#pragma once
// The value type of one instrument parameter: how a value (a boost::any holding
// one measure) is made and converted to bytes, text and a number. Every piece of
// code that handles parameter values goes through this interface.
#include <istream>
#include <ostream>

#include <boost/any.hpp>

#include "core/Bytes.h"

namespace Dravenco {

class RTTypePure {
public:
    virtual ~RTTypePure() = default;

    virtual boost::any NewValue() const = 0;
    // Whole bytes and bit-part bits of the byte form; fixed per type.
    virtual unsigned int Bytes() const = 0;
    virtual unsigned int Bits() const = 0;
    virtual VUC ToVUC(const boost::any& value) const = 0;
    virtual void FromVUC(const VUC& bytes, boost::any& value) const = 0;
    // No separator, unit or line end; the reader leaves what follows the number unread.
    virtual std::wostream& WOstream(std::wostream& stream, const boost::any& value) const = 0;
    virtual std::wistream& WIstream(std::wistream& stream, boost::any& value) const = 0;
    // The number in the value's unit, the one its text shows.
    virtual double ToDouble(const boost::any& value) const = 0;
    // True when, for every form, the number is the whole bytes read as one
    // unsigned number, high byte first (the plain counts): a reader of many
    // values may then work the number out without the value.
    virtual bool IsPlainCount() const { return false; }
};

}  // namespace Dravenco
