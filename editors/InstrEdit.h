#pragma once
// "Edit Instrument": the name, activity, copy links, periodic tasks and
// lost-link alarm of one instrument of either kind, edited on copies that are
// written back only when the dialog ends with OK. The workers poll meanwhile:
// the copies are taken and written back under the network lock `netLock`,
// and only what the dialog edits is written back (the options, the due times
// the operator changed, the display options after More's OK), so that a link
// state, an alarm memory or a due time the workers moved on is kept.
#include <mutex>

#include "network/InstrNet.h"

namespace Dravenco {

// False, showing nothing, when no instrument is at the address.
bool EditInstrAt(InstrNet& net, std::recursive_mutex& netLock, int add, bool supervisor, bool timeAsDHMS,
                 bool useGrid);
bool EditInsMBAt(InstrNet& net, std::recursive_mutex& netLock, int add, int sad, bool supervisor, bool timeAsDHMS,
                 bool useGrid);

// subCopied: the node above copies its sub-network, so nothing of the
// instrument's own options may change here.
bool EditInstr(Node& node, std::recursive_mutex& netLock, int add, bool supervisor, bool timeAsDHMS, bool subCopied,
               bool useGrid);
bool EditInsMB(MBNd& node, std::recursive_mutex& netLock, int add, int sad, bool supervisor, bool timeAsDHMS,
               bool subCopied, bool useGrid);

}  // namespace Dravenco
