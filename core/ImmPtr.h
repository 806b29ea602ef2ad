#pragma once
// Owning holders. ImmScoped owns a class's implementation object, which is
// never used while absent; ImmPtr always owns its own copy of a value.
#include <type_traits>
#include <utility>

#include "core/Assertion.h"

namespace Dravenco {

template <typename T>
class ImmScoped {
public:
    explicit ImmScoped(T* object = nullptr) : object_(object) {}
    template <typename A1>
        requires(!std::is_convertible_v<A1, T*>)
    explicit ImmScoped(const A1& a1) : object_(new T(a1)) {}
    template <typename A1, typename A2>
    ImmScoped(const A1& a1, const A2& a2) : object_(new T(a1, a2)) {}
    ImmScoped(const ImmScoped&) = delete;
    ImmScoped& operator=(const ImmScoped&) = delete;
    ~ImmScoped() { delete object_; }

    T& operator*() const {
        DRAVENCO_ASSERT(object_, L"Derefering null pointer!");
        return *object_;
    }
    T* operator->() const {
        DRAVENCO_ASSERT(object_, L"Derefering null pointer!");
        return object_;
    }
    T* Get() const { return object_; }

    void reset(T* object) {
        DRAVENCO_ASSERT(!object || object != object_, L"Self resetting not null pointer!");
        delete std::exchange(object_, object);
    }
    // The old object is gone before the new one is built.
    template <typename A1>
    void Renew(const A1& a1) {
        reset(nullptr);
        object_ = new T(a1);
    }
    template <typename A1, typename A2>
    void Renew(const A1& a1, const A2& a2) {
        reset(nullptr);
        object_ = new T(a1, a2);
    }

private:
    T* object_;
};

template <typename T>
class ImmPtr {
public:
    explicit ImmPtr(const T& value) : object_(new T(value)) {}
    ImmPtr(const ImmPtr& other) : object_(new T(*other.object_)) {}
    ImmPtr& operator=(const ImmPtr& other) {
        if (this != &other) *object_ = *other.object_;
        return *this;
    }
    ~ImmPtr() { delete object_; }

    T* Get() const { return object_; }

private:
    T* object_;
};

}  // namespace Dravenco
