/*
 * Builds one settings vector from two, position by position; both public overloads only supply the
 * model and share one template. Display options are indexed over every parameter of the model, the
 * value vectors over the settable ones only, so the walk keeps two indices.
 */
#include "network/MixSettings.h"

#include "catalogue/InsMB.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "core/Assertion.h"
#include "network/MBNd.h"
#include "network/Node.h"

namespace Dravenco {
namespace {

// These tests must accept the same parameters as JustSet, which sizes the vectors, or j would
// drift from the values.
bool Settable(const InstrParPure& par) { return par.IsSet(); }
bool Settable(const MbpPure& par) { return !par.IsRO(); }

template <typename NodeT, typename Model, typename Values>
bool Mix(NodeT& n, const Model& model, const Values& oldP, const Values& newP, Values& mixP, bool takeAll) {
    if (takeAll) {
        mixP = newP;
        return true;
    }
    const bool oldV = !oldP.empty();
    bool result = true;
    const auto& opt = n.FrmOpt();
    const auto all = model.GetIP();
    const size_t sizeAll = all.size();
    DRAVENCO_ASSERT(opt.size() == sizeAll, L"opt.size()==sizeAll");
    const size_t size = JustSet(all).size();
    mixP.resize(size);
    DRAVENCO_ASSERT(mixP.size() == size, L"mixP.size()==size");
    DRAVENCO_ASSERT(newP.size() == size, L"newP.size()==size");
    DRAVENCO_ASSERT(!oldV || oldP.size() == size, L"!oldV||oldP.size()==size");
    // Counts the settable parameters met so far: with flags no, yes, yes, model position 2 has j =
    // 2 and uses value 1.
    size_t j = 0;
    for (size_t i = 0; i < sizeAll; ++i) {
        if (!Settable(*all[i])) continue;
        ++j;
        if (opt[i].frmFreeOpt_)
            mixP[j - 1] = newP[j - 1];
        else if (oldV)
            mixP[j - 1] = oldP[j - 1];
        else
            result = false;
    }
    // A position without a value does not end the walk, so the others are still filled.
    return result;
}

}  // namespace

bool MixSettings(Node& n, const InstrParValues& oldP, const InstrParValues& newP, InstrParValues& mixP, bool takeAll) {
    return Mix(n, n.NodeInstr(), oldP, newP, mixP, takeAll);
}

bool MixSettings(MBNd& n, const InsMBParValues& oldP, const InsMBParValues& newP, InsMBParValues& mixP, bool takeAll) {
    return Mix(n, n.NodeInsMB(), oldP, newP, mixP, takeAll);
}

}  // namespace Dravenco
