/*
 * Lets C++ code use catalogue objects that scripts define. Each wrapper implements one catalogue
 * interface by passing a virtual call to Call with the Python method's name and the expected C++
 * result type. The name is plain text, so the compiler does not notice a misspelling. Results come
 * back by value, except type objects and sub-groups, which are references and must outlive the
 * call.
 */
#pragma once
// Catalogue models, parameters and commands written in Python: each operation
// calls the Python method of its own name (see OverrideCall.h). A sub-group
// has no Python class: scripts name it by its key, which the wrapper looks up
// in the catalogue.
#include <boost/python.hpp>

#include "catalogue/Groups.h"
#include "catalogue/InsMB.h"
#include "catalogue/Instr.h"
#include "catalogue/InstrCommandPure.h"
#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "scripting/ObjectRef.h"
#include "scripting/OverrideCall.h"

namespace Dravenco::Python {

class InstrWrap : public PythonOverrides<Instr> {
public:
    const std::wstring Code() const override { return Call<std::wstring>("Code"); }
    // The vector is copied but holds plain pointers, so the Python model has to keep its parameter
    // objects alive after the call. The same goes for the commands from GetIC.
    const InstrPars GetIP() const override { return Call<InstrPars>("GetIP"); }
    const InstrCommands GetIC() const override { return Call<InstrCommands>("GetIC"); }
    const std::wstring AlarmText(int code) const override { return Call<std::wstring>("AlarmText", code); }
};

class InstrCommandPureWrap : public PythonOverrides<InstrCommandPure> {
public:
    std::wstring ShrText() const override { return Call<std::wstring>("ShrText"); }
    std::wstring LngText() const override { return Call<std::wstring>("LngText"); }
    int Command() const override { return Call<int>("Command"); }
};

class InsMBWrap : public PythonOverrides<InsMB> {
public:
    const std::wstring Code() const override { return Call<std::wstring>("Code"); }
    const InsMBPars GetIP() const override { return Call<InsMBPars>("GetIP"); }
    const std::wstring AlarmText(int code) const override { return Call<std::wstring>("AlarmText", code); }
    // The Python method returns a Ref, the form in which scripts hold such records. The record is
    // copied into the result before the temporary Ref is destroyed.
    const MBPrtOpt PrtOpt() const override { return Call<Ref<MBPrtOpt>>("PrtOpt").Get(); }
    const MBNtwOpt NtwOpt() const override { return Call<Ref<MBNtwOpt>>("NtwOpt").Get(); }
};

class InstrParWrap : public PythonOverrides<InstrParPure> {
public:
    // The reference must stay valid after the Python method ends, so a script should return a type
    // object that is held elsewhere, not one made just for this return.
    const RTTypePure& RTTPure() const override { return Call<const RTTypePure&>("RTTPure"); }
    std::wstring ParID() const override { return Call<std::wstring>("ParID"); }
    std::wstring StText() const override { return Call<std::wstring>("StText"); }
    std::wstring DlgText() const override { return Call<std::wstring>("DlgText"); }
    std::wstring UserText() const override { return Call<std::wstring>("UserText"); }
    std::wstring SlDyText() const override { return Call<std::wstring>("SlDyText"); }
    // The reference comes from the catalogue lookup, so it does not depend on the temporary key
    // text. SubGroupKey in CatalogueModules.cpp goes the other way, from the entry to its key.
    const GroupSubXML& SubGroup() const override { return GroupSubAt(Call<std::wstring>("SubGroup")); }
    int ParMult() const override { return Call<int>("ParMult"); }
    // A boost::any keeps the exact type of its content: a limit stored as an int cannot be read
    // back with any_cast as a double.
    const boost::any MinValue() const override { return Call<boost::any>("MinValue"); }
    const boost::any MaxValue() const override { return Call<boost::any>("MaxValue"); }
    const boost::any DftValue() const override { return Call<boost::any>("DftValue"); }
    std::wstring Units() const override { return Call<std::wstring>("Units"); }
    std::vector<std::wstring> IPRems() const override { return Call<std::vector<std::wstring>>("IPRems"); }
    bool StDef() const override { return Flag("StDef"); }
    bool IsAl() const override { return Flag("IsAl"); }
    bool IsRead() const override { return Flag("IsRead"); }
    bool IsSet() const override { return Flag("IsSet"); }
    bool IsSlave() const override { return Flag("IsSlave"); }
    bool IsRO() const override { return Flag("IsRO"); }
    bool IsRTC() const override { return Flag("IsRTC"); }
    bool IsMaNetAdd() const override { return Flag("IsMaNetAdd"); }
    bool IsSlNetAdd() const override { return Flag("IsSlNetAdd"); }
    bool IsBitMain() const override { return Flag("IsBitMain"); }
    bool IsBitSub() const override { return Flag("IsBitSub"); }
    bool IsPad() const override { return Flag("IsPad"); }
    bool IsLiquidRequired() const override { return Flag("IsLiquidRequired"); }
    bool IsHotGasRequired() const override { return Flag("IsHotGasRequired"); }
    bool IsRefrigeratingTurbo() const override { return Flag("IsRefrigeratingTurbo"); }
    bool IsRefrigeratingBoost() const override { return Flag("IsRefrigeratingBoost"); }
    bool IsOriginatingAddress() const override { return Flag("IsOriginatingAddress"); }
    bool IsSerialLeader() const override { return Flag("IsSerialLeader"); }
    bool IsSerialFollower() const override { return Flag("IsSerialFollower"); }

private:
    // Sets the result type to bool for the yes-or-no operations. The text passed must be the
    // calling operation's own name, or another method would answer.
    bool Flag(const char* method) const { return Call<bool>(method); }
};

// The Modbus counterpart of InstrParWrap; the rule about the lifetime of a returned type object
// holds for MRTPure too.
class MbpPureWrap : public PythonOverrides<MbpPure> {
public:
    const RTTypePure& MRTPure() const override { return Call<const RTTypePure&>("MRTPure"); }
    std::wstring MbpID() const override { return Call<std::wstring>("MbpID"); }
    // The result type limits addresses to 0 to 65535; 65536 has no uint16_t value.
    uint16_t Address() const override { return Call<uint16_t>("Address"); }
    std::wstring DlgText() const override { return Call<std::wstring>("DlgText"); }
    const boost::any MinValue() const override { return Call<boost::any>("MinValue"); }
    const boost::any MaxValue() const override { return Call<boost::any>("MaxValue"); }
    const boost::any DftValue() const override { return Call<boost::any>("DftValue"); }
    std::wstring Units() const override { return Call<std::wstring>("Units"); }
    bool IsAl() const override { return Call<bool>("IsAl"); }
    bool IsRO() const override { return Call<bool>("IsRO"); }
    bool IsBit() const override { return Call<bool>("IsBit"); }
    // The Python base class has no method of this name, so the answer has to come from the
    // script's own subclass.
    bool IsNetAdd() const override { return Call<bool>("IsNetAdd"); }
};

}  // namespace Dravenco::Python
