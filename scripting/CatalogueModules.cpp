// The modules of the instrument catalogue: older models with their parameters
// and commands, Modbus models and parameters, and the functions that pack,
// unpack, filter and order parameter values.
#include <stdexcept>

#include <boost/python.hpp>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ModbusPar.h"
#include "scripting/ApiModules.h"
#include "scripting/BindingSequences.h"
#include "scripting/CatalogueWrap.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/ObjectRef.h"

namespace Dravenco::Python {
namespace {

using Refers = bp::return_value_policy<bp::reference_existing_object>;

// The model the module offers as an example; scripts test for None where the
// catalogue has no such model.
bp::object ExampleModel() {
    try {
        // Python gets a reference to the catalogue's own entry and neither copies nor owns it.
        return bp::object(bp::ptr(const_cast<Instr*>(&GetInstr(L"T364P1"))));
    } catch (const InstrBadRef&) {
        // A default bp::object is None, so the module is still made when the model is unknown.
        // Other exceptions are not caught here.
        return bp::object();
    }
}

// The functions shared by both kinds of model, over their parameter list P and value list V.
template <class P, class V>
void PackingFunctions() {
    // The casts pick the overload for P, because the name of an overloaded function alone does not
    // tell Boost.Python which address to bind.
    bp::def("Bytes", static_cast<unsigned (*)(const P&)>(&Bytes));
    bp::def("Bits", static_cast<unsigned (*)(const P&)>(&Bits));
    bp::def("Size", static_cast<unsigned (*)(const P&)>(&Size));
    bp::def("NewValue", static_cast<V (*)(const P&)>(&NewValue));
}

// A script's unpacking is all or nothing: values of another count than the
// parameters are refused before anything changes, with the unpacking's own
// text, and the values change only once every one of them is unpacked.
template <class P, class V>
void UnpackWhole(const P& pars, V& values, const VUC& packed, const char* failure) {
    // With three parameters and two values the call ends here, before the copy is made.
    if (values.size() != pars.size()) throw std::logic_error(failure);
    // FromVUC writes into this copy, so if it throws halfway the caller's values are still the old
    // ones.
    V unpacked = values;
    FromVUC(pars, unpacked, packed);
    // Swapping the contents one by one leaves the vector's storage in place, so element objects
    // that a script took from it earlier stay usable and show the new values.
    for (size_t j = 0; j < values.size(); ++j) values[j].swap(unpacked[j]);
}

// Publishes two overloads of one selection under the same Python name: a parameter list alone
// gives the selected parameters, a list with its values gives the selected values. The types of
// the two function pointers also choose the C++ overloads, which is why callers can pass the same
// name twice without a cast.
template <class P, class V>
void SelectionFunctions(P (*pars)(const P&), V (*values)(const P&, const V&), const char* name) {
    bp::def(name, pars);
    bp::def(name, values);
}

// Fills _x571mInstr: first the sequence classes, then the Instr base class that scripts derive
// from, then the example model and the functions over parameter and value lists.
void InstrBody() {
    PointerSequenceClass<InstrPars>("InstrPars");
    PointerSequenceClass<InstrCommands>("InstrCommands");
    ProxySequenceClass<InstrParValues>("InstrParValues");
    // InstrWrap is the C++ side of a Python subclass. With pure_virtual, calling a method that the
    // subclass does not define raises a Python error, while a catalogue model answers through its
    // own virtual function. The class is noncopyable, so no by-value conversion to Python is
    // generated for it.
    bp::class_<InstrWrap, boost::noncopyable>("Instr")
        .def("Code", bp::pure_virtual(&Instr::Code))
        .def("GetIP", bp::pure_virtual(&Instr::GetIP))
        .def("GetIC", bp::pure_virtual(&Instr::GetIC))
        .def("AlarmText", bp::pure_virtual(&Instr::AlarmText));
    // This must follow the Instr class above: converting the model to Python looks up the
    // registered class and fails without one.
    bp::scope().attr("t364p1Test") = ExampleModel();

    PackingFunctions<InstrPars, InstrParValues>();
    bp::def("ToVUC", static_cast<VUC (*)(const InstrPars&, const InstrParValues&)>(&ToVUC));
    // The script's value list is changed in place and the Python call returns None. The plus sign
    // turns the lambda into a function pointer, from which Boost.Python can deduce the signature.
    bp::def("VUC2IP", +[](const InstrPars& pars, InstrParValues& values, const VUC& packed) {
        UnpackWhole(pars, values, packed, "In DV::FromVUC(InstrPars& iP,const VUC& v)");
    });
    bp::def("Alarm", static_cast<int (*)(const InstrPars&, const InstrParValues&)>(&Alarm));
    SelectionFunctions<InstrPars, InstrParValues>(&JustRead, &JustRead, "JustRead");
    SelectionFunctions<InstrPars, InstrParValues>(&JustSet, &JustSet, "JustSet");
    SelectionFunctions<InstrPars, InstrParValues>(&JustSetManual, &JustSetManual, "JustSetManual");
    bp::def("SetMaNetAdd", &SetMaNetAdd);
    bp::def("NetPrOrAdd", &NetPrOrAdd);
    bp::def("RequireLiqRef", &RequireLiqRef);
    bp::def("RequireHotGas", &RequireHotGas);
    bp::def("TurboMode", &TurboMode);
    bp::def("BoostMode", &BoostMode);
}

// A sub-group has no class of its own: scripts get its key.
std::wstring SubGroupKey(const InstrParPure& par) { return par.SubGroup().groupSubId; }

// Fills _x571mInstrPar. A new pure virtual operation of InstrParPure needs an override in
// InstrParWrap as well as a line here, since the wrapper would otherwise stay abstract and could
// not be constructed for a Python subclass.
void InstrParBody() {
    // RTTPure returns a reference and so needs the Refers policy, which wraps the existing type
    // object without copying or owning it; that object must outlive its Python wrapper. SubGroup
    // goes through SubGroupKey and gives a text. The other operations return by value and need no
    // policy.
    bp::class_<InstrParWrap, boost::noncopyable>("InstrParPure")
        .def("RTTPure", bp::pure_virtual(&InstrParPure::RTTPure), Refers())
        .def("ParID", bp::pure_virtual(&InstrParPure::ParID))
        .def("StText", bp::pure_virtual(&InstrParPure::StText))
        .def("DlgText", bp::pure_virtual(&InstrParPure::DlgText))
        .def("UserText", bp::pure_virtual(&InstrParPure::UserText))
        .def("SlDyText", bp::pure_virtual(&InstrParPure::SlDyText))
        .def("SubGroup", &SubGroupKey)
        .def("ParMult", bp::pure_virtual(&InstrParPure::ParMult))
        .def("MinValue", bp::pure_virtual(&InstrParPure::MinValue))
        .def("MaxValue", bp::pure_virtual(&InstrParPure::MaxValue))
        .def("DftValue", bp::pure_virtual(&InstrParPure::DftValue))
        .def("Units", bp::pure_virtual(&InstrParPure::Units))
        .def("IPRems", bp::pure_virtual(&InstrParPure::IPRems))
        .def("StDef", bp::pure_virtual(&InstrParPure::StDef))
        .def("IsAl", bp::pure_virtual(&InstrParPure::IsAl))
        .def("IsRead", bp::pure_virtual(&InstrParPure::IsRead))
        .def("IsSet", bp::pure_virtual(&InstrParPure::IsSet))
        .def("IsSlave", bp::pure_virtual(&InstrParPure::IsSlave))
        .def("IsRO", bp::pure_virtual(&InstrParPure::IsRO))
        .def("IsRTC", bp::pure_virtual(&InstrParPure::IsRTC))
        .def("IsMaNetAdd", bp::pure_virtual(&InstrParPure::IsMaNetAdd))
        .def("IsSlNetAdd", bp::pure_virtual(&InstrParPure::IsSlNetAdd))
        .def("IsBitMain", bp::pure_virtual(&InstrParPure::IsBitMain))
        .def("IsBitSub", bp::pure_virtual(&InstrParPure::IsBitSub))
        .def("IsPad", bp::pure_virtual(&InstrParPure::IsPad))
        .def("IsLiquidRequired", bp::pure_virtual(&InstrParPure::IsLiquidRequired))
        .def("IsHotGasRequired", bp::pure_virtual(&InstrParPure::IsHotGasRequired))
        .def("IsRefrigeratingTurbo", bp::pure_virtual(&InstrParPure::IsRefrigeratingTurbo))
        .def("IsRefrigeratingBoost", bp::pure_virtual(&InstrParPure::IsRefrigeratingBoost))
        .def("IsOriginatingAddress", bp::pure_virtual(&InstrParPure::IsOriginatingAddress))
        .def("IsSerialLeader", bp::pure_virtual(&InstrParPure::IsSerialLeader))
        .def("IsSerialFollower", bp::pure_virtual(&InstrParPure::IsSerialFollower));
    // IPRems returns this vector type, so Python needs a class for it before a script can use the
    // result.
    ValueSequenceClass<std::vector<std::wstring>>("iPRems");
    // The attribute is a copy that holds two empty texts. It needs the class registered just
    // above.
    bp::scope().attr("iPRemsTest") = std::vector<std::wstring>(2);
    bp::def("IsUserManualSet", &IsUserManualSet);
}

// Fills _x571mInstrCommand with the base class for commands written in Python. A script's command
// has to define all three operations, as the base class only raises an error for them.
void InstrCommandBody() {
    bp::class_<InstrCommandPureWrap, boost::noncopyable>("InstrCommandPure")
        .def("ShrText", bp::pure_virtual(&InstrCommandPure::ShrText))
        .def("LngText", bp::pure_virtual(&InstrCommandPure::LngText))
        .def("Command", bp::pure_virtual(&InstrCommandPure::Command));
}

// Fixes the third argument at false, so that scripts can leave it out.
VUC ToVUCBigEndian(const InsMBPars& pars, const InsMBParValues& values) { return ToVUC(pars, values, false); }

// Fills _x571mInsMB along the same lines as InstrBody. It registers no class for InsMBParValues,
// although its functions take and return such lists; the exporter asks for _x571mInstr as well.
void InsMBBody() {
    PointerSequenceClass<InsMBPars>("InsMBPars");
    ValueSequenceClass<InsMBPoss>("InsMBPoss");
    // PrtOpt and NtwOpt return records by value, so each call makes a new Ref around the returned
    // record. InsMBWrap expects the same Ref type back from a Python model.
    bp::class_<InsMBWrap, boost::noncopyable>("InsMB")
        .def("Code", bp::pure_virtual(&InsMB::Code))
        .def("GetIP", bp::pure_virtual(&InsMB::GetIP))
        .def("AlarmText", bp::pure_virtual(&InsMB::AlarmText))
        .def("PrtOpt", +[](const InsMB& model) { return Ref<MBPrtOpt>::Make(model.PrtOpt()); })
        .def("NtwOpt", +[](const InsMB& model) { return Ref<MBNtwOpt>::Make(model.NtwOpt()); });

    PackingFunctions<InsMBPars, InsMBParValues>();
    // Both forms share one Python name and are told apart by the number of arguments: two end in
    // ToVUCBigEndian, three pass the script's own flag on.
    bp::def("ToVUC", &ToVUCBigEndian);
    bp::def("ToVUC", static_cast<VUC (*)(const InsMBPars&, const InsMBParValues&, bool)>(&ToVUC));
    bp::def("VUC2IP", +[](const InsMBPars& pars, InsMBParValues& values, const VUC& packed) {
        UnpackWhole(pars, values, packed, "In DV::FromVUC(InsMBPars& iP,const VUC& v)");
    });
    bp::def("Alarm", static_cast<int (*)(const InsMBPars&, const InsMBParValues&)>(&Alarm));
    SelectionFunctions<InsMBPars, InsMBParValues>(&JustRead, &JustRead, "JustRead");
    SelectionFunctions<InsMBPars, InsMBParValues>(&JustSet, &JustSet, "JustSet");
    bp::def("SetNetAdd", &SetNetAdd);
    bp::def("Poss", &Poss);
    bp::def("PossSettings", &PossSettings);
    bp::def("PossReadings", &PossReadings);
    bp::def("PossDiffVal", &PossDiffVal);
    // Both overloads take the same kind of position list, so one list can pick matching entries
    // from the parameters and from their values.
    bp::def("ByPoss", static_cast<InsMBPars (*)(const InsMBPars&, const InsMBPoss&)>(&ByPoss));
    bp::def("ByPoss", static_cast<InsMBParValues (*)(const InsMBParValues&, const InsMBPoss&)>(&ByPoss));
    bp::def("Mult", &Mult);
}

// Any number names a kind; those outside the four have no text.
std::wstring KindText(int kind) { return MbpT2WS(static_cast<MbpType>(kind)); }

void ModbusParBody() {
    // The values are not exported to the module's scope, so scripts write MbpType.mbpCoil rather
    // than mbpCoil.
    bp::enum_<MbpType>("MbpType")
        .value("mbpDInp", mbpDInp)
        .value("mbpCoil", mbpCoil)
        .value("mbpInpR", mbpInpR)
        .value("mbpHldR", mbpHldR);
    // IsNetAdd is left to the program's calls: a Python model that is handed
    // to the program defines it all the same.
    bp::class_<MbpPureWrap, boost::noncopyable>("MbpPure")
        .def("MRTPure", bp::pure_virtual(&MbpPure::MRTPure), Refers())
        .def("MbpID", bp::pure_virtual(&MbpPure::MbpID))
        .def("Address", bp::pure_virtual(&MbpPure::Address))
        .def("DlgText", bp::pure_virtual(&MbpPure::DlgText))
        .def("MinValue", bp::pure_virtual(&MbpPure::MinValue))
        .def("MaxValue", bp::pure_virtual(&MbpPure::MaxValue))
        .def("DftValue", bp::pure_virtual(&MbpPure::DftValue))
        .def("Units", bp::pure_virtual(&MbpPure::Units))
        .def("IsAl", bp::pure_virtual(&MbpPure::IsAl))
        .def("IsRO", bp::pure_virtual(&MbpPure::IsRO))
        .def("IsBit", bp::pure_virtual(&MbpPure::IsBit));
    bp::def("MbpT", &MbpT);
    // The argument is an int, which accepts a plain number as well as an MbpType, since
    // Boost.Python's enumerations derive from Python's int.
    bp::def("MbpT2WS", &KindText);
    bp::def("IsSet", static_cast<bool (*)(const MbpPure&)>(&IsSet));
    bp::def("SameMbp", &SameMbp);
}

// The key is also the name of the Python function that OnDemandBody publishes, so changing it
// changes what scripts have to call. The exporters are defined further down; ApiModules.h declares
// them early enough to take their addresses here.
[[maybe_unused]] const int registeredInstr = RegisterExporter(L"Export_x571mInstrIfNotYet", &Export_x571mInstrIfNotYet);
[[maybe_unused]] const int registeredInstrPar =
    RegisterExporter(L"Export_x571mInstrParIfNotYet", &Export_x571mInstrParIfNotYet);
[[maybe_unused]] const int registeredInstrCommand =
    RegisterExporter(L"Export_x571mInstrCommandIfNotYet", &Export_x571mInstrCommandIfNotYet);
[[maybe_unused]] const int registeredInsMB = RegisterExporter(L"Export_x571mInsMBIfNotYet", &Export_x571mInsMBIfNotYet);
[[maybe_unused]] const int registeredModbusPar =
    RegisterExporter(L"Export_x571mModbusParIfNotYet", &Export_x571mModbusParIfNotYet);

}  // namespace

bp::object Export_x571mInstrIfNotYet() { return ExportModuleIfNotYet(L"_x571mInstr", &InstrBody); }
bp::object Export_x571mInstrParIfNotYet() { return ExportModuleIfNotYet(L"_x571mInstrPar", &InstrParBody); }
bp::object Export_x571mInstrCommandIfNotYet() {
    return ExportModuleIfNotYet(L"_x571mInstrCommand", &InstrCommandBody);
}
bp::object Export_x571mInsMBIfNotYet() {
    // The third argument names the prerequisite: it calls the exporter of _x571mInstr, whose
    // result is not needed here.
    return ExportModuleIfNotYet(L"_x571mInsMB", &InsMBBody, [] { Export_x571mInstrIfNotYet(); });
}
bp::object Export_x571mModbusParIfNotYet() { return ExportModuleIfNotYet(L"_x571mModbusPar", &ModbusParBody); }

}  // namespace Dravenco::Python
