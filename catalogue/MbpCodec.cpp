/*
 * Applies the shared packing and selection helpers to Modbus parameters by telling them how to
 * find a parameter's type and flags. A value list runs parallel to its parameter list: the value
 * at j belongs to the parameter at j. The position functions produce indices into those lists,
 * ByPoss turns the indices back into parameters or values, and Mult measures how many of them one
 * register run can cover.
 */
#include "catalogue/MbpCodec.h"

#include <algorithm>

#include "catalogue/ParVectorPacking.h"
#include "catalogue/ValueText.h"

namespace Dravenco {
namespace {

using namespace ParVectorPacking;

const RTTypePure& ModbusTypeOf(const MbpPure& par) { return par.MRTPure(); }

bool IsSetting(const MbpPure& par) { return !par.IsRO(); }

// The test receives the index, not the parameter, so that PossDiffVal can look up values at the
// same place. Indices are gathered in increasing order and then sorted if asked: addresses 7, 3, 5
// give 0, 1, 2 by position and 1, 2, 0 by address. Only addresses are compared, so registers of
// different kinds may interleave, which ends a run in Mult.
template <class Test>
InsMBPoss PositionsWhere(const InsMBPars& pars, bool byAddress, Test test) {
    InsMBPoss poss;
    for (unsigned int j = 0; j < pars.size(); ++j)
        if (test(j)) poss.push_back(j);
    if (byAddress)
        std::sort(poss.begin(), poss.end(),
                  [&pars](unsigned int x, unsigned int y) { return pars[x]->Address() < pars[y]->Address(); });
    return poss;
}

}  // namespace

unsigned int Bytes(const InsMBPars& pars) { return SumBytes(pars, ModbusTypeOf); }
unsigned int Bits(const InsMBPars& pars) { return SumBits(pars, ModbusTypeOf); }
unsigned int Size(const InsMBPars& pars) { return PackedSize(pars, ModbusTypeOf); }
InsMBParValues NewValue(const InsMBPars& pars) { return NewValues(pars, ModbusTypeOf); }

VUC ToVUC(const InsMBPars& pars, const InsMBParValues& values, bool littleEndian) {
    return Pack(pars, values, littleEndian, ModbusTypeOf,
                "DV::ToVUC(InsMBPars& iP,const InsMBParValues& v,bool isLEnd)");
}

void FromVUC(const InsMBPars& pars, InsMBParValues& values, const VUC& packed) {
    Unpack(pars, values, packed, ModbusTypeOf, "DV::FromVUC(InsMBPars& iP,const VUC& v)");
}

int Alarm(const InsMBPars& pars, const InsMBParValues& values) {
    return FirstAlarm(pars, values, ModbusTypeOf);
}

// Both overloads must select with the same predicate; otherwise the chosen values would no longer
// line up with the chosen parameters. The same holds for JustSet.
InsMBPars JustRead(const InsMBPars& pars) { return SelectPars(pars, &MbpPure::IsRO); }
InsMBParValues JustRead(const InsMBPars& pars, const InsMBParValues& values) {
    return SelectValues(pars, values, &MbpPure::IsRO, "DV::JustRead");
}
InsMBPars JustSet(const InsMBPars& pars) { return SelectPars(pars, IsSetting); }
InsMBParValues JustSet(const InsMBPars& pars, const InsMBParValues& values) {
    return SelectValues(pars, values, IsSetting, "DV::JustSet");
}

int SetNetAdd(const InsMBPars& pars, InsMBParValues& values, int address) {
    return SetAddress(pars, values, address, ModbusTypeOf, &MbpPure::IsNetAdd, "DV::SetNetAdd");
}

InsMBPoss Poss(const InsMBPars& pars, bool byAddress) {
    return PositionsWhere(pars, byAddress, [](unsigned int) { return true; });
}
InsMBPoss PossSettings(const InsMBPars& pars, bool byAddress) {
    return PositionsWhere(pars, byAddress, [&pars](unsigned int j) { return !pars[j]->IsRO(); });
}
InsMBPoss PossReadings(const InsMBPars& pars, bool byAddress) {
    return PositionsWhere(pars, byAddress, [&pars](unsigned int j) { return pars[j]->IsRO(); });
}
// Values are compared through the parameter's type, since a boost::any has no comparison of its
// own. Both lists are indexed by parameter position, so each needs an entry for every parameter.
InsMBPoss PossDiffVal(const InsMBPars& pars, const InsMBParValues& a, const InsMBParValues& b, bool byAddress) {
    return PositionsWhere(pars, byAddress, [&](unsigned int j) {
        return !Same(pars[j]->MRTPure(), CheckedAt(a, j, "DV::PossDiffVal"), CheckedAt(b, j, "DV::PossDiffVal"));
    });
}

// The result follows the order of poss, and a position listed twice is selected twice. Using one
// position list for both overloads keeps parameters and values parallel.
InsMBPars ByPoss(const InsMBPars& pars, const InsMBPoss& poss) {
    InsMBPars selected;
    for (unsigned int p : poss) selected.push_back(CheckedAt(pars, p, "DV::ByPoss"));
    return selected;
}
InsMBParValues ByPoss(const InsMBParValues& values, const InsMBPoss& poss) {
    InsMBParValues selected;
    for (unsigned int p : poss) selected.push_back(CheckedAt(values, p, "DV::ByPoss"));
    return selected;
}
// This maps positions within a selection back to the full list: a = {4, 7, 9} and b = {2, 0} give
// {9, 4}.
InsMBPoss ByPossU(const InsMBPoss& a, const InsMBPoss& b) {
    InsMBPoss selected;
    for (unsigned int p : b) selected.push_back(CheckedAt(a, p, "DV::ByPossU"));
    return selected;
}

// The run follows the order of poss, so positions should come sorted by address. For holding
// registers at 10, 11, 12 and 20, a start at 0 gives 3 with max 8 and 2 with max 2. A repeated
// address ends the run.
int Mult(const InsMBPars& pars, const InsMBPoss& poss, unsigned int from, int max, bool step2) {
    const MbpPure& first = *CheckedAt(pars, CheckedAt(poss, from, "DV::Mult"), "DV::Mult");
    const MbpType kind = MbpT(first);
    // The sum is formed in 64 bits and does not wrap: after address 65535 the next expected one is
    // 65536, which no 16-bit address matches.
    const long long step = step2 ? 2 : 1;
    int run = 1;
    for (size_t next = size_t{from} + 1; next < poss.size(); ++next) {
        const MbpPure& par = *CheckedAt(pars, poss[next], "DV::Mult");
        if (MbpT(par) != kind || par.Address() != first.Address() + run * step || max < run + 1) break;
        ++run;
    }
    return run;
}

}  // namespace Dravenco
