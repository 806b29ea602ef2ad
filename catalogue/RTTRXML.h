#pragma once
// The value type of a catalogue parameter: the operations of RTP<T> together
// with the range, default and unit read from the tables. Nothing compares
// values with the range here; callers that must keep inside it do.
#include <string>
#include <utility>

#include "catalogue/RTP.h"
#include "catalogue/RTTRange.h"

namespace Dravenco {

template <class T>
class RTTRXML : public RTTRange {
public:
    RTTRXML(const T& minimum, const T& maximum, const T& deflt, std::wstring units)
        : min_(minimum), max_(maximum), dft_(deflt), units_(std::move(units)) {}

    boost::any NewValue() const override { return rtp_.NewValue(); }
    unsigned int Bytes() const override { return rtp_.Bytes(); }
    unsigned int Bits() const override { return rtp_.Bits(); }
    VUC ToVUC(const boost::any& value) const override { return rtp_.ToVUC(value); }
    void FromVUC(const VUC& bytes, boost::any& value) const override { rtp_.FromVUC(bytes, value); }
    std::wostream& WOstream(std::wostream& stream, const boost::any& value) const override {
        return rtp_.WOstream(stream, value);
    }
    std::wistream& WIstream(std::wistream& stream, boost::any& value) const override {
        return rtp_.WIstream(stream, value);
    }
    double ToDouble(const boost::any& value) const override { return rtp_.ToDouble(value); }
    bool IsPlainCount() const override { return rtp_.IsPlainCount(); }

    boost::any MinValue() const override { return min_; }
    boost::any MaxValue() const override { return max_; }
    boost::any DftValue() const override { return dft_; }
    std::wstring Units() const override { return units_; }

private:
    T min_;
    T max_;
    T dft_;
    std::wstring units_;
    RTP<T> rtp_;
};

}  // namespace Dravenco
