#pragma once
// The periodic checks, alarm checks and settings files of one instrument, as
// scripts call them: the instrument must be the one at its address in the
// open document's network, whose options and lock the checks need.
#include <string>
#include <type_traits>

#include <boost/python.hpp>

#include "core/Assertion.h"
#include "core/SerCommAct.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"
#include "network/NetAddressLists.h"
#include "scripting/DocumentRef.h"
#include "scripting/ScriptLine.h"
#include "scripting/ScriptNetLock.h"

namespace Dravenco::Python {

// The network options of the open document, whose network lock the caller takes.
inline InstrNetOpt& OpenNetwork() {
    DviDocIStd* document = OpenDocumentIStd();
    DRAVENCO_ASSERT(document, L"No document is open for the instrument's checks");
    return *document->PINO();
}

// The network options of the open document holding this node at (add, sad);
// sad 0 for a node. Looked at under the network lock.
template <class NodeRefT>
InstrNetOpt& OwnerOptions(const NodeRefT& node, int add, int sad) {
    InstrNetOpt& options = OpenNetwork();
    const ScriptNetLock lock(&options, ScriptNetLock::reads);
    const void* atAddress = nullptr;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(node.Get())>, Node>)
        atAddress = &options.NCPIN().GetPresent(add);
    else
        atAddress = &GetPresent(options.NCPIN(), add, sad);
    DRAVENCO_ASSERT(atAddress == &node.Get(), L"The instrument is not the one at its address in the open document");
    return options;
}

// A window-thread task check (ChkAndP, ChkAndV) of an instrument named by
// itself alone: it is looked for in the open document's network, and checked
// under the same hold.
template <class NodeRefT, class Check>
bool CheckInOpenNetwork(const NodeRefT& node, Check check) {
    using NodeT = std::remove_cvref_t<decltype(node.Get())>;
    InstrNetOpt& options = OpenNetwork();
    const ScriptNetLock lock(&options, ScriptNetLock::changes);
    NodeT& instrument = node.Get();
    for (auto* element = options.NCPIN().begin(); element; element = options.NCPIN().next(element)) {
        if constexpr (std::is_same_v<NodeT, Node>) {
            if (&element->second == &instrument) return check(options, instrument);
        } else {
            InsMBNet& sub = element->second.SubMBNet();
            for (auto* below = sub.begin(); below; below = sub.next(below))
                if (&below->second == &instrument) return check(options, instrument);
        }
    }
    DRAVENCO_ASSERT(false, L"The instrument is not in the open document");
    return false;
}

// None for a sink means that nobody listens.
inline SerComm::SerCommAct* SinkArg(const bp::object& sink) {
    return sink.is_none() ? nullptr : &bp::extract<SerComm::SerCommAct&>(sink)();
}

// A transfer check of an instrument (ChkAndXT ... ChkAndHT): the instrument
// must be the one at its address when the script calls; the check runs on the
// line as ScriptLine allows, as check(network, sink), and finds the instrument
// again by its address then, since the wait for the line may have outlasted it.
template <class NodeRefT, class Check>
bool CheckOnTheLine(const char* name, const NodeRefT& node, int add, int sad, const bp::object& sink, Check check) {
    InstrNetOpt& network = OwnerOptions(node, add, sad);
    SerComm::SerCommAct* const act = SinkArg(sink);
    return OnTheLine(name, network, [&] { return check(network, act); });
}

}  // namespace Dravenco::Python
