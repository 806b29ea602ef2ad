#pragma once
// Value holders that never leave a saved option uninitialised: NoInit takes its
// default from the type, NoInitS from a named program-wide constant. Both are
// archived as one element "v".
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

namespace Dravenco {

template <typename T, T V>
struct NoInit {
    NoInit(const T& v = V) : value(v) {}
    NoInit& operator=(const T& v) {
        value = v;
        return *this;
    }
    T& Ref() { return value; }
    const T& Ref() const { return value; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned /*version*/) {
        ar& boost::serialization::make_nvp("v", value);
    }

    T value;
};

template <typename T, const T& C>
struct NoInitS {
    NoInitS(const T& v = C) : value(v) {}
    NoInitS& operator=(const T& v) {
        value = v;
        return *this;
    }
    T& Ref() { return value; }
    const T& Ref() const { return value; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned /*version*/) {
        ar& boost::serialization::make_nvp("v", value);
    }

    T value;
};

}  // namespace Dravenco
