#pragma once
// How an interface implemented in Python answers the program: the Python
// method named after the operation is called under the interpreter lock and
// its result converted to the native type. A missing method is called as
// None and a result of the wrong type fails its conversion: either way the
// native caller receives the Python error as bp::error_already_set. A
// reference result must name an object that something else keeps alive.
#include <type_traits>

#include <boost/python.hpp>

#include "scripting/PythonManager.h"

namespace Dravenco::Python {

namespace bp = boost::python;

template <class Interface>
class PythonOverrides : public Interface, public bp::wrapper<Interface> {
protected:
    template <class Result, class... Args>
    Result Call(const char* method, const Args&... args) const {
        const GILGuard guard;
        const bp::object result = bp::call<bp::object>(this->get_override(method).ptr(), args...);
        if constexpr (std::is_reference_v<Result>) {
            if (Py_REFCNT(result.ptr()) <= 1) {
                PyErr_Format(PyExc_ReferenceError, "Attempt to return dangling reference from the Python method %s",
                             method);
                bp::throw_error_already_set();
            }
        }
        if constexpr (!std::is_void_v<Result>) return bp::extract<Result>(result)();
    }
};

}  // namespace Dravenco::Python
