/*
 * Registers the content once its interface exists, and unregisters it before that interface is
 * destroyed.
 */
#include "app/doc/DviDocF.h"

#include "app/doc/DocPointers.h"
#include "app/doc/DviDocIStd.h"

namespace Dravenco {

DviDocF::DviDocF(DocShell& owner) : owner_(owner), pIStd_(new DviDocIStd(*this)) {
    RegisterOpenDocument(&owner, this);
}

DviDocF::~DviDocF() { UnregisterOpenDocument(this); }

}  // namespace Dravenco
