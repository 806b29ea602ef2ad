/*
 * Gives scripts list-like access to a native vector of records. Define binds the private functions
 * to Python's special methods; they reach the vector through Ref's Use, Sub or CopyOf and keep no
 * pointer to it. Index turns script positions into checked native ones, and MustResize stands
 * before the operations that change the length. Values are copied on their way in, so a stored
 * element is independent of the script's record.
 */
#pragma once
// A vector of option records as a mutable Python sequence over Ref<vector>:
// length, negative indices, slices (a copy), item assignment and deletion,
// membership, iteration, append and extend. A record element refers into
// the vector by its index. A vector that refers into a node keeps the node's
// length: only the script's own vectors grow or shrink.
#include <algorithm>
#include <vector>

#include <boost/python.hpp>
#include <boost/python/slice.hpp>

#include "scripting/ObjectRef.h"

namespace Dravenco::Python {

template <class Element>
class RefSequence {
public:
    using Vector = std::vector<Element>;
    using Self = Ref<Vector>;

    static bp::class_<Self> Define(const char* name) {
        bp::class_<Self> pyClass(name, bp::no_init);
        // Boost.Python tries overloads from the last defined to the first: for __getitem__ with an
        // int, Slice fails to convert it and Item gets the call.
        pyClass.def("__init__", bp::make_constructor(+[] { return new Self(Self::Make()); }))
            .def("__len__", &Length)
            .def("__getitem__", &Item)
            .def("__getitem__", &Slice)
            .def("__setitem__", &SetItem)
            .def("__delitem__", &DelItem)
            .def("__contains__", &Contains)
            .def("__iter__", &Iterate)
            .def("append", &Append)
            .def("extend", &Extend);
        return pyClass;
    }

private:
    static size_t Length(const Self& self) { return self.Use([](const Vector& vector) { return vector.size(); }); }

    // With 3 elements, -1 becomes 2, while -4 becomes -1 and raises IndexError, as 3 does.
    static size_t Index(const Self& self, long index) {
        const long size = static_cast<long>(Length(self));
        if (index < 0) index += size;
        if (index < 0 || index >= size) {
            PyErr_SetString(PyExc_IndexError, "Index out of range");
            bp::throw_error_already_set();
        }
        return static_cast<size_t>(index);
    }

    // The lambda repeats the range test because the position is fixed now but the vector may
    // shrink later: with 3 elements cut to 2, a reference to position 2 raises. After a deletion
    // further forward, a reference names the element that moved into its position.
    static bp::object Item(const Self& self, long index) {
        const size_t at = Index(self, index);
        return bp::object(self.template Sub<Element>([at](Vector& vector) -> Element& {
            if (at >= vector.size()) {
                PyErr_SetString(PyExc_IndexError, "The element is no longer in its vector");
                bp::throw_error_already_set();
            }
            return vector[at];
        }));
    }

    static Self Slice(const Self& self, bp::slice range) {
        const Vector vector = CopyOf(self);
        Vector copy;
        if (!vector.empty()) {
            const auto bounds = range.get_indices(vector.begin(), vector.end());
            // get_indices gives a closed range whose stop is the last element to copy, so the test
            // follows the copy. With 5 elements, [1:4] copies positions 1, 2, 3 and [::2] copies
            // 0, 2, 4.
            for (auto at = bounds.start;; at += bounds.step) {
                copy.push_back(*at);
                if (at == bounds.stop) break;
            }
        }
        return Self::Make(std::move(copy));
    }

    static void SetItem(const Self& self, long index, const Ref<Element>& value) {
        const Element copy = CopyOf(value);
        // Index enters Use again through Length, inside this Use, so Use has to allow nesting.
        // DelItem relies on the same.
        self.Use([&](Vector& vector) { vector[Index(self, index)] = copy; });
    }

    static void MustResize(const Self& self) {
        if (self.Owned()) return;
        PyErr_SetString(PyExc_TypeError, "An option vector of a node keeps its length: give the node a new vector instead");
        bp::throw_error_already_set();
    }

    static void DelItem(const Self& self, long index) {
        // Comes first, so the vector of a node raises TypeError even for an index out of range.
        MustResize(self);
        self.Use([&](Vector& vector) { vector.erase(vector.begin() + static_cast<long>(Index(self, index))); });
    }

    static bool Contains(const Self& self, const Ref<Element>& value) {
        // Members are found by value with ==, so an equal record that the script made itself
        // counts too.
        const Element wanted = CopyOf(value);
        return self.Use([&](const Vector& vector) { return std::find(vector.begin(), vector.end(), wanted) != vector.end(); });
    }

    // The iterator runs over a list built beforehand: elements appended during the script's loop
    // are not visited.
    static bp::object Iterate(const Self& self) {
        bp::list items;
        for (size_t at = 0; at < Length(self); ++at) items.append(Item(self, static_cast<long>(at)));
        return items.attr("__iter__")();
    }

    static void Append(const Self& self, const Ref<Element>& value) {
        MustResize(self);
        const Element copy = CopyOf(value);
        self.Use([&](Vector& vector) { vector.push_back(copy); });
    }

    static void Extend(const Self& self, bp::object values) {
        MustResize(self);
        // Collected before anything is inserted: an entry of a wrong type raises and leaves the
        // vector as it was. A vector of 2 extended with itself ends with 4, as its elements are
        // read out before it grows.
        Vector added;
        for (bp::stl_input_iterator<bp::object> value(values), end; value != end; ++value)
            added.push_back(CopyOf(bp::extract<const Ref<Element>&>(*value)()));
        self.Use([&](Vector& vector) { vector.insert(vector.end(), added.begin(), added.end()); });
    }
};

}  // namespace Dravenco::Python
