/*
 * Applies the shared packing templates to a model's parameter list. Each call passes on the list,
 * the values where there are any, and a way to get from a parameter to its value type or flag.
 * Parameters and values are parallel vectors matched by index, and all packing, selecting and
 * counting rests on that pairing. The counts and the address lookup walk the pair directly here,
 * while the other functions delegate.
 */
#include "catalogue/InstrParCodec.h"

#include "catalogue/ParVectorPacking.h"

namespace Dravenco {
namespace {

using namespace ParVectorPacking;

const RTTypePure& TypeOf(const InstrParPure& par) { return par.RTTPure(); }

// The flag is tested first, so the value of an unflagged parameter is neither looked up nor
// converted. With flags yes, no, yes and values 2, 5, 0 the result is 1: the 5 is unflagged and
// the 0 does not count.
template <class Flag>
int CountNonZero(const InstrPars& pars, const InstrParValues& values, Flag flag, const char* function) {
    int count = 0;
    for (size_t j = 0; j < pars.size(); ++j)
        if ((pars[j]->*flag)() && pars[j]->RTTPure().ToDouble(CheckedAt(values, j, function)) != 0.0) ++count;
    return count;
}

}  // namespace

unsigned int Bytes(const InstrPars& pars) { return SumBytes(pars, TypeOf); }
unsigned int Bits(const InstrPars& pars) { return SumBits(pars, TypeOf); }
unsigned int Size(const InstrPars& pars) { return PackedSize(pars, TypeOf); }
InstrParValues NewValue(const InstrPars& pars) { return NewValues(pars, TypeOf); }

VUC ToVUC(const InstrPars& pars, const InstrParValues& values) {
    return Pack(pars, values, false, TypeOf, "DV::ToVUC(InstrPars& iP,const InstrParValues& v)");
}

void FromVUC(const InstrPars& pars, InstrParValues& values, const VUC& packed) {
    Unpack(pars, values, packed, TypeOf, "DV::FromVUC(InstrPars& iP,const VUC& v)");
}

int Alarm(const InstrPars& pars, const InstrParValues& values) {
    return FirstAlarm(pars, values, TypeOf);
}

// Both overloads must use the same predicate, otherwise the selected values no longer line up with
// the selected parameters. The same holds for the two pairs below.
InstrPars JustRead(const InstrPars& pars) { return SelectPars(pars, &InstrParPure::IsRead); }
InstrParValues JustRead(const InstrPars& pars, const InstrParValues& values) {
    return SelectValues(pars, values, &InstrParPure::IsRead, "DV::JustRead");
}
InstrPars JustSet(const InstrPars& pars) { return SelectPars(pars, &InstrParPure::IsSet); }
InstrParValues JustSet(const InstrPars& pars, const InstrParValues& values) {
    return SelectValues(pars, values, &InstrParPure::IsSet, "DV::JustSet");
}
InstrPars JustSetManual(const InstrPars& pars) { return SelectPars(pars, IsUserManualSet); }
InstrParValues JustSetManual(const InstrPars& pars, const InstrParValues& values) {
    return SelectValues(pars, values, IsUserManualSet, "DV::JustSetManual");
}

int SetMaNetAdd(const InstrPars& pars, InstrParValues& values, int address) {
    return SetAddress(pars, values, address, TypeOf, &InstrParPure::IsMaNetAdd, "DV::SetMaNetAdd");
}

// The first flagged parameter decides, even when it holds 0.
int NetPrOrAdd(const InstrPars& pars, const InstrParValues& values) {
    for (size_t j = 0; j < pars.size(); ++j)
        if (pars[j]->IsOriginatingAddress())
            return NumberAsInt(pars[j]->RTTPure(), CheckedAt(values, j, "DV::NetPrOrAdd"));
    // A flagged parameter that holds 0 gives the same result, so a caller cannot tell the two
    // cases apart.
    return 0;
}

int RequireLiqRef(const InstrPars& pars, const InstrParValues& values) {
    return CountNonZero(pars, values, &InstrParPure::IsLiquidRequired, "DV::RequireLiqRef");
}
int RequireHotGas(const InstrPars& pars, const InstrParValues& values) {
    return CountNonZero(pars, values, &InstrParPure::IsHotGasRequired, "DV::RequireHotGas");
}
// The result is a count, not a mode number: two flagged parameters with non-zero values give 2.
int TurboMode(const InstrPars& pars, const InstrParValues& values) {
    return CountNonZero(pars, values, &InstrParPure::IsRefrigeratingTurbo, "DV::TurboMode");
}
int BoostMode(const InstrPars& pars, const InstrParValues& values) {
    return CountNonZero(pars, values, &InstrParPure::IsRefrigeratingBoost, "DV::BoostMode");
}

}  // namespace Dravenco
