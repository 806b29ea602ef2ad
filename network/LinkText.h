#pragma once
// The link state as the operator reads it, and the rule by which it follows
// the outcome of each periodic readings or settings transfer.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "network/MBNd.h"
#include "network/Node.h"

namespace Dravenco {

// The dictionary tokens of the six states, in the states' order.
const std::array<const std::wstring*, 6>& LinkStateTokens();

// std::invalid_argument for a value outside the six states.
std::wstring LinkText(Node::InstrLink k);
std::wstring LinkText(MBNd::InsMBLink k);

// The state after one transfer, from the state before it. A failure arms the
// grace deadline only when it is the first one after a success (or since the
// instrument was opened); later failures wait for that deadline to pass.
// States outside the six are left alone by a failure.
template <typename State>
void LinkAfterTransfer(State& state, int32_t lostLinkDelay, bool ok, time_t now) {
    using Link = decltype(state.link_);
    constexpr auto to_check = Link(0), not_yet = Link(1), no_link = Link(2), yes_link = Link(3), int_link = Link(4),
                   lost_link = Link(5);
    if (ok) {
        state.link_ = yes_link;
        return;
    }
    auto armAndCheck = [&](Link waiting, Link given_up) {
        if (state.link_ != waiting) {
            state.link_ = waiting;
            state.lostLinkTimeOut_ = now + lostLinkDelay;
        }
        if (now >= state.lostLinkTimeOut_.Ref()) state.link_ = given_up;
    };
    if (state.link_ == to_check || state.link_ == not_yet) armAndCheck(not_yet, no_link);
    else if (state.link_ == yes_link || state.link_ == int_link) armAndCheck(int_link, lost_link);
}

}  // namespace Dravenco
