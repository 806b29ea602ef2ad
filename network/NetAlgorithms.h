#pragma once
// The free functions that both networks share, written once over the network
// type; InstrNet.cpp and InsMBNet.cpp give them their public names.
#include <iterator>
#include <stdexcept>
#include <type_traits>

#include "network/AddressKeyedNet.h"

namespace Dravenco::NetAlgorithms {

template <typename Net>
auto* GetPresent(Net& net, int address) {
    auto* element = net.Map().Find(address);
    if (!element) throw std::invalid_argument("Not present address in DV::GetPresent");
    return element;
}

// The steps need an element to stand on: scripts may ask an empty network.
template <typename Net>
const auto& NonEmptyElements(const Net& net) {
    const auto& elements = net.Map().Elements();
    if (elements.empty()) throw std::invalid_argument("Not present address in DV::GetPresent");
    return elements;
}

template <typename Net>
int first(const Net& net) {
    return NonEmptyElements(net).begin()->first;
}

// The address below; the first stays where it is, an absent one gives the last.
template <typename Net>
int prev(const Net& net, int address) {
    const auto& elements = NonEmptyElements(net);
    const auto it = elements.find(address);
    if (it == elements.end()) return elements.rbegin()->first;
    return it == elements.begin() ? address : std::prev(it)->first;
}

// The address above; the last stays where it is.
template <typename Net>
int next(const Net& net, int address) {
    const auto* element = GetPresent(net, address);
    const auto* following = net.next(element);
    return following ? following->first : address;
}

template <typename Net>
int last(const Net& net) {
    return prev(net, 0);
}

template <typename Node>
auto ModelCode(const Node& node) {
    if constexpr (requires { node.NodeInstr(); }) {
        return node.NodeInstr().Code();
    } else {
        return node.NodeInsMB().Code();
    }
}

// Each bad link is cleared on its own, on the options as they stand, so that
// a valid basic copy made just before survives the clearing of another link.
template <typename Net>
void FixOne(Net& net, int address) {
    auto& node = net.GetPresent(address);
    const auto links = node.NOpt();
    const auto linked = [&net, address](int from) { return from != address && net.IsPresent(from); };
    const auto clear = [&node](auto member) {
        auto options = node.NOpt();
        options.*member = 0;
        node.NOpt(options);
    };
    using Options = std::remove_cvref_t<decltype(links)>;
    if (const int from = links.cpyBasFrm_.Ref(); from != 0) {
        if (linked(from)) {
            node.PickOptBas(net.GetPresent(from), false, false);
        } else {
            clear(&Options::cpyBasFrm_);
        }
    }
    if (const int from = links.cpyAdvFrm_.Ref(); from != 0) {
        if (linked(from) && ModelCode(net.GetPresent(from)) == ModelCode(node)) {
            node.PickOptAdv(net.GetPresent(from));
        } else {
            clear(&Options::cpyAdvFrm_);
        }
    }
    if (const int from = links.cpySubFrm_.Ref(); from != 0) {
        if (linked(from)) {
            node.PickOptSub(net.GetPresent(from));
        } else {
            clear(&Options::cpySubFrm_);
        }
    }
}

template <typename Net>
void FixAll(Net& net) {
    for (auto* p = net.begin(); p != net.end(); p = net.next(p)) FixOne(net, p->first);
}

template <typename Net>
void PickOptFul(Net& dst, const Net& src) {
    for (auto* p = dst.begin(); p != dst.end();) {
        const int address = p->first;
        const bool keep = src.IsPresent(address) && ModelCode(src.GetPresent(address)) == ModelCode(p->second);
        p = dst.next(p);
        if (!keep) dst.ErasePresent(address);
    }
    for (const auto* s = src.begin(); s != src.end(); s = src.next(s)) {
        if (dst.IsPresent(s->first)) {
            dst.GetPresent(s->first).PickOptFul(s->second, true, false);
        } else {
            typename Net::node_type created(ModelCode(s->second));
            created.PickOptFul(s->second, true, true);
            dst.InsertNew(s->first, created);
        }
    }
}

}  // namespace Dravenco::NetAlgorithms
