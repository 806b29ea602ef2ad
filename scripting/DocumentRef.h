#pragma once
// The document as scripts hold it: checked to be the document open now
// before every use, so that a script that kept it after the document closed
// gets the program's assertion as a Python error.
#include "core/Assertion.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "scripting/ObjectRef.h"

namespace Dravenco::Python {

using DocRef = Ref<DviDocIStd>;

inline DocRef RefToDocument(DviDocIStd& document) {
    DviDocIStd* held = &document;
    return DocRef::Into([held]() -> DviDocIStd& {
        DRAVENCO_ASSERT(IsOpenDocument(held), L"The document is no longer open");
        return *held;
    });
}

}  // namespace Dravenco::Python
