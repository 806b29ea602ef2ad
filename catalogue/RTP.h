#pragma once
// The value type of one measure T: a value is a boost::any holding a T. Every
// operation casts the value first, so a value of another measure fails with
// boost::bad_any_cast before the value or the stream is touched.
#include <concepts>
#include <ios>
#include <type_traits>

#include "catalogue/Measures.h"
#include "catalogue/RTTypePure.h"

namespace Dravenco {

template <class T>
class RTP : public RTTypePure {
public:
    boost::any NewValue() const override { return T{}; }

    unsigned int Bytes() const override {
        if constexpr (kIsBit) return 0;
        else return kMeasureBytes<T>;
    }
    unsigned int Bits() const override { return kIsBit ? 1 : 0; }

    VUC ToVUC(const boost::any& value) const override { return Struct2UVector(boost::any_cast<const T&>(value)); }

    void FromVUC(const VUC& bytes, boost::any& value) const override {
        UVector2Struct(bytes, boost::any_cast<T&>(value));
    }

    std::wostream& WOstream(std::wostream& stream, const boost::any& value) const override {
        const T& measure = boost::any_cast<const T&>(value);
        if constexpr (kIsBit) stream << (measure ? 1 : 0);
        else if constexpr (IsDecimalMeasure<T>) stream << measure.Number();
        else stream << measure.Count();
        return stream;
    }

    // Integers outside the int range fail the stream as a missing number does.
    std::wistream& WIstream(std::wistream& stream, boost::any& value) const override {
        T& measure = boost::any_cast<T&>(value);
        if constexpr (kIsBit) {
            int number = 0;
            if (stream >> number) {
                if (number == 0 || number == 1) measure = number == 1;
                else stream.setstate(std::ios::failbit);
            }
        } else if constexpr (IsDecimalMeasure<T>) {
            stream >> measure;
        } else if constexpr (std::same_as<T, HourCounter>) {
            double seconds = 0;
            if (stream >> seconds) measure = HourCounter(seconds);
        } else {
            int number = 0;
            if (stream >> number) measure = T(number);
        }
        return stream;
    }

    double ToDouble(const boost::any& value) const override {
        const T& measure = boost::any_cast<const T&>(value);
        if constexpr (kIsBit) return measure ? 1.0 : 0.0;
        else return measure.Number();
    }

    bool IsPlainCount() const override {
        return std::derived_from<T, Count24> || std::same_as<T, HourCounter> || std::same_as<T, CharOne>;
    }

private:
    static constexpr bool kIsBit = std::is_same_v<T, bool>;
};

}  // namespace Dravenco
