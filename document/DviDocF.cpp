/*
 * Registers the content as the open document once its members exist, and unregisters it before
 * they go.
 */
#include "document/DviDocF.h"

#include "document/DocPointers.h"
#include "document/DviDocIStd.h"

namespace Dravenco {

DviDocF::DviDocF(DocShell& owner) : owner_(owner), pIStd_(new DviDocIStd(*this)) {
    RegisterOpenDocument(&owner, this);
}

DviDocF::~DviDocF() { UnregisterOpenDocument(this); }

}  // namespace Dravenco
