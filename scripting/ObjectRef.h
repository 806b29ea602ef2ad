#pragma once
// The Python object of a part of the plant (a network, a node, its options,
// an option vector): either the script's own copy, or a reference into its
// owner that is looked up again at every use. A reference whose owner has
// gone (a node erased, a document closed) raises a Python error naming what
// is missing; it never reaches freed memory.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <boost/python.hpp>

#include "core/NoInit.h"

namespace Dravenco::Python {

namespace bp = boost::python;

template <class T>
class Ref {
public:
    using Resolver = std::function<T&()>;

    static Ref Own(std::shared_ptr<T> owned) {
        T* object = owned.get();
        return Ref([object]() -> T& { return *object; }, std::move(owned));
    }
    template <class... Args>
    static Ref Make(Args&&... args) {
        return Own(std::make_shared<T>(std::forward<Args>(args)...));
    }
    static Ref Into(Resolver resolver) { return Ref(std::move(resolver), nullptr); }

    T& Get() const { return resolve_(); }
    bool Owned() const { return owned_ != nullptr; }

    // A part of this object, looked up through it (now, so that a part that
    // is missing fails at once, and at every later use).
    template <class Part, class Select>
    Ref<Part> Sub(Select select) const {
        select(Get());
        return Ref<Part>::Into([self = *this, select]() -> Part& { return select(self.Get()); });
    }

private:
    Ref(Resolver resolve, std::shared_ptr<T> owned) : resolve_(std::move(resolve)), owned_(std::move(owned)) {}

    Resolver resolve_;
    std::shared_ptr<T> owned_;
};

// Values kept in the program's holders (NoInit) appear to scripts as the value itself.
template <class T>
auto& Plain(T& field) {
    if constexpr (requires { field.Ref(); })
        return field.Ref();
    else
        return field;
}

// A field of a record (or of a record it derives from) as a read-write attribute.
template <class Record, auto field>
struct RefField {
    using Value = std::remove_cvref_t<decltype(Plain(std::declval<Record&>().*field))>;
    static Value Get(const Ref<Record>& ref) { return Plain(ref.Get().*field); }
    static void Set(const Ref<Record>& ref, Value value) { Plain(ref.Get().*field) = std::move(value); }
};

// A field that is a record of its own: read as a reference into this one,
// written as a copy of the given record.
template <class Record, auto field>
struct RefRecordField {
    using Part = std::remove_cvref_t<decltype(std::declval<Record&>().*field)>;
    static Ref<Part> Get(const Ref<Record>& ref) {
        return ref.template Sub<Part>([](Record& record) -> Part& { return record.*field; });
    }
    static void Set(const Ref<Record>& ref, const Ref<Part>& value) {
        const Part copy = value.Get();
        ref.Get().*field = copy;
    }
};

// The Python class of a record, over Ref<Record>: constructible with no
// arguments (the script's own record) unless told otherwise.
template <class Record>
bp::class_<Ref<Record>> RecordClass(const char* name, bool constructible = true) {
    bp::class_<Ref<Record>> pyClass(name, bp::no_init);
    if (constructible) pyClass.def("__init__", bp::make_constructor(+[] { return new Ref<Record>(Ref<Record>::Make()); }));
    return pyClass;
}

template <class Record, auto field>
void AddField(bp::class_<Ref<Record>>& pyClass, const char* name) {
    pyClass.add_property(name, &RefField<Record, field>::Get, &RefField<Record, field>::Set);
}

template <class Record, auto field>
void AddRecordField(bp::class_<Ref<Record>>& pyClass, const char* name) {
    pyClass.add_property(name, &RefRecordField<Record, field>::Get, &RefRecordField<Record, field>::Set);
}

}  // namespace Dravenco::Python
