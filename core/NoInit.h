#pragma once
// Value holders that never leave a saved option uninitialised: NoInit takes its
// default from the type, NoInitS from a named program-wide constant. Both are
// archived as one element "v".
#include <utility>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

namespace Dravenco {

// What both holders share: the value itself, its access and its archived form.
// No other member, so a holder's storage is its value.
template <typename T>
struct HeldValue {
    T& Ref() { return value; }
    const T& Ref() const { return value; }

    friend bool operator==(const HeldValue&, const HeldValue&) = default;

    template <class Archive>
    void serialize(Archive& ar, const unsigned /*version*/) {
        ar& boost::serialization::make_nvp("v", value);
    }

    T value;
};

template <typename T, T V>
struct NoInit : HeldValue<T> {
    NoInit(const T& v = V) : HeldValue<T>{v} {}
    NoInit& operator=(const T& v) {
        this->value = v;
        return *this;
    }
    NoInit& operator=(T&& v) {
        this->value = std::move(v);
        return *this;
    }
};

// The default is copied from C at construction; the holder never refers to C again.
template <typename T, const T& C>
struct NoInitS : HeldValue<T> {
    NoInitS(const T& v = C) : HeldValue<T>{v} {}
    NoInitS& operator=(const T& v) {
        this->value = v;
        return *this;
    }
    NoInitS& operator=(T&& v) {
        this->value = std::move(v);
        return *this;
    }
};

}  // namespace Dravenco
