/*
 * Builds the status line by walking parameters, options and latest values in step, by index. Each
 * StatusText overload supplies the rule that tells whether a parameter's value has been received.
 */
#include "network/StatusText.h"

#include "catalogue/ValueText.h"

namespace Dravenco {

namespace {

const RTTypePure& TypeOf(const InstrParPure& par) { return par.RTTPure(); }
const RTTypePure& TypeOf(const MbpPure& par) { return par.MRTPure(); }

// isValid(i) tells whether the value at position i is of a kind received.
template <typename Pars, typename Options, typename Values, typename IsValid>
std::wstring StatusLine(const Pars& pars, const Options& options, const Values& values, IsValid isValid) {
    std::wstring text;
    for (size_t i = 0; i < pars.size(); ++i) {
        if (!options[i].stDefOpt_) continue;
        // Testing the text rather than the index avoids a leading separator when the first
        // parameters are unmarked.
        if (!text.empty()) text += L" - ";
        text += options[i].stTextOpt_ + L": ";
        text += isValid(*pars[i]) ? ToWString(TypeOf(*pars[i]), values[i]) : L"***";
    }
    return text;
}

}  // namespace

std::wstring StatusText(const Node& node) {
    return StatusLine(node.NodeInstr().GetIP(), node.StOpt(), node.Latest(), [&node](const InstrParPure& par) {
        // A parameter both readable and settable shows its value once either kind has arrived.
        return (node.IsValidRead() && par.IsRead()) || (node.IsValidSet() && par.IsSet());
    });
}

std::wstring StatusText(const MBNd& node) {
    return StatusLine(node.NodeInsMB().GetIP(), node.StOpt(), node.Latest(), [&node](const MbpPure& par) {
        // Here a parameter counts as a reading or a setting, never both.
        return (node.IsValidRead() && par.IsRO()) || (node.IsValidSet() && !par.IsRO());
    });
}

}  // namespace Dravenco
