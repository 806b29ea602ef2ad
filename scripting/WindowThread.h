#pragma once
// Names that open a window or dialog, or that suspend the document's workers,
// belong to the window thread: the program's windows live on the process's
// main thread. Called from any other (a hook on the executor), they raise a
// Python error instead of touching the GUI or waiting for themselves.
#include <string>

#include <boost/python/errors.hpp>

#include "core/WindowThread.h"

namespace Dravenco::Python {

inline void RequireWindowThread(const char* name) {
    if (IsWindowThread()) return;
    const std::string text = std::string(name) + " can only be called on the window thread";
    PyErr_SetString(PyExc_RuntimeError, text.c_str());
    boost::python::throw_error_already_set();
}

}  // namespace Dravenco::Python
