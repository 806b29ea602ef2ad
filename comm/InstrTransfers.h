#pragma once
// What the rest of the program runs on a node of the older network: receive
// its readings or settings into values, send its settings, send it a command.
// Each converts between the values and the node's byte block, runs the block
// transfer with blocks of 15 bytes, and reports a start and a completion text.
#include "catalogue/InstrParPure.h"
#include "core/SerCommAct.h"

namespace Dravenco {

class InstrCommandPure;
using SerComm::SerCommAct;

// The values (one per parameter of pars) change only when the reception succeeded.
bool RxInstrReadings(int node, const InstrPars& pars, std::vector<boost::any>& values, SerCommAct* sink);
bool RxInstrSettings(int node, const InstrPars& pars, std::vector<boost::any>& values, SerCommAct* sink);
bool TxInstrSettings(int node, const InstrPars& pars, const std::vector<boost::any>& values, SerCommAct* sink);
// The command's code in one record; a null command is an assertion.
bool TxInstrCommand(int node, const InstrCommandPure* command, SerCommAct* sink);

}  // namespace Dravenco
