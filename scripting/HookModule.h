#pragma once
// What the four hook modules define alike: the argument class over RecordRef,
// the two result classes, and the default action as a function taking a record.
#include <boost/python.hpp>

#include "scripting/HookArgs.h"
#include "scripting/RecordRef.h"

namespace Dravenco::Python {

// Scripts cannot reach the document interface yet: a record they make holds none.
inline DviDocIStd* DocumentArg(const bp::object& document) {
    if (!document.is_none()) {
        PyErr_SetString(PyExc_TypeError, "The document interface can only be given as None");
        bp::throw_error_already_set();
    }
    return nullptr;
}

template <class Args>
bp::class_<RecordRef<Args>> ArgsClass(const char* name) {
    return bp::class_<RecordRef<Args>>(name, bp::no_init);
}

template <class Res>
bp::class_<Res> ResultClass(const char* name) {
    return bp::class_<Res>(name, bp::init<>());
}

// The result classes of a hook whose scripts can only skip its action or not.
template <class AnteRes, class PostRes>
void SkipMaskResultClasses(const char* anteName, const char* postName) {
    ResultClass<AnteRes>(anteName).def_readwrite("skip_", &AnteRes::skip_);
    ResultClass<PostRes>(postName).def_readwrite("mask_", &PostRes::mask_);
}

// The default action called by a script on a record, which it gets by value.
template <class Args, auto action>
auto ByArgsFromScript(const RecordRef<Args>& record) {
    return action(record.Get());
}

}  // namespace Dravenco::Python
