/*
 * Combines five flags of a parameter, all of which must agree.
 */
#include "catalogue/InstrParPure.h"

namespace Dravenco {

bool IsUserManualSet(const InstrParPure& par) {
    return !par.IsRead() && par.IsSet() && !par.IsSlave() && !par.IsBitSub() && !par.IsPad();
}

}  // namespace Dravenco
