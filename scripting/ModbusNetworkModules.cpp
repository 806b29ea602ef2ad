// The modules of the Modbus side of the network: the line and protocol
// options (_x571mModbusNtw, _x571mModbusPrt), the sub-network below a node
// with the functions over the whole network (_x571mInsMBNet), and one Modbus
// instrument (_x571mInsMBNode).
#include <boost/python.hpp>

#include "network/InsMBNet.h"
#include "network/Alarms.h"
#include "network/LinkText.h"
#include "network/MBNd.h"
#include "network/MixSettings.h"
#include "network/NetAddressLists.h"
#include "network/PeriodicTasks.h"
#include "network/SettingsFiles.h"
#include "network/StatusText.h"
#include "scripting/ApiModules.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/NetworkBinding.h"
#include "scripting/NodeTasks.h"
#include "scripting/ScriptWindows.h"
#include "scripting/WindowThread.h"

namespace Dravenco::Python {
namespace {

using MBNdRef = Ref<MBNd>;
using SubNetRef = Ref<InsMBNet>;
using NetRef = Ref<InstrNet>;

// Handed to ExportModuleIfNotYet as the body of _x571mModbusNtw. Each member is bound as a
// template argument while its string is the name scripts write, so renaming a member in C++ leaves
// existing scripts working as long as the string stays.
void ModbusNtwBody() {
    // No export_values() follows, so scripts reach the values through the class, as MBSerPar.mbE,
    // and not as bare names of the module.
    bp::enum_<MBSerPar>("MBSerPar").value("mbN", mbN).value("mbE", mbE).value("mbO", mbO);
    auto options = RecordClass<MBNtwOpt>("MBNtwOpt");
    AddField<MBNtwOpt, &MBNtwOpt::sPar_>(options, "sPar_");
    AddField<MBNtwOpt, &MBNtwOpt::diag_>(options, "diag_");
    AddField<MBNtwOpt, &MBNtwOpt::hang_>(options, "hang_");
    AddField<MBNtwOpt, &MBNtwOpt::noPar_>(options, "noPar_");
    AddField<MBNtwOpt, &MBNtwOpt::retries_>(options, "retries_");
    AddField<MBNtwOpt, &MBNtwOpt::timeout_>(options, "timeout_");
    AddField<MBNtwOpt, &MBNtwOpt::mbTmout_>(options, "mbTmout_");
}

void ModbusPrtBody() {
    auto options = RecordClass<MBPrtOpt>("MBPrtOpt");
    AddField<MBPrtOpt, &MBPrtOpt::isLEnd_>(options, "isLEnd_");
    AddField<MBPrtOpt, &MBPrtOpt::isSkip2_>(options, "isSkip2_");
    AddField<MBPrtOpt, &MBPrtOpt::isWrite1_>(options, "isWrite1_");
    AddField<MBPrtOpt, &MBPrtOpt::noCRC_>(options, "noCRC_");
    AddField<MBPrtOpt, &MBPrtOpt::noLen_>(options, "noLen_");
    AddField<MBPrtOpt, &MBPrtOpt::noSam_>(options, "noSam_");
}

// Address lists come back as dicts, ranges as tuples, lists as lists.
bp::dict AsDict(const NetMapType& map) {
    // Assignment by key: should a text occur twice, the later address would stand. An empty map
    // gives an empty dict, not None.
    bp::dict result;
    for (const auto& [text, address] : map) result[text] = address;
    return result;
}

template <class Item>
bp::list AsList(const std::vector<Item>& items) {
    // Keeps the vector's order, and an empty vector gives an empty list. Each append converts the
    // item through Boost.Python, so the item's class must be registered by the time a script
    // calls; otherwise the call raises a TypeError.
    bp::list result;
    for (const Item& item : items) result.append(item);
    return result;
}

// Both bounds are read from the tuple before Use is entered, so a tuple that is too short or holds
// something other than ints raises before the network is touched. Further elements are ignored:
// (3, 20, 7) asks for 3 and 20. The answer is a new tuple; the one passed in stays as it was.
bp::tuple ActiveRange(const NetRef& net, bp::tuple range) {
    const nmlr_t asked{bp::extract<int>(range[0])(), bp::extract<int>(range[1])()};
    const nmlr_t active = net.Use([&](const InstrNet& owner) { return ActiveNetRange(owner, asked); });
    return bp::make_tuple(active.first, active.second);
}

// Use returns the finished map first and AsDict builds the Python dict from it afterwards, so no
// Python object is made inside the callback that holds the network.
bp::dict MapList(const NetRef& net, NMLOpt selection, bool padded) {
    return AsDict(net.Use([&](const InstrNet& owner) { return NetMapList(owner, selection, padded); }));
}

// Functions taking a NetRef work on the InstrNet, those taking a SubNetRef on an InsMBNet. A
// script has to pass the matching kind of handle, as the two are different C++ types.
void InsMBNetBody() {
    DefineNetElement<InsMBNet>("InsMBNet_value_type_nc");
    DefineNet<InsMBNet>("InsMBNet");
    bp::def("NetMapList", &MapList);
    // Boost.Python does not convert a plain int to a registered enum, so a script must pass one of
    // these values, such as NMLOpt.nmlFree, to NetMapList and NetMapListSub.
    bp::enum_<NMLOpt>("NMLOpt")
        .value("nmlAll", nmlAll)
        .value("nmlFree", nmlFree)
        .value("nmlFreeOfIndSub", nmlFreeOfIndSub)
        .value("nmlExisting", nmlExisting)
        .value("nmlExOfIndSub", nmlExOfIndSub)
        .value("nmlExWithIndSub", nmlExWithIndSub)
        .value("nmlNeverUsed", nmlNeverUsed);
    // With no_init a script cannot construct an entry; it has to get one from a call into the
    // program. The fields can still be written, so a script may alter an entry it holds before
    // handing it to IsActive.
    bp::class_<NetAddSad>("NetAddSad", bp::no_init)
        .def_readwrite("add_", &NetAddSad::add_)
        .def_readwrite("sad_", &NetAddSad::sad_)
        .def_readwrite("sub_", &NetAddSad::sub_);
    DefineNetWalks<InsMBNet>();
    // The unary plus turns a lambda without captures into a plain function pointer, whose
    // signature Boost.Python can read. The outer lambdas therefore must not capture anything; the
    // inner ones given to Use may, since they take their values from the running call.
    bp::def("FixMBNd", +[](const SubNetRef& net, int sad) { net.Use([&](InsMBNet& owner) { FixMBNd(owner, sad); }); });
    bp::def("FixMBNt", +[](const SubNetRef& net) { net.Use([](InsMBNet& owner) { FixMBNt(owner); }); });
    // The source is copied into a local InsMBNet before the target is opened with Use. The two
    // accesses are thus never nested, and owner and source are different objects even when a
    // script passes the same net twice.
    bp::def("PickOptFul", +[](const SubNetRef& to, const SubNetRef& from) {
        const InsMBNet source = CopyOf(from);
        to.Use([&](InsMBNet& owner) { PickOptFul(owner, source); });
    });
    bp::def("EraseSubIfPresent", +[](const NetRef& net, int add, int sad) {
        return net.Use([&](InstrNet& owner) { return EraseSubIfPresent(owner, add, sad); });
    });
    bp::def("IsPresent", +[](const NetRef& net, int add, int sad) {
        return net.Use([&](const InstrNet& owner) { return IsPresent(owner, add, sad); });
    });
    // The script gets None whatever happens inside; IsPresent with the same add and sad tells
    // whether the entry is there.
    bp::def("InsertNew", +[](const NetRef& net, int add, int sad, const std::wstring& code) {
        net.Use([&](InstrNet& owner) { InsertNew(owner, add, sad, code); });
    });
    // Here add and sad are captured by value, unlike in the neighbouring calls, so the finder
    // remains valid if the handle keeps it after this call; captured references would dangle. The
    // written return type MBNd& matters too: without it the lambda would return a copy of the
    // instrument instead of the one in the network.
    bp::def("GetPresent", +[](const NetRef& net, int add, int sad) {
        return net.Sub<MBNd>([add, sad](InstrNet& owner) -> MBNd& { return GetPresent(owner, add, sad); });
    });
    bp::def("Relative", +[](const NetRef& net, int add, int sad, int add2, int sad2) {
        return net.Use([&](const InstrNet& owner) { return Relative(owner, add, sad, add2, sad2); });
    });
    bp::def("NetMapList", &MapList);
    bp::def("NetMapListSub", +[](const NetRef& net, NMLOpt selection, int add, bool padded) {
        return AsDict(net.Use([&](const InstrNet& owner) { return NetMapListSub(owner, selection, add, padded); }));
    });
    bp::def("NetAndSubSize", +[](const NetRef& net) { return net.Use([](const InstrNet& owner) { return NetAndSubSize(owner); }); });
    bp::def("NetSubSize", +[](const NetRef& net, int add, int sad) {
        return net.Use([&](const InstrNet& owner) { return NetSubSize(owner, add, sad); });
    });
    bp::def("ActiveNetAndSubSize", +[](const NetRef& net) {
        return net.Use([](const InstrNet& owner) { return ActiveNetAndSubSize(owner); });
    });
    bp::def("ActiveNetRange", &ActiveRange);
    bp::def("NetAddList", +[](const NetRef& net) { return AsList(net.Use([](const InstrNet& owner) { return NetAddList(owner); })); });
    bp::def("NetAddSadList", +[](const NetRef& net) {
        return AsList(net.Use([](const InstrNet& owner) { return NetAddSadList(owner); }));
    });
    bp::def("IsActive", +[](const NetRef& net, const NetAddSad& entry) {
        return net.Use([&](const InstrNet& owner) { return IsActive(owner, entry); });
    });
}

// Each of the three option kinds appears in three places: its record class, its RefSequence below,
// and its AddOptionVector line in DefineMBNd. A new kind needs all three.
void DefineMBNdOptionRecords() {
    auto st = RecordClass<MbpOptSt>("MbpOptSt");
    AddField<MbpOptSt, &MbpOptSt::stTextOpt_>(st, "stTextOpt_");
    AddField<MbpOptSt, &MbpOptSt::stDefOpt_>(st, "stDefOpt_");
    auto plt = RecordClass<MbpOptPlt>("MbpOptPlt");
    AddField<MbpOptPlt, &MbpOptPlt::pltTextOpt_>(plt, "pltTextOpt_");
    AddField<MbpOptPlt, &MbpOptPlt::pltDefOpt_>(plt, "pltDefOpt_");
    auto frm = RecordClass<MbpOptFrm>("MbpOptFrm");
    AddField<MbpOptFrm, &MbpOptFrm::frmTextOpt_>(frm, "frmTextOpt_");
    AddField<MbpOptFrm, &MbpOptFrm::frmDefOpt_>(frm, "frmDefOpt_");
    AddField<MbpOptFrm, &MbpOptFrm::frmFreeOpt_>(frm, "frmFreeOpt_");
    AddField<MbpOptFrm, &MbpOptFrm::frmNewCol_>(frm, "frmNewCol_");
    AddField<MbpOptFrm, &MbpOptFrm::frmAdvOpt_>(frm, "frmAdvOpt_");
    RefSequence<MbpOptSt>::Define("vMPOSt");
    RefSequence<MbpOptPlt>::Define("vMPOPlt");
    RefSequence<MbpOptFrm>::Define("vMPOFrm");
}

// The Python class MBNd wraps an MBNdRef, a handle, and not the MBNd itself. That is why the
// methods below take the handle and go through Get or Use.
void DefineMBNd() {
    bp::class_<MBNdRef> node("MBNd", bp::no_init);
    // no_init leaves the class without a constructor, so the two __init__ overloads supply them:
    // MBNd() and MBNd(code). make_constructor gives the Python object ownership of the pointer
    // returned by new, so nothing else may delete it.
    node.def("__init__", bp::make_constructor(+[] { return new MBNdRef(MBNdRef::Make()); }));
    node.def("__init__", bp::make_constructor(+[](const std::wstring& code) { return new MBNdRef(MBNdRef::Make(code)); }));
    node.def("NodeInsMB", +[](const MBNdRef& self) { return bp::object(bp::ptr(const_cast<InsMB*>(&self.Get().NodeInsMB()))); });
    AddOptionVector<MBNd, MbpOptSt, &MBNd::StOpt, &MBNd::StOpt>(node, "StOpt");
    AddOptionVector<MBNd, MbpOptPlt, &MBNd::PltOpt, &MBNd::PltOpt>(node, "PltOpt");
    AddOptionVector<MBNd, MbpOptFrm, &MBNd::FrmOpt, &MBNd::FrmOpt>(node, "FrmOpt");
    // Getter and setter share one name, so the cast picks the setter among the overloads. The NSt
    // setter is a const member function and its cast has to say so, or no overload matches.
    AddNodeRecord<MBNd, MBNdOpt, &MBNd::NOpt, static_cast<void (MBNd::*)(const MBNdOpt&)>(&MBNd::NOpt)>(node, "NOpt");
    AddNodeRecord<MBNd, MBNdSt, &MBNd::NSt, static_cast<void (MBNd::*)(const MBNdSt&) const>(&MBNd::NSt)>(node, "NSt");
    AddPickOptions(node);
    AddPickOptSub(node);
    // The thread requirement comes first, before the document handle is resolved or the instrument
    // is used. A document handle made by RefToDocument raises DocumentClosed here once its
    // document has been closed.
    node.def("InsMBProgram", +[](const MBNdRef& self, const DocRef& document, int add, int sad, bool flag) {
        RequireWindowThread("InsMBProgram");
        self.Get().InsMBProgram(document.Get(), add, sad, flag);
    });
    AddPickOptSub(node);
    // The lambda returns by value, so the result is taken while still inside Use and not as a
    // reference into the instrument.
    node.def("Latest", +[](const MBNdRef& self) { return self.Use([](const MBNd& owner) { return owner.Latest(); }); });
    // The counterpart of Latest that writes: it gets the instrument as non-const, while values and
    // positions are only read.
    node.def("LatestByPos", +[](const MBNdRef& self, const InsMBParValues& values, const InsMBPoss& positions) {
        self.Use([&](MBNd& owner) { owner.LatestByPos(values, positions); });
    });
    AddLatestValidity(node);
}

void InsMBNodeBody() {
    bp::enum_<MBNd::InsMBLink>("InsMBLink")
        .value("m_to_check", MBNd::m_to_check)
        .value("m_not_yet", MBNd::m_not_yet)
        .value("m_no_link", MBNd::m_no_link)
        .value("m_yes_link", MBNd::m_yes_link)
        .value("m_int_link", MBNd::m_int_link)
        .value("m_lost_link", MBNd::m_lost_link);
    auto options = DefineNodeOptions<MBNdOpt>("MBNdOpt");
    AddRecordField<MBNdOpt, &MBNdOpt::prtOpt_>(options, "prtOpt_");
    AddRecordField<MBNdOpt, &MBNdOpt::ntwOpt_>(options, "ntwOpt_");
    DefineNodeState<MBNdSt>("MBNdSt");
    DefineMBNdOptionRecords();
    DefineMBNd();
    // The cast names the overload that takes an InsMBLink, so scripts pass a link value here,
    // whereas StatusText takes the instrument.
    bp::def("LinkText", static_cast<std::wstring (*)(MBNd::InsMBLink)>(&LinkText));
    bp::def("StatusText", +[](const MBNdRef& node) { return StatusText(node.Get()); });
    bp::def("Serialize", &SerializeByScript<MBNd>);
    // The callee takes a pointer, but a script cannot pass None for the document: a DocRef
    // reference does not accept it. This differs from the pD_ of a hook record, where None becomes
    // a null pointer.
    bp::def("AlCheckAndDo", +[](const DocRef& document, const MBNdRef& node, int add, int sad, const std::wstring& path) {
        return AlCheckAndDo(&document.Get(), node.Get(), add, sad, path);
    });
    bp::def("LinkCheckAndDo", +[](const DocRef& document, const MBNdRef& node, int add, int sad, const std::wstring& path) {
        return LinkCheckAndDo(&document.Get(), node.Get(), add, sad, path);
    });
    // CheckOnTheLine supplies the InstrNetOpt and the SerCommAct; the lambda adds the arguments
    // that came from the script. As it captures them by reference, it must have finished when
    // CheckOnTheLine returns. The name occurs three times, for scripts, for CheckOnTheLine and as
    // the C++ call, and a wrapper copied from this one must change all of them.
    bp::def("ChkAndXT", +[](const MBNdRef& node, int add, int sad, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
                             bp::object sink) {
        return CheckOnTheLine("ChkAndXT", node, add, sad, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndXT(p, add, sad, cf, d2t, act);
        });
    });
    bp::def("ChkAndYT", +[](const MBNdRef& node, int add, int sad, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
                             bp::object sink) {
        return CheckOnTheLine("ChkAndYT", node, add, sad, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndYT(p, add, sad, cf, d2t, act);
        });
    });
    // As ChkAndXT, with a folder between sad and cf, both in the script's argument order and in
    // the C++ call.
    bp::def("ChkAndGT", +[](const MBNdRef& node, int add, int sad, const std::wstring& folder, const ConnFun& cf,
                             const D2TFun_Fun_wrap& d2t, bp::object sink) {
        return CheckOnTheLine("ChkAndGT", node, add, sad, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndGT(p, add, sad, folder, cf, d2t, act);
        });
    });
    bp::def("ChkAndHT", +[](const MBNdRef& node, int add, int sad, const std::wstring& folder, const ConnFun& cf,
                             const D2TFun_Fun_wrap& d2t, bp::object sink) {
        return CheckOnTheLine("ChkAndHT", node, add, sad, sink, [&](InstrNetOpt& p, SerCommAct* act) {
            return ChkAndHT(p, add, sad, folder, cf, d2t, act);
        });
    });
    // These two checks take no address, connection function or sink. The parameter auto& leaves
    // the instrument's type to CheckInOpenNetwork, and the overload of ChkAndP follows from it.
    bp::def("ChkAndP", +[](const MBNdRef& node) {
        return CheckInOpenNetwork(node, [](InstrNetOpt& p, auto& n) { return ChkAndP(p, n); });
    });
    bp::def("ChkAndV", +[](const MBNdRef& node) {
        return CheckInOpenNetwork(node, [](InstrNetOpt& p, auto& n) { return ChkAndV(p, n); });
    });
    // Works on a local copy that is dropped on return, so the instrument the script holds is not
    // altered by saving.
    bp::def("SaveSettings", +[](const MBNdRef& node, int add, int sad, const InsMBParValues& set) {
        RequireWindowThread("SaveSettings");
        MBNd copy = CopyOf(node);
        SaveSettings(copy, add, sad, set);
    });
    // The loaded values reach the script through set, a non-const reference to the InsMBParValues
    // object it passed in, so it must create that object beforehand. The copied instrument is
    // dropped, so loading by itself changes nothing in the network.
    bp::def("LoadSettings", +[](const MBNdRef& node, int add, int sad, InsMBParValues& set) {
        RequireWindowThread("LoadSettings");
        MBNd copy = CopyOf(node);
        return LoadSettings(copy, add, sad, set);
    });
    // The dialogs work on a copy of the instrument, without the network lock.
    bp::def("ExportSettings", +[](const DocRef& document, const MBNdRef& node, int add, int sad, const InsMBPars& pars,
                                   const InsMBParValues& values) {
        // The member pointer selects which window of ScriptWindows is run. All arguments,
        // including document.Get(), are evaluated before RunScriptDialog is entered, so a closed
        // document raises before any dialog can show.
        MBNd copy = CopyOf(node);
        RunScriptDialog(&ScriptWindows::exportSetModbus_, "ExportSettings", document.Get(), copy, add, sad, pars, values);
    });
    bp::def("ImportSettings", +[](const DocRef& document, const MBNdRef& node, int add, int sad, const InsMBPars& pars,
                                   InsMBParValues& values) {
        // Unlike in ExportSettings, values is non-const here: the dialog can change the script's
        // own object, and the result of the dialog is returned besides.
        MBNd copy = CopyOf(node);
        return RunScriptDialog(&ScriptWindows::importSetModbus_, "ImportSettings", document.Get(), copy, add, sad, pars, values);
    });
    bp::def("PickFileNameForExcelExport", +[](const MBNdRef& node, int add, int sad) {
        return RunScriptDialog(&ScriptWindows::pickExportModbus_, "PickFileNameForExcelExport", CopyOf(node), add, sad);
    });
    DefineSpreadsheetPickers();
    // Only mix is open to change among the three sets of values; the script passes an existing
    // InsMBParValues for it and reads it after the call.
    bp::def("MixSettings", +[](const MBNdRef& node, const InsMBParValues& oldValues, const InsMBParValues& newValues,
                                InsMBParValues& mix, bool takeAll) {
        return MixSettings(node.Get(), oldValues, newValues, mix, takeAll);
    });
}

