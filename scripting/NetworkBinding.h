/*
 * Templates that expose a network and its nodes to scripts, so that each module using them
 * supplies only its own types and names. Scripts hold Ref objects, and the bindings reach the C++
 * data through Use, for one operation, or Sub, for a lasting reference to a part. Setters first
 * copy the value they are given and only then enter the target. The functions that return a class
 * object let the caller add methods or fields that just one network has; the others finish their
 * class themselves.
 */
#pragma once
// What the modules of both networks define alike: the address-keyed network
// with its elements, the options and state records of a node, and a node's
// option vectors and options. A node reached through a network is looked up
// by its address at every use, so a script that kept it after the node was
// erased gets the network's "Not present address" error.
#include <optional>
#include <string>

#include <boost/python.hpp>

#include "network/NetAlgorithms.h"
#include "scripting/ObjectRef.h"
#include "scripting/OldFormatArchive.h"
#include "scripting/RefSequence.h"

namespace Dravenco::Python {

// One element of a network, or its end.
template <class Net>
struct NetElement {
    using Node = typename Net::node_type;

    Ref<Net> net;
    // Empty for the end of the network.
    std::optional<int> address;

    int First() const {
        // The end has no address. Boost.Python passes std::invalid_argument to the script as a
        // ValueError.
        if (!address) throw std::invalid_argument("Not present address in DV::GetPresent");
        return *address;
    }
    Ref<Node> Second() const {
        const int at = First();
        // The address is captured by value because the lookup is kept in the returned reference
        // and runs after this function has returned.
        return net.template Sub<Node>([at](Net& owner) -> Node& { return owner.GetPresent(at); });
    }
    // Only addresses are compared, not networks: address 7 of one network equals address 7 of
    // another, and all ends are equal. Compare elements of the same network only. The != offered
    // to scripts is derived by the compiler from this operator.
    bool operator==(const NetElement& other) const { return address == other.address; }
};

template <class Net>
NetElement<Net> ElementAt(const Ref<Net>& net, const typename Net::value_type* element) {
    // A null pointer from the network means there is no further element and becomes the end.
    return {net, element ? std::optional<int>(element->first) : std::nullopt};
}

template <class Net>
void DefineNetElement(const char* name) {
    bp::class_<NetElement<Net>>(name, bp::no_init)
        .add_property("first", &NetElement<Net>::First)
        .add_property("second", &NetElement<Net>::Second)
        .def(bp::self == bp::self)
        .def(bp::self != bp::self);
}

// The methods of an address-keyed network, over node type Node.
template <class Net>
bp::class_<Ref<Net>> DefineNet(const char* name) {
    using Node = typename Net::node_type;
    using Self = Ref<Net>;
    // no_init suppresses the default constructor; the one defined next builds a new network and
    // hands it to the Python object, which then owns it.
    bp::class_<Self> pyClass(name, bp::no_init);
    pyClass.def("__init__", bp::make_constructor(+[] { return new Self(Self::Make()); }))
        .def("IsPresent", +[](const Self& net, int address) { return net.Use([&](const Net& owner) { return owner.IsPresent(address); }); })
        .def("InsertNew", +[](const Self& net, int address, const Ref<Node>& node) {
            // Copied out before the network is changed, so the node passed in may itself belong to
            // this network.
            const Node copy = CopyOf(node);
            net.Use([&](Net& owner) { owner.InsertNew(address, copy); });
        })
        .def("ErasePresent", +[](const Self& net, int address) { net.Use([&](Net& owner) { owner.ErasePresent(address); }); })
        .def("EraseIfPresent", +[](const Self& net, int address) {
            return net.Use([&](Net& owner) { return owner.EraseIfPresent(address); });
        })
        .def("GetPresent", +[](const Self& net, int address) {
            return NetElement<Net>{net, address}.Second();  // fails now for an absent address
        })
        .def("Serialize", &SerializeByScript<Net>)
        .def("begin", +[](const Self& net) { return net.Use([&](const Net& owner) { return ElementAt(net, owner.begin()); }); })
        .def("end", +[](const Self& net) { return NetElement<Net>{net, std::nullopt}; })
        .def("next", +[](const Self& net, const NetElement<Net>& element) {
            // The position is found again from the address on each step. With nodes at 1 and 4,
            // stepping from 4 gets null from the network and gives an element equal to end(),
            // which ends a script's loop. Stepping from the end itself throws, as First has no
            // address to give.
            return net.Use([&](const Net& owner) { return ElementAt(net, owner.next(GetPresent(owner, element.First()))); });
        })
        .def("size", +[](const Self& net) { return net.Use([](const Net& owner) { return owner.size(); }); })
        .def("ActiveSize", +[](const Self& net) {
            return net.Use([](const Net& owner) { return static_cast<unsigned>(owner.ActiveSize()); });
        });
    return pyClass;
}

// The functions that walk a network by address.
template <class Net>
void DefineNetWalks() {
    using Self = Ref<Net>;
    bp::def("GetPresent", +[](const Self& net, int address) {
        // The result is dropped; the lookup is made only for its error. Unlike the method of the
        // same name, which gives the node, this function gives the element with first and second.
        net.Use([&](const Net& owner) { GetPresent(owner, address); });  // fails now for an absent address
        return NetElement<Net>{net, address};
    });
    bp::def("first", +[](const Self& net) { return net.Use([](const Net& owner) { return first(owner); }); });
    bp::def("prev", +[](const Self& net, int address) { return net.Use([&](const Net& owner) { return prev(owner, address); }); });
    bp::def("next", +[](const Self& net, int address) { return net.Use([&](const Net& owner) { return next(owner, address); }); });
    bp::def("last", +[](const Self& net) { return net.Use([](const Net& owner) { return last(owner); }); });
}

// The fields of a node's options, NodeOpt and MBNdOpt alike, in the order scripts see them.
template <class Opt>
bp::class_<Ref<Opt>> DefineNodeOptions(const char* name) {
    // Fields are named through Opt, so one listed here must exist in every options type this is
    // used with, or the build fails. A field that only one type has is added by the caller to the
    // returned class.
    auto pyClass = RecordClass<Opt>(name);
    AddField<Opt, &Opt::nm_>(pyClass, "nm_");
    AddField<Opt, &Opt::act_>(pyClass, "act_");
    AddField<Opt, &Opt::cpyBasFrm_>(pyClass, "cpyBasFrm_");
    AddField<Opt, &Opt::cpyAdvFrm_>(pyClass, "cpyAdvFrm_");
    AddField<Opt, &Opt::cpySubFrm_>(pyClass, "cpySubFrm_");
    AddField<Opt, &Opt::lostLinkDelay_>(pyClass, "lostLinkDelay_");
    AddField<Opt, &Opt::actOnLinkAlarm_>(pyClass, "actOnLinkAlarm_");
    AddField<Opt, &Opt::xr_>(pyClass, "xr_");
    AddField<Opt, &Opt::yr_>(pyClass, "yr_");
    AddField<Opt, &Opt::gr_>(pyClass, "gr_");
    AddField<Opt, &Opt::hr_>(pyClass, "hr_");
    AddField<Opt, &Opt::pr_>(pyClass, "pr_");
    AddField<Opt, &Opt::vr_>(pyClass, "vr_");
    AddField<Opt, &Opt::xs_>(pyClass, "xs_");
    AddField<Opt, &Opt::ys_>(pyClass, "ys_");
    AddField<Opt, &Opt::gs_>(pyClass, "gs_");
    AddField<Opt, &Opt::hs_>(pyClass, "hs_");
    AddField<Opt, &Opt::ps_>(pyClass, "ps_");
    AddField<Opt, &Opt::vs_>(pyClass, "vs_");
    AddField<Opt, &Opt::xt_>(pyClass, "xt_");
    AddField<Opt, &Opt::yt_>(pyClass, "yt_");
    AddField<Opt, &Opt::gt_>(pyClass, "gt_");
    AddField<Opt, &Opt::ht_>(pyClass, "ht_");
    return pyClass;
}

template <class St>
void DefineNodeState(const char* name) {
    // The class is not returned, so a state type that needs further fields cannot have them added
    // by the caller.
    auto pyClass = RecordClass<St>(name);
    AddField<St, &St::link_>(pyClass, "link_");
    AddField<St, &St::previousAlarm_>(pyClass, "previousAlarm_");
    AddField<St, &St::wasLinkAlarm_>(pyClass, "wasLinkAlarm_");
    AddField<St, &St::lostLinkTimeOut_>(pyClass, "lostLinkTimeOut_");
    AddField<St, &St::xn_>(pyClass, "xn_");
    AddField<St, &St::yn_>(pyClass, "yn_");
    AddField<St, &St::gn_>(pyClass, "gn_");
    AddField<St, &St::hn_>(pyClass, "hn_");
    AddField<St, &St::pn_>(pyClass, "pn_");
    AddField<St, &St::vn_>(pyClass, "vn_");
}

// A node's option vector: the getter refers into the node, the setter gives
// the node a copy through its own check of the length.
template <class Node, class Element, const std::vector<Element>& (Node::*getter)() const,
          void (Node::*setter)(const std::vector<Element>&)>
void AddOptionVector(bp::class_<Ref<Node>>& pyClass, const char* name) {
    using Vector = std::vector<Element>;
    pyClass.def(name, +[](const Ref<Node>& node) {
        // The getter returns a constant reference to the node's own vector; the cast lets scripts
        // change its elements in place. Such changes reach the node directly and do not pass
        // through the setter.
        return node.template Sub<Vector>([](Node& owner) -> Vector& { return const_cast<Vector&>((owner.*getter)()); });
    });
    pyClass.def(name, +[](const Ref<Node>& node, const Ref<Vector>& options) {
        // The copy comes first because the vector may be a reference into this same node, which
        // the setter is about to overwrite.
        const Vector copy = CopyOf(options);
        node.Use([&](Node& owner) { (owner.*setter)(copy); });
    });
}

// NOpt and NSt: read as references into the node, replaced whole.
template <class Node, class Record, const Record& (Node::*getter)() const, auto setter>
void AddNodeRecord(bp::class_<Ref<Node>>& pyClass, const char* name) {
    pyClass.def(name, +[](const Ref<Node>& node) {
        // As with the option vectors, the cast gives scripts a reference they can write through: a
        // field set on the returned record changes the node itself.
        return node.template Sub<Record>([](Node& owner) -> Record& { return const_cast<Record&>((owner.*getter)()); });
    });
    pyClass.def(name, +[](const Ref<Node>& node, const Ref<Record>& value) {
        const Record copy = CopyOf(value);
        node.Use([&](Node& owner) { (owner.*setter)(copy); });
    });
}

// The options a node takes over from another.
template <class Node>
void AddPickOptions(bp::class_<Ref<Node>>& pyClass) {
    using Self = Ref<Node>;
    pyClass.def("PickOptFul", +[](const Self& node, const Self& from, bool nameAndLinks, bool active) {
        // The source may be this node or a neighbour in the same network, so it is copied whole
        // before the target is entered. The other PickOpt methods keep the same order.
        const Node source = CopyOf(from);
        node.Use([&](Node& owner) { owner.PickOptFul(source, nameAndLinks, active); });
    });
    pyClass.def("PickOptBas", +[](const Self& node, const Self& from, bool nameAndLinks, bool active) {
        const Node source = CopyOf(from);
        node.Use([&](Node& owner) { owner.PickOptBas(source, nameAndLinks, active); });
    });
    pyClass.def("PickOptAdv", +[](const Self& node, const Self& from) {
        const Node source = CopyOf(from);
        node.Use([&](Node& owner) { owner.PickOptAdv(source); });
    });
}

template <class Node>
void AddPickOptSub(bp::class_<Ref<Node>>& pyClass) {
    // Kept apart from AddPickOptions because a template's body is compiled only where it is used:
    // a node type without PickOptSub simply does not call this.
    pyClass.def("PickOptSub", +[](const Ref<Node>& node, const Ref<Node>& from) {
        const Node source = CopyOf(from);
        node.Use([&](Node& owner) { owner.PickOptSub(source); });
    });
}

template <class Node>
void AddLatestValidity(bp::class_<Ref<Node>>& pyClass) {
    // For node types that have both IsValidRead and IsValidSet; others leave this call out.
    pyClass.def("IsValidRead", +[](const Ref<Node>& node) { return node.Use([](const Node& owner) { return owner.IsValidRead(); }); });
    pyClass.def("IsValidSet", +[](const Ref<Node>& node) { return node.Use([](const Node& owner) { return owner.IsValidSet(); }); });
}

}  // namespace Dravenco::Python
