#pragma once
// A Python callable that the program keeps and calls later, from any thread:
// every call takes the interpreter lock, an exception it raises is logged and
// goes no further (it must never end a program thread), and the callable is
// let go under the lock too.
#include <memory>
#include <string>

#include <boost/python.hpp>

#include "core/DocSignal.h"
#include "scripting/PythonManager.h"
#include "scripting/PythonServices.h"
#include "scripting/ScriptLog.h"

namespace Dravenco::Python {

// What a script's function receives: a document signal is a plain int.
template <class Arg>
const Arg& ScriptArg(const Arg& arg) {
    return arg;
}
inline int ScriptArg(DocSignal signal) { return static_cast<int>(signal); }

class PythonCallable {
public:
    explicit PythonCallable(const bp::object& callable)
        : callable_(new bp::object(callable), [](bp::object* held) {
              const GILGuard guard;
              delete held;
          }) {}

    template <class... Args>
    void operator()(const Args&... args) const {
        const GILGuard guard;
        try {
            (*callable_)(ScriptArg(args)...);
        } catch (const bp::error_already_set&) {
            ErrorLine(L"Error in a script's function called by the program: " + ExtractException());
        }
    }

    const bp::object& Object() const { return *callable_; }

private:
    std::shared_ptr<bp::object> callable_;
};

// The Python callable inside a holder's native function, or None when the
// program made it.
template <class NativeFunction>
bp::object CallableOf(const NativeFunction& function) {
    const auto* callable = function.template target<PythonCallable>();
    return callable ? callable->Object() : bp::object();
}

}  // namespace Dravenco::Python