// The int exists so that its initializer registers the exporter during static initialization. The
// key must be spelled as X571M_ENTRY_POINT builds it: _x571mModbusNtw gives
// "Export_x571mModbusNtwIfNotYet". With any other spelling ModuleFromExporter finds nothing and
// the import fails with "No exporter ...".
[[maybe_unused]] const int registeredModbusNtw =
    RegisterExporter(L"Export_x571mModbusNtwIfNotYet", &Export_x571mModbusNtwIfNotYet);
[[maybe_unused]] const int registeredModbusPrt =
    RegisterExporter(L"Export_x571mModbusPrtIfNotYet", &Export_x571mModbusPrtIfNotYet);
[[maybe_unused]] const int registeredInsMBNet = RegisterExporter(L"Export_x571mInsMBNetIfNotYet", &Export_x571mInsMBNetIfNotYet);
[[maybe_unused]] const int registeredInsMBNode =
    RegisterExporter(L"Export_x571mInsMBNodeIfNotYet", &Export_x571mInsMBNodeIfNotYet);

}  // namespace

// ModuleFromExporter reaches these functions through the registry and turns an error value or None
// from them into an ImportError. The module name given here has to match the suffix of its PyInit_
// function, and the body is passed as a pointer, not called here.
bp::object Export_x571mModbusNtwIfNotYet() { return ExportModuleIfNotYet(L"_x571mModbusNtw", &ModbusNtwBody); }
bp::object Export_x571mModbusPrtIfNotYet() { return ExportModuleIfNotYet(L"_x571mModbusPrt", &ModbusPrtBody); }
bp::object Export_x571mInsMBNetIfNotYet() { return ExportModuleIfNotYet(L"_x571mInsMBNet", &InsMBNetBody); }
bp::object Export_x571mInsMBNodeIfNotYet() { return ExportModuleIfNotYet(L"_x571mInsMBNode", &InsMBNodeBody); }

}  // namespace Dravenco::Python
