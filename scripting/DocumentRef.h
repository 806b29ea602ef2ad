#pragma once
// The document as scripts hold it: checked to be the same opening of the
// document open now before every use, so that a script that kept it after
// the document closed gets a Python error, also when another document has
// been opened since.
#include <stdexcept>

#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "scripting/ObjectRef.h"

namespace Dravenco::Python {

using DocRef = Ref<DviDocIStd>;

// What every handle of a closed document raises (a RuntimeError for scripts).
class DocumentClosed : public std::runtime_error {
public:
    DocumentClosed() : std::runtime_error("The document is no longer open") {}
};

inline DviDocIStd& OpenOrRaise(const DocOpening& opening) {
    DviDocIStd* const document = StillOpen(opening);
    if (!document) throw DocumentClosed();
    return *document;
}

inline DocRef RefToDocument(DviDocIStd& document) {
    return DocRef::Into([opening = OpeningOf(document)]() -> DviDocIStd& { return OpenOrRaise(opening); });
}

}  // namespace Dravenco::Python
