#pragma once
// Parameter vectors of the older network: the values of a model's parameter
// list packed into one big-endian byte vector and back, with the selections
// and counts the networks, windows and scripts use.
#include "catalogue/InstrParPure.h"
#include "core/Bytes.h"

namespace Dravenco {

unsigned int Bytes(const InstrPars& pars);
unsigned int Bits(const InstrPars& pars);
unsigned int Size(const InstrPars& pars);
InstrParValues NewValue(const InstrPars& pars);
VUC ToVUC(const InstrPars& pars, const InstrParValues& values);
void FromVUC(const InstrPars& pars, InstrParValues& values, const VUC& packed);

// The first non-zero code among the alarm parameters, 0 when there is none.
int Alarm(const InstrPars& pars, const InstrParValues& values);

InstrPars JustRead(const InstrPars& pars);
InstrParValues JustRead(const InstrPars& pars, const InstrParValues& values);
InstrPars JustSet(const InstrPars& pars);
InstrParValues JustSet(const InstrPars& pars, const InstrParValues& values);
InstrPars JustSetManual(const InstrPars& pars);
InstrParValues JustSetManual(const InstrPars& pars, const InstrParValues& values);

// Puts the network address into every IsMaNetAdd value; returns how many.
int SetMaNetAdd(const InstrPars& pars, InstrParValues& values, int address);
// The address the first IsOriginatingAddress parameter reports, 0 without one.
int NetPrOrAdd(const InstrPars& pars, const InstrParValues& values);
// How many parameters of the flag hold a non-zero value.
int RequireLiqRef(const InstrPars& pars, const InstrParValues& values);
int RequireHotGas(const InstrPars& pars, const InstrParValues& values);
int TurboMode(const InstrPars& pars, const InstrParValues& values);
int BoostMode(const InstrPars& pars, const InstrParValues& values);

}  // namespace Dravenco
