#pragma once
// The periodic checks, alarm checks and settings files of one instrument, as
// scripts call them: the instrument must be the one at its address in the
// open document's network, whose options and lock the checks need.
#include <string>

#include <boost/python.hpp>

#include "core/Assertion.h"
#include "core/SerCommAct.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"
#include "network/NetAddressLists.h"
#include "scripting/DocumentRef.h"
#include "scripting/ScriptLine.h"

namespace Dravenco::Python {

// The network options of the open document holding this node at (add, sad); sad 0 for a node.
template <class NodeT>
InstrNetOpt& OwnerOptions(const NodeT& node, int add, int sad) {
    DviDocIStd* document = OpenDocumentIStd();
    DRAVENCO_ASSERT(document, L"No document is open for the instrument's checks");
    InstrNetOpt& options = *document->PINO();
    const void* atAddress = nullptr;
    if constexpr (std::is_same_v<NodeT, Node>)
        atAddress = &options.NCPIN().GetPresent(add);
    else
        atAddress = &GetPresent(options.NCPIN(), add, sad);
    DRAVENCO_ASSERT(atAddress == &node, L"The instrument is not the one at its address in the open document");
    return options;
}

// The same for an instrument named by itself alone: it is looked for in the network.
template <class NodeT>
InstrNetOpt& OwnerOptions(const NodeT& node) {
    DviDocIStd* document = OpenDocumentIStd();
    DRAVENCO_ASSERT(document, L"No document is open for the instrument's checks");
    InstrNetOpt& options = *document->PINO();
    for (auto* element = options.NCPIN().begin(); element; element = options.NCPIN().next(element)) {
        if constexpr (std::is_same_v<NodeT, Node>) {
            if (&element->second == &node) return options;
        } else {
            InsMBNet& sub = element->second.SubMBNet();
            for (auto* below = sub.begin(); below; below = sub.next(below))
                if (&below->second == &node) return options;
        }
    }
    DRAVENCO_ASSERT(false, L"The instrument is not in the open document");
    return options;
}

// None for a sink means that nobody listens.
inline SerComm::SerCommAct* SinkArg(const bp::object& sink) {
    return sink.is_none() ? nullptr : &bp::extract<SerComm::SerCommAct&>(sink)();
}

// A transfer check of an instrument (ChkAndXT ... ChkAndHT): the instrument
// and its network are looked up first, the check runs on the line as
// ScriptLine allows, as check(network, instrument, sink).
template <class NodeRefT, class Check>
bool CheckOnTheLine(const char* name, const NodeRefT& node, int add, int sad, const bp::object& sink, Check check) {
    auto& instrument = node.Get();
    InstrNetOpt& network = OwnerOptions(instrument, add, sad);
    SerComm::SerCommAct* const act = SinkArg(sink);
    return OnTheLine(name, network, [&] { return check(network, instrument, act); });
}

}  // namespace Dravenco::Python
