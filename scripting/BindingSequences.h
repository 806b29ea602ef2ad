#pragma once
// Native vectors as mutable Python sequences (length, negative indices,
// slices, deletion, membership, iteration, append, extend). Vectors of records
// and of values hand out objects that refer into the vector, so that changing
// one changes the vector; vectors of catalogue pointers hand out objects that
// refer to the catalogue entry (or to the Python object the pointer came from,
// which must stay alive elsewhere).
#include <boost/python.hpp>
#include <boost/python/suite/indexing/vector_indexing_suite.hpp>

namespace Dravenco::Python {

namespace bp = boost::python;

// Opaque values have no equality: an element is in the vector when it is one
// of the vector's own elements (as an element object handed out by it is).
template <class Vector>
class ProxySequencePolicies : public bp::vector_indexing_suite<Vector, false, ProxySequencePolicies<Vector>> {
public:
    static bool contains(Vector& container, const typename Vector::value_type& key) {
        for (const auto& element : container)
            if (&element == &key) return true;
        return false;
    }
};

// Records and values: elements are proxies into the vector.
template <class Vector>
bp::class_<Vector> ProxySequenceClass(const char* name) {
    return bp::class_<Vector>(name).def(ProxySequencePolicies<Vector>());
}

// Numbers and texts: elements are handed out by value.
template <class Vector>
bp::class_<Vector> ValueSequenceClass(const char* name) {
    return bp::class_<Vector>(name).def(bp::vector_indexing_suite<Vector, true>());
}

// Vectors of pointers to catalogue interfaces: an element is the object the
// pointer names, never a copy of it.
template <class Vector>
class PointerSequencePolicies
    : public bp::vector_indexing_suite<Vector, true, PointerSequencePolicies<Vector>> {
public:
    // Indexing hands out bp::ptr of the element already: only iteration
    // and membership need help.
    // The vector holds a plain pointer: an element made in Python lives as
    // long as the vector's Python object does.
    static void Append(bp::object self, bp::object element) {
        bp::extract<Vector&>(self)().push_back(bp::extract<typename Vector::value_type>(element));
        Keep(self, element);
    }
    static void Extend(bp::object self, bp::object elements) {
        for (bp::stl_input_iterator<bp::object> element(elements), end; element != end; ++element)
            Append(self, *element);
    }
    static void SetItem(bp::object self, long index, bp::object element) {
        Vector& container = bp::extract<Vector&>(self);
        if (index < 0) index += static_cast<long>(container.size());
        if (index < 0 || index >= static_cast<long>(container.size())) {
            PyErr_SetString(PyExc_IndexError, "Index out of range");
            bp::throw_error_already_set();
        }
        container[index] = bp::extract<typename Vector::value_type>(element);
        Keep(self, element);
    }

    static bp::object Iterate(const Vector& container) {
        bp::list items;
        for (auto* element : container) items.append(Referring(element));
        return items.attr("__iter__")();
    }

private:
    static void Keep(bp::object self, bp::object element) {
        if (!PyObject_HasAttrString(self.ptr(), "__dict__")) return;
        bp::object kept = self.attr("__dict__").attr("setdefault")("_kept", bp::list());
        kept.attr("append")(element);
    }

    static bp::object Referring(typename Vector::value_type element) {
        using Pointee = std::remove_const_t<std::remove_pointer_t<typename Vector::value_type>>;
        return bp::object(bp::ptr(const_cast<Pointee*>(element)));
    }
};

template <class Vector>
bp::class_<Vector> PointerSequenceClass(const char* name) {
    using Policies = PointerSequencePolicies<Vector>;
    bp::class_<Vector> sequence(name);
    sequence.def(Policies());
    // Defined after the suite's own, so they are tried first.
    sequence.def("__iter__", &Policies::Iterate)
        .def("append", &Policies::Append)
        .def("extend", &Policies::Extend)
        .def("__setitem__", &Policies::SetItem);
    return sequence;
}

}  // namespace Dravenco::Python
