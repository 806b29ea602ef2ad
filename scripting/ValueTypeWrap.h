#pragma once
// A value type written in Python: each operation calls the Python method of
// its own name, under the interpreter lock, whatever thread asks. Python has
// no class for the program's text streams, so a Python WOstream gets the value
// and returns its text, and a Python WIstream gets the next word of the text
// and the value to fill.
#include <boost/python.hpp>

#include "catalogue/RTTypePure.h"
#include "scripting/OverrideCall.h"

namespace Dravenco::Python {

class RTTypePureWrap : public PythonOverrides<RTTypePure> {
public:
    boost::any NewValue() const override { return Call<boost::any>("NewValue"); }
    unsigned int Bytes() const override { return Call<unsigned int>("Bytes"); }
    unsigned int Bits() const override { return Call<unsigned int>("Bits"); }
    VUC ToVUC(const boost::any& value) const override { return Call<VUC>("ToVUC", boost::cref(value)); }
    void FromVUC(const VUC& bytes, boost::any& value) const override {
        Call<void>("FromVUC", bytes, boost::ref(value));
    }
    std::wostream& WOstream(std::wostream& stream, const boost::any& value) const override;
    std::wistream& WIstream(std::wistream& stream, boost::any& value) const override;
    double ToDouble(const boost::any& value) const override {
        return Call<double>("ToDouble", boost::cref(value));
    }
};

}  // namespace Dravenco::Python
