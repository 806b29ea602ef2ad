#pragma once
// "Edit Instrument": the name, activity, copy links, periodic tasks and
// lost-link alarm of one instrument of either kind, edited on copies that are
// written back only when the dialog ends with OK.
#include "network/InstrNet.h"

namespace Dravenco {

// False, showing nothing, when no instrument is at the address.
bool EditInstrAt(InstrNet& net, int add, bool supervisor, bool timeAsDHMS, bool useGrid);
bool EditInsMBAt(InstrNet& net, int add, int sad, bool supervisor, bool timeAsDHMS, bool useGrid);

// subCopied: the node above copies its sub-network, so nothing of the
// instrument's own options may change here.
bool EditInstr(Node& node, int add, bool supervisor, bool timeAsDHMS, bool subCopied, bool useGrid);
bool EditInsMB(MBNd& node, int add, int sad, bool supervisor, bool timeAsDHMS, bool subCopied, bool useGrid);

}  // namespace Dravenco
