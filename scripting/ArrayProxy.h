#pragma once
// A record's fixed array of three values as a Python sequence of fixed
// length: items are read and written in place in the record, which the proxy
// keeps alive. One proxy class per element type, made when the first such
// attribute is defined.
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include <boost/python.hpp>

#include "core/DemangledName.h"
#include "scripting/ObjectRef.h"

namespace Dravenco::Python {

template <class T>
class ArrayProxy {
public:
    static constexpr size_t size = 3;
    using Item = std::function<T&(size_t)>;

    explicit ArrayProxy(Item item) : item_(std::move(item)) {}

    static void DefineOnce() {
        const bp::converter::registration* known = bp::converter::registry::query(bp::type_id<ArrayProxy>());
        if (known && known->m_class_object) return;
        const std::string name = "_" + DemangledName(typeid(ArrayProxy));
        bp::class_<ArrayProxy>(name.c_str(), bp::no_init)
            .def("__len__", +[](const ArrayProxy&) { return size; })
            .def("__getitem__", +[](const ArrayProxy& self, long index) { return self.At(index); })
            .def("__setitem__", +[](const ArrayProxy& self, long index, T value) { self.At(index) = value; })
            .def("__contains__", +[](const ArrayProxy& self, T value) {
                for (size_t at = 0; at < size; ++at)
                    if (self.item_(at) == value) return true;
                return false;
            })
            .def("__iter__", +[](const ArrayProxy& self) {
                bp::list items;
                for (size_t at = 0; at < size; ++at) items.append(self.item_(at));
                return items.attr("__iter__")();
            });
    }

private:
    T& At(long index) const {
        if (index < 0) index += static_cast<long>(size);
        if (index < 0 || index >= static_cast<long>(size)) {
            PyErr_SetString(PyExc_IndexError, "Index out of range");
            bp::throw_error_already_set();
        }
        return item_(static_cast<size_t>(index));
    }

    Item item_;
};

// The record's array member as a read-only attribute that hands out its proxy.
template <class Record, auto member>
void AddArrayField(bp::class_<Ref<Record>>& pyClass, const char* name) {
    using Value = std::remove_cvref_t<decltype(Plain((std::declval<Record&>().*member)[0]))>;
    ArrayProxy<Value>::DefineOnce();
    pyClass.add_property(name, +[](const Ref<Record>& owner) {
        return ArrayProxy<Value>([owner](size_t at) -> Value& { return Plain((owner.Get().*member)[at]); });
    });
}

}  // namespace Dravenco::Python
