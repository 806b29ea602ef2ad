#pragma once
// The older network's transfer steps: blocks of a node's readings and
// settings read and written, a command, and the pressure broadcast requests.
// Each step opens the port for itself, runs its records and closes it.
#include "core/Bytes.h"
#include "core/SerCommAct.h"

namespace Dravenco {

using SerComm::SerCommAct;

// Fill `bytes` (sized by the caller) block by block; a failed block ends the
// transfer with false, keeping what the blocks before it brought.
// blockSize is 1 to 15: a block and its index fill at most one record.
bool MicroRxReadings(int node, VUC& bytes, int blockSize, SerCommAct* sink);
bool MicroRxSettings(int node, VUC& bytes, int blockSize, SerCommAct* sink);
// Sends `bytes` in blocks, then the end-of-settings record.
bool MicroTxSettings(int node, const VUC& bytes, int blockSize, SerCommAct* sink);
bool MicroTxCommand(int node, unsigned char command, SerCommAct* sink);
bool AskPressBroadcast(int node, SerCommAct* sink);
// v: the record type, then up to 16 data bytes; otherwise std::range_error before the port opens.
bool Micro_Bc_Press_Info(int node, const VUC& v, SerCommAct* sink);

}  // namespace Dravenco
