#pragma once
// "Edit Instrument": the name, activity, copy links, periodic tasks and
// lost-link alarm of one instrument of either kind, edited on a copy that is
// written back only when the dialog ends with OK. The workers poll and
// scripts change the network meanwhile: the copy is taken under the network
// lock `netLock`, and OK finds the instrument again by address under a new
// hold. Only what the dialog edits is written back (the options, the due
// times the operator changed, the display options after More's OK), so that
// a link state, an alarm memory or a due time the workers moved on is kept;
// an instrument gone meanwhile is left gone, and the operator is told.
#include <mutex>

#include "network/InstrNet.h"

namespace Dravenco {

// False, showing nothing, when no instrument is at the address; false after
// Cancel, or after OK when the instrument is gone.
bool EditInstrAt(InstrNet& net, std::recursive_mutex& netLock, int add, bool supervisor, bool timeAsDHMS,
                 bool useGrid);
bool EditInsMBAt(InstrNet& net, std::recursive_mutex& netLock, int add, int sad, bool supervisor, bool timeAsDHMS,
                 bool useGrid);

}  // namespace Dravenco
