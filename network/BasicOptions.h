#pragma once
// The basic options one instrument takes from another, of either network.
namespace Dravenco {

// The source's options, with the receiver's own name and copy links unless
// takeNameAndLinks, and its own active flag unless takeActive.
template <typename Options>
Options BasicOptionsFrom(const Options& source, const Options& own, bool takeNameAndLinks, bool takeActive) {
    Options taken = source;
    if (!takeNameAndLinks) {
        taken.nm_ = own.nm_;
        taken.cpyBasFrm_ = own.cpyBasFrm_;
        taken.cpyAdvFrm_ = own.cpyAdvFrm_;
        taken.cpySubFrm_ = own.cpySubFrm_;
    }
    if (!takeActive) taken.act_ = own.act_;
    return taken;
}

}  // namespace Dravenco
