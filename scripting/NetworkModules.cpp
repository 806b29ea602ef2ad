// The modules of the older network: the network and its walks
// (_x571mInstrNet) and one instrument with its options, state, option
// vectors and latest values (_x571mInstrNode).
#include <boost/python.hpp>

#include "network/InsMBNet.h"
#include "network/InstrNet.h"
#include "network/Alarms.h"
#include "network/LinkText.h"
#include "network/MixSettings.h"
#include "network/Node.h"
#include "network/PeriodicTasks.h"
#include "network/SettingsFiles.h"
#include "network/StatusText.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/NetworkBinding.h"
#include "scripting/NodeTasks.h"
#include "scripting/ApiModules.h"
#include "scripting/ScriptWindows.h"
#include "scripting/WindowThread.h"

namespace Dravenco::Python {
namespace {

using NodeRef = Ref<Node>;
using NetRef = Ref<InstrNet>;

// Builds the content of _x571mInstrNet. The calls that work on a net go through Use, which picks
// the lock from the lambda's parameter: InstrNet& takes the network's lock for changes, const
// InstrNet& only for reads. A net the script made itself has no network behind it, so the lock is
// then asked for with a null network.
void InstrNetBody() {
    DefineNetElement<InstrNet>("InstrNet_value_type_nc");
    DefineNet<InstrNet>("InstrNet");
    DefineNetWalks<InstrNet>();
    // The plus sign turns the captureless lambda into a plain function pointer, from which
    // Boost.Python can deduce the argument and result types. A lambda passed as it stands has no
    // signature it can read.
    bp::def("FixNode", +[](const NetRef& net, int address) { net.Use([&](InstrNet& owner) { FixNode(owner, address); }); });
    bp::def("FixNet", +[](const NetRef& net) { net.Use([](InstrNet& owner) { FixNet(owner); }); });
    // The holds are nested: that on from is taken first and lasts until the copying into to has
    // ended. Both lambdas take a non-const net, so the source too is held for changes, not just
    // for reads.
    bp::def("PickOptFul", +[](const NetRef& to, const NetRef& from) {
        from.Use([&](InstrNet& source) { to.Use([&](InstrNet& owner) { PickOptFul(owner, source); }); });
    });
    // The const parameter makes this a read, so it asks for the weaker lock. Dropping the const
    // would still compile but would hold the network for changes.
    bp::def("Relative", +[](const NetRef& net, int a, int b) { return net.Use([&](const InstrNet& owner) { return Relative(owner, a, b); }); });
}

// Leaves RecordClass at its default, so scripts can create each of these records with no arguments
// and fill it before storing it in a vector.
template <class Record>
bp::class_<Ref<Record>> OptionRecord(const char* name) {
    return RecordClass<Record>(name);
}

// Each field becomes a property that looks its record up again at every access. Reading gives a
// copy of the value; writing a std::wstring first passes CheckStorable, so a text with an
// unstorable character raises ValueError and leaves the field unchanged.
void DefineNodeOptionRecords() {
    auto st = OptionRecord<InstrParOptSt>("InstrParOptSt");
    AddField<InstrParOptSt, &InstrParOptSt::stTextOpt_>(st, "stTextOpt_");
    AddField<InstrParOptSt, &InstrParOptSt::stDefOpt_>(st, "stDefOpt_");
    auto plt = OptionRecord<InstrParOptPlt>("InstrParOptPlt");
    AddField<InstrParOptPlt, &InstrParOptPlt::pltTextOpt_>(plt, "pltTextOpt_");
    AddField<InstrParOptPlt, &InstrParOptPlt::pltDefOpt_>(plt, "pltDefOpt_");
    auto grp = OptionRecord<InstrParOptFrmGrp>("InstrParOptFrmGrp");
    AddField<InstrParOptFrmGrp, &InstrParOptFrmGrp::frmTextOptGrp_>(grp, "frmTextOptGrp_");
    AddField<InstrParOptFrmGrp, &InstrParOptFrmGrp::frmDefOptGrp_>(grp, "frmDefOptGrp_");
    AddField<InstrParOptFrmGrp, &InstrParOptFrmGrp::frmGrpNewCol_>(grp, "frmGrpNewCol_");
    AddField<InstrParOptFrmGrp, &InstrParOptFrmGrp::frmAdvOptGrp_>(grp, "frmAdvOptGrp_");
    auto sub = OptionRecord<InstrParOptFrmSub>("InstrParOptFrmSub");
    AddField<InstrParOptFrmSub, &InstrParOptFrmSub::frmTextOptSub_>(sub, "frmTextOptSub_");
    AddField<InstrParOptFrmSub, &InstrParOptFrmSub::frmDefOptSub_>(sub, "frmDefOptSub_");
    AddField<InstrParOptFrmSub, &InstrParOptFrmSub::frmGrpPos_>(sub, "frmGrpPos_");
    AddField<InstrParOptFrmSub, &InstrParOptFrmSub::frmSubNewCol_>(sub, "frmSubNewCol_");
    AddField<InstrParOptFrmSub, &InstrParOptFrmSub::frmAdvOptSub_>(sub, "frmAdvOptSub_");
    auto frm = OptionRecord<InstrParOptFrm>("InstrParOptFrm");
    AddField<InstrParOptFrm, &InstrParOptFrm::frmTextOpt_>(frm, "frmTextOpt_");
    AddField<InstrParOptFrm, &InstrParOptFrm::frmDefOpt_>(frm, "frmDefOpt_");
    AddField<InstrParOptFrm, &InstrParOptFrm::frmFreeOpt_>(frm, "frmFreeOpt_");
    AddField<InstrParOptFrm, &InstrParOptFrm::frmSubPos_>(frm, "frmSubPos_");
    AddField<InstrParOptFrm, &InstrParOptFrm::frmNewCol_>(frm, "frmNewCol_");
    AddField<InstrParOptFrm, &InstrParOptFrm::frmAdvOpt_>(frm, "frmAdvOpt_");
    RefSequence<InstrParOptSt>::Define("vIPOSt");
    RefSequence<InstrParOptPlt>::Define("vIPOPlt");
    RefSequence<InstrParOptFrm>::Define("vIPOFrm");
    RefSequence<InstrParOptFrmSub>::Define("vIPOFrmSub");
    RefSequence<InstrParOptFrmGrp>::Define("vIPOFrmGrp");
}

// Defines the Python class over Ref<Node>, not over Node, so the same methods serve a script's own
// node and one living in a document's network.
void DefineNode() {
    bp::class_<NodeRef> node("Node", bp::no_init);
    // NodeRef has no public constructor for this, so Make builds the node and make_constructor
    // takes over the new NodeRef. Such a node is owned by the script and has no network lock.
    node.def("__init__", bp::make_constructor(+[](const std::wstring& code) { return new NodeRef(NodeRef::Make(code)); }));
    // bp::ptr wraps the bare pointer without copying or owning the Instr, so the Python object is
    // valid only as long as that Instr exists. Python knows no const, hence the cast.
    node.def("NodeInstr", +[](const NodeRef& self) { return bp::object(bp::ptr(const_cast<Instr*>(&self.Get().NodeInstr()))); });
    AddOptionVector<Node, InstrParOptSt, &Node::StOpt, &Node::StOpt>(node, "StOpt");
    AddOptionVector<Node, InstrParOptPlt, &Node::PltOpt, &Node::PltOpt>(node, "PltOpt");
    AddOptionVector<Node, InstrParOptFrm, &Node::FrmOpt, &Node::FrmOpt>(node, "FrmOpt");
    AddOptionVector<Node, InstrParOptFrmSub, &Node::FrmOptSub, &Node::FrmOptSub>(node, "FrmOptSub");
    AddOptionVector<Node, InstrParOptFrmGrp, &Node::FrmOptGrp, &Node::FrmOptGrp>(node, "FrmOptGrp");
    // NOpt and NSt are overloaded, so the cast singles out the setter that takes a record. The
    // setter of NSt is a const member function, and its cast must say so or it matches no
    // overload.
    AddNodeRecord<Node, NodeOpt, &Node::NOpt, static_cast<void (Node::*)(const NodeOpt&)>(&Node::NOpt)>(node, "NOpt");
    AddNodeRecord<Node, NodeSt, &Node::NSt, static_cast<void (Node::*)(const NodeSt&) const>(&Node::NSt)>(node, "NSt");
    // Sub looks the part up once now, so a missing one fails here, and again at each later use.
    // The part keeps a copy of self, which keeps a script's own node alive, and inherits its lock.
    // The written return type matters: without it the lambda would return a copy of the net.
    node.def("SubMBNet", +[](const NodeRef& self) {
        return self.Sub<InsMBNet>([](Node& owner) -> InsMBNet& { return owner.SubMBNet(); });
    });
    AddPickOptions(node);
    AddPickOptSub(node);
    AddPickOptSub(node);
    node.def("InstrProgram", +[](const NodeRef& self, const DocRef& document, int address, bool flag) {
        RequireWindowThread("InstrProgram");
        self.Get().InstrProgram(document.Get(), address, flag);
    });
    // The lambda returns by value, so the script gets a copy taken under the read lock, which
    // later readings do not alter.
    node.def("Latest", +[](const NodeRef& self) { return self.Use([](const Node& owner) { return owner.Latest(); }); });
    // Takes the node as non-const, so the new values are put in under the lock for changes. The
    // same holds for LatestSettings.
    node.def("LatestReadings", +[](const NodeRef& self, const InstrParValues& values) {
        self.Use([&](Node& owner) { owner.LatestReadings(values); });
    });
    node.def("LatestSettings", +[](const NodeRef& self, const InstrParValues& values) {
        self.Use([&](Node& owner) { owner.LatestSettings(values); });
    });
    AddLatestValidity(node);
}

void InstrNodeBody() {
    // There is no export_values, so scripts reach the values only through the enum, as in
    // InstrLink.no_link.
    bp::enum_<Node::InstrLink>("InstrLink")
        .value("to_check", Node::to_check)
        .value("not_yet", Node::not_yet)
        .value("no_link", Node::no_link)
        .value("yes_link", Node::yes_link)
        .value("int_link", Node::int_link)
        .value("lost_link", Node::lost_link);
    DefineNodeOptions<NodeOpt>("NodeOpt");
    DefineNodeState<NodeSt>("NodeSt");
    DefineNodeOptionRecords();
    DefineNode();
    // LinkText is overloaded, and the cast picks the version for a Node's link.
    bp::def("LinkText", static_cast<std::wstring (*)(Node::InstrLink)>(&LinkText));
    bp::def("StatusText", +[](const NodeRef& node) { return StatusText(node.Get()); });
    // Storing appends to the bytearray; loading cuts off what was read. With 100 bytes given and
    // 60 left unread, the first 40 are deleted and the next call starts at the following part. The
    // deletion comes after the load, so a load that throws removes nothing.
    bp::def("Serialize", &SerializeByScript<Node>);
    bp::def("AlCheckAndDo", +[](const DocRef& document, const NodeRef& node, int add, const std::wstring& path) {
        return AlCheckAndDo(&document.Get(), node.Get(), add, path);
    });
    bp::def("LinkCheckAndDo", +[](const DocRef& document, const NodeRef& node, int add, const std::wstring& path) {
        return LinkCheckAndDo(&document.Get(), node.Get(), add, path);
    });
    // The node serves only to prove that it is the very object at add in the open document; a
    // script's own copy fails that test. The 0 says that it is a node, not an instrument below
    // one. The inner lambda must not use node, since it may be gone once the line is free: it
    // passes add instead. A sink of None arrives as a null act.
    bp::def("ChkAndXT", +[](const NodeRef& node, int add, const ConnFun& cf, const D2TFun_Fun_wrap& d2t, bp::object sink) {
        return CheckOnTheLine("ChkAndXT", node, add, 0, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndXT(p, add, cf, d2t, act);
        });
    });
    bp::def("ChkAndYT", +[](const NodeRef& node, int add, const ConnFun& cf, const D2TFun_Fun_wrap& d2t, bp::object sink) {
        return CheckOnTheLine("ChkAndYT", node, add, 0, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndYT(p, add, cf, d2t, act);
        });
    });
    bp::def("ChkAndGT", +[](const NodeRef& node, int add, const std::wstring& folder, const ConnFun& cf,
                             const D2TFun_Fun_wrap& d2t, bp::object sink) {
        return CheckOnTheLine("ChkAndGT", node, add, 0, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndGT(p, add, folder, cf, d2t, act);
        });
    });
    bp::def("ChkAndHT", +[](const NodeRef& node, int add, const std::wstring& folder, const ConnFun& cf,
                             const D2TFun_Fun_wrap& d2t, bp::object sink) {
        return CheckOnTheLine("ChkAndHT", node, add, 0, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndHT(p, add, folder, cf, d2t, act);
        });
    });
    // No address is given, so the open network is walked until an element is the same object as
    // the node, and the check runs under that same hold for changes. Equal content is not enough:
    // a copy is not found and ends in the assertion.
    bp::def("ChkAndP", +[](const NodeRef& node) {
        return CheckInOpenNetwork(node, [](InstrNetOpt& p, auto& n) { return ChkAndP(p, n); });
    });
    bp::def("ChkAndV", +[](const NodeRef& node) {
        return CheckInOpenNetwork(node, [](InstrNetOpt& p, auto& n) { return ChkAndV(p, n); });
    });
    // The copy is taken under the read lock, which is released before SaveSettings starts, so the
    // network is not held meanwhile. Whatever the call changes in the copy is dropped.
    bp::def("SaveSettings", +[](const NodeRef& node, int add, const InstrParValues& set) {
        RequireWindowThread("SaveSettings");
        Node copy = CopyOf(node);
        SaveSettings(copy, add, set);
    });
    // Results reach the script through set, which is a non-const reference to its own object. The
    // node in the network is not touched, as only a copy is passed.
    bp::def("LoadSettings", +[](const NodeRef& node, int add, InstrParValues& set) {
        RequireWindowThread("LoadSettings");
        Node copy = CopyOf(node);
        return LoadSettings(copy, add, set);
    });
    // The dialogs work on a copy of the instrument, without the network lock.
    bp::def("ExportSettings", +[](const DocRef& document, const NodeRef& node, int add, const InstrPars& pars,
                                   const InstrParValues& values) {
        Node copy = CopyOf(node);
        RunScriptDialog(&ScriptWindows::exportSettings_, "ExportSettings", document.Get(), copy, add, pars, values);
    });
    bp::def("ImportSettings", +[](const DocRef& document, const NodeRef& node, int add, const InstrPars& pars,
                                   InstrParValues& values) {
        Node copy = CopyOf(node);
        return RunScriptDialog(&ScriptWindows::importSettings_, "ImportSettings", document.Get(), copy, add, pars, values);
    });
    // CopyOf finishes, and gives back the lock, before RunScriptDialog is entered.
    bp::def("PickFileNameForExcelExport", +[](const NodeRef& node, int add) {
        return RunScriptDialog(&ScriptWindows::pickExport_, "PickFileNameForExcelExport", CopyOf(node), add);
    });
    DefineSpreadsheetPickers();
    // Only mix is non-const, so it is the one argument whose values the call can change for the
    // script.
    bp::def("MixSettings", +[](const NodeRef& node, const InstrParValues& oldValues, const InstrParValues& newValues,
                                InstrParValues& mix, bool takeAll) {
        return MixSettings(node.Get(), oldValues, newValues, mix, takeAll);
    });
}

// Runs while the static objects of this file are initialised. Only the registration matters, not
// the number kept, hence maybe_unused.
[[maybe_unused]] const int registeredInstrNet = RegisterExporter(L"Export_x571mInstrNetIfNotYet", &Export_x571mInstrNetIfNotYet);
[[maybe_unused]] const int registeredInstrNode =
    RegisterExporter(L"Export_x571mInstrNodeIfNotYet", &Export_x571mInstrNodeIfNotYet);

}  // namespace

// These stand outside the unnamed namespace so that other files can call them. The registry knows
// them by function name, while the string here is the name of the Python module.
bp::object Export_x571mInstrNetIfNotYet() { return ExportModuleIfNotYet(L"_x571mInstrNet", &InstrNetBody); }
bp::object Export_x571mInstrNodeIfNotYet() { return ExportModuleIfNotYet(L"_x571mInstrNode", &InstrNodeBody); }

}  // namespace Dravenco::Python
