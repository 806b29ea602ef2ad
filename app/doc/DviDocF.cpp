#include "app/doc/DviDocF.h"

#include "app/doc/DviDocIStd.h"

namespace Dravenco {

DviDocF::DviDocF(DocShell& owner) : owner_(owner), pIStd_(new DviDocIStd(*this)) {}

DviDocF::~DviDocF() = default;

}  // namespace Dravenco
