#pragma once
// Parameter vectors of Modbus instruments: packing with the byte reversal of
// little-endian devices, unpacking, selections, and the position lists from
// which the transfers build their register runs.
#include "catalogue/MbpPure.h"
#include "core/Bytes.h"

namespace Dravenco {

unsigned int Bytes(const InsMBPars& pars);
unsigned int Bits(const InsMBPars& pars);
unsigned int Size(const InsMBPars& pars);
InsMBParValues NewValue(const InsMBPars& pars);
// With `littleEndian` the bytes of each value are reversed; the bit area never is.
VUC ToVUC(const InsMBPars& pars, const InsMBParValues& values, bool littleEndian = false);
// Reads the big-endian layout: callers of little-endian devices swap beforehand.
void FromVUC(const InsMBPars& pars, InsMBParValues& values, const VUC& packed);

int Alarm(const InsMBPars& pars, const InsMBParValues& values);

// Read-only parameters are the readings, the others the settings.
InsMBPars JustRead(const InsMBPars& pars);
InsMBParValues JustRead(const InsMBPars& pars, const InsMBParValues& values);
InsMBPars JustSet(const InsMBPars& pars);
InsMBParValues JustSet(const InsMBPars& pars, const InsMBParValues& values);

int SetNetAdd(const InsMBPars& pars, InsMBParValues& values, int address);

// Positions in increasing order, or sorted by register address (not stably).
InsMBPoss Poss(const InsMBPars& pars, bool byAddress);
InsMBPoss PossSettings(const InsMBPars& pars, bool byAddress);
InsMBPoss PossReadings(const InsMBPars& pars, bool byAddress);
InsMBPoss PossDiffVal(const InsMBPars& pars, const InsMBParValues& a, const InsMBParValues& b, bool byAddress);

InsMBPars ByPoss(const InsMBPars& pars, const InsMBPoss& poss);
InsMBParValues ByPoss(const InsMBParValues& values, const InsMBPoss& poss);
// For each entry p of b, in order, the entry a[p].
InsMBPoss ByPossU(const InsMBPoss& a, const InsMBPoss& b);

// The length of the run of registers of one kind at consecutive addresses (a
// step of 2 with step2) that starts at poss[from]: at least 1, at most max
// when max is 1 or more.
int Mult(const InsMBPars& pars, const InsMBPoss& poss, unsigned int from, int max, bool step2);

}  // namespace Dravenco
