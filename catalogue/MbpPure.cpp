/*
 * Adds two flags into a register kind: a writable 16-bit register gives 1 + 2 = 3, mbpHldR.
 */
#include "catalogue/MbpPure.h"

namespace Dravenco {

MbpType MbpT(const MbpPure& par) {
    return static_cast<MbpType>((par.IsRO() ? 0 : 1) + (par.IsBit() ? 0 : 2));
}

}  // namespace Dravenco
