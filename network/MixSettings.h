#pragma once
// The settings an instrument window shows after a load or an import: the new
// value where the user may change the parameter (or takes everything), the
// instrument's current value elsewhere.
#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"

namespace Dravenco {

class Node;
class MBNd;

// All vectors hold the settable parameters in model order; `oldP` may be
// empty when the current settings are not known. False when a position
// could take neither value. Wrong sizes fail the program's assertion.
bool MixSettings(Node& n, const InstrParValues& oldP, const InstrParValues& newP, InstrParValues& mixP, bool takeAll);
bool MixSettings(MBNd& n, const InsMBParValues& oldP, const InsMBParValues& newP, InsMBParValues& mixP, bool takeAll);

}  // namespace Dravenco
