#pragma once
// What the four hook modules define alike: the argument class over RecordRef,
// the two result classes, and the default action as a function taking a record.
#include <boost/python.hpp>

#include "scripting/DocumentRef.h"
#include "scripting/HookArgs.h"
#include "scripting/RecordRef.h"

namespace Dravenco::Python {

// The document a record names: a DviDocIStd object of the scripts, or None.
inline DviDocIStd* DocumentArg(const bp::object& document) {
    if (document.is_none()) return nullptr;
    return &bp::extract<const DocRef&>(document)().Get();
}

inline bp::object DocumentObject(DviDocIStd* document) {
    return document ? bp::object(RefToDocument(*document)) : bp::object();
}

// The record's document as the attribute pD_.
template <class Args, class PyClass>
void AddDocumentField(PyClass& pyClass) {
    pyClass.add_property(
        "pD_", +[](const RecordRef<Args>& ref) { return DocumentObject(ref.Get().pD_); },
        +[](const RecordRef<Args>& ref, const bp::object& document) { ref.Get().pD_ = DocumentArg(document); });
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
