#pragma once
// What each of the three text-table views does with a document signal, and
// the text it puts into its frame's status bar for it. Plain functions over
// the network, so that the tables are checked without a display.
#include <string>

#include "core/DocSignal.h"
#include "network/InstrNet.h"

namespace Dravenco {

enum class TableKind { options, status, serial };

enum class SignalAction {
    nothing,
    nodeRow,       // the node's row is out of date
    subRow,        // the Modbus instrument's row is out of date
    wholeView,     // every row and the metrics
    frameTitle,    // the document was saved under another name
    language,      // title and menu relabelled, then as wholeView (serial: no redraw)
    statusOnly,
    logLine,       // serial log: a line appended while it grows
    logDropped,    // serial log: a line appended, the oldest dropped
};

SignalAction ActionFor(TableKind kind, DocSignal signal);

// Whether the action writes the signal's status text into the status bar.
bool ShowsStatusText(SignalAction action);

// The dictionary token of the signal's status text, null where the view has none.
const std::wstring* StatusTokenFor(TableKind kind, DocSignal signal);

// "<add> - <name>: <sad> - <name>: <text>" with the parts of a zero address
// left out, the name of a removed instrument (or of one gone by the time the
// signal arrives) left out and "???" for a signal
// without a token. The serial view never looks at the sub address. The
// address must have passed CheckSignalAddress.
std::wstring StatusTextFor(const InstrNet& net, TableKind kind, int adS, DocSignal signal);

}  // namespace Dravenco
